#include "user/draw_text/ellipsis.h"

#include "user/draw_text/break_rules.h"

#include <algorithm>
#include <string>

namespace layer::user::draw_text {

namespace {

int dots_width(const TextMeasure& measure) { return measure.extent(ellipsis_text).width; }

} // namespace

std::size_t ellipsis_keep(std::u16string_view line, int max_width, bool whole_words, const TextMeasure& measure) {
    std::size_t keep = measure.fit(line, max_width - dots_width(measure));
    if (whole_words && keep < line.size()) {
        // Back to where a line could end: before a space or between characters that allow it.
        while (keep > 0 && line[keep] != u' ' && (line[keep - 1] == u' ' || !breaks_between(line[keep - 1], line[keep])))
            --keep;
    }
    return keep;
}

std::size_t last_line_keep(std::u16string_view line, int max_width, const TextMeasure& measure) {
    std::u16string_view before_tab = line.substr(0, std::min(line.find(u'\t'), line.size()));
    return measure.fit(before_tab, max_width - dots_width(measure));
}

std::size_t final_line_keep(std::u16string_view line, std::size_t piece, int piece_x, int max_width,
                            const TextMeasure& measure) {
    int room = max_width - piece_x;
    std::u16string_view piece_text = line.substr(piece);
    if (room < 0 || measure.extent(piece_text).width <= room) return line.size();
    return piece + measure.fit(piece_text, room - dots_width(measure));
}

} // namespace layer::user::draw_text
