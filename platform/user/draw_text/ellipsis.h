// Shortening a line that is wider than the rectangle so that it ends in "...".
#pragma once

#include "user/draw_text/tab_runs.h"
#include "user/draw_text/text_measure.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace layer::user::draw_text {

inline constexpr std::u16string_view ellipsis_text = u"...";

// How many leading characters stay before the "..." so that the line fits max_width; with
// whole_words the cut falls between words.
std::size_t ellipsis_keep(std::u16string_view line, int max_width, bool whole_words, const TextMeasure& measure);

// The same for the last line the rectangle shows, cut into pieces by its tabs: the first piece
// that is not empty decides. Followed by another piece or by more_text it is cut before the
// "...", wherever it starts; as the line's end it is cut only where it passes the right edge.
// Nothing when there is no cut.
std::optional<std::size_t> last_line_keep(std::u16string_view line, const std::vector<Run>& pieces, bool more_text,
                                          int max_width, const TextMeasure& measure);

// For a line whose tabs cut it into pieces (one piece without tabs): with word_ellipsis the
// first piece that starts within max_width and passes it is cut there, otherwise only the last
// piece. Lines not broken at words are cut so, and with DT_WORDBREAK the text's final line.
// The result is the count of characters kept before the "...", or the line's length when
// nothing is cut.
std::size_t tabbed_line_keep(std::u16string_view line, const std::vector<Run>& pieces, int max_width,
                             bool word_ellipsis, const TextMeasure& measure);

} // namespace layer::user::draw_text
