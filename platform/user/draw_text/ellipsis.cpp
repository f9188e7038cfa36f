#include "user/draw_text/ellipsis.h"

#include "user/draw_text/break_rules.h"

#include <string>

namespace layer::user::draw_text {

std::size_t ellipsis_keep(std::u16string_view line, int max_width, bool whole_words, const TextMeasure& measure) {
    int dots = measure.extent(ellipsis_text).width;
    std::size_t keep = measure.fit(line, max_width - dots);
    if (whole_words && keep < line.size()) {
        // Back to where a line could end: before a space or between characters that allow it.
        while (keep > 0 && line[keep] != u' ' && (line[keep - 1] == u' ' || !breaks_between(line[keep - 1], line[keep])))
            --keep;
    }
    return keep;
}

} // namespace layer::user::draw_text
