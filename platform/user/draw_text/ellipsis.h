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

} // namespace layer::user::draw_text
