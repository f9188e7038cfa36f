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
// that is not empty decides. Starting past the right edge it is left alone; followed by another
// piece, or by more_text, or passing the edge, it is cut before the "...". Nothing when no cut.
std::optional<std::size_t> last_line_keep(std::u16string_view line, const std::vector<Run>& pieces, bool more_text,
                                          int max_width, const TextMeasure& measure);

// For the text's final line when it is broken at words: only its last piece, the one after its
// last tab, is cut, where it passes the right edge. piece and piece_x give where that piece
// starts in the line and on the line; the result is the count of characters kept before the
// "...", or the line's length when the piece fits or starts past the edge.
std::size_t final_line_keep(std::u16string_view line, std::size_t piece, int piece_x, int max_width,
                            const TextMeasure& measure);

// For a line not broken at words whose tabs cut it into pieces: with word_ellipsis the first
// piece that starts within max_width and passes it is cut there, otherwise only the last piece.
// The result is the count of characters kept before the "...", or the line's length when
// nothing is cut.
std::size_t tabbed_line_keep(std::u16string_view line, const std::vector<Run>& pieces, int max_width,
                             bool word_ellipsis, const TextMeasure& measure);

} // namespace layer::user::draw_text
