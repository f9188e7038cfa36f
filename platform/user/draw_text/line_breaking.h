// Where lines end: at CR, LF, CR LF or LF CR, and with DT_WORDBREAK where the next word would
// pass the rectangle's width.
#pragma once

#include "user/draw_text/text_measure.h"

#include <cstddef>
#include <string_view>

namespace layer::user::draw_text {

// A stretch of the source between line breaks: [begin, end), the next one starting at next.
struct Paragraph {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
};

Paragraph next_paragraph(std::u16string_view text, std::size_t pos, bool single_line);

// The most characters a line holds; the platform drops or carries over the rest.
inline constexpr std::size_t longest_line = 1024;

// How a paragraph is broken into lines.
struct WrapRules {
    int max_width = 0;
    bool expand_tabs = false;     // tabs cut the line into pieces, each fitted on its own
    int tab_width = 0;
    bool word_ellipsis = false;   // a word wider than its room is cut with "..." and ends the paragraph
};

// One line of a paragraph broken at words: drawn [begin, end), the next line starting at next.
struct WrappedLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
    bool break_on_own_line = false;  // a line cut at a space or after a long word reached the end
    bool ellipsis = false;           // "..." follows the drawn characters
};

// The line starting at pos. Tab by tab, each piece is fitted into the room left before the right
// edge (a piece starting past the edge goes on whole); the line ends inside the first piece that
// does not fit, at the last place there where a line may end. A word wider than its room stays
// whole, or with rules.word_ellipsis is cut.
WrappedLine wrap_line(std::u16string_view text, std::size_t pos, const WrapRules& rules, const TextMeasure& measure);

} // namespace layer::user::draw_text
