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

// One line of a paragraph broken at words: drawn [begin, end), the next line starting at next.
struct WrappedLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
    bool break_on_own_line = false;  // a line cut at a space or after a long word reached the end
};

// The line starting at pos that fits max_width, broken at the last space that leaves it fitting;
// a word wider than the whole line stays whole.
WrappedLine wrap_line(std::u16string_view text, std::size_t pos, int max_width, const TextMeasure& measure);

} // namespace layer::user::draw_text
