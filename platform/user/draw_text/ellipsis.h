// Shortening a line that is wider than the rectangle so that it ends in "...".
#pragma once

#include "user/draw_text/text_measure.h"

#include <cstddef>
#include <string_view>

namespace layer::user::draw_text {

inline constexpr std::u16string_view ellipsis_text = u"...";

// How many leading characters stay before the "..." so that the line fits max_width; with
// whole_words the cut falls between words.
std::size_t ellipsis_keep(std::u16string_view line, int max_width, bool whole_words, const TextMeasure& measure);

// The same for the last line the rectangle shows: the "..." never follows a tab, so the kept
// part ends at the line's first tab at the latest.
std::size_t last_line_keep(std::u16string_view line, int max_width, const TextMeasure& measure);

// For the text's final line when it is broken at words: only its last piece, the one after its
// last tab, is cut, where it passes the right edge. piece and piece_x give where that piece
// starts in the line and on the line; the result is the count of characters kept before the
// "...", or the line's length when the piece fits or starts past the edge.
std::size_t final_line_keep(std::u16string_view line, std::size_t piece, int piece_x, int max_width,
                            const TextMeasure& measure);

} // namespace layer::user::draw_text
