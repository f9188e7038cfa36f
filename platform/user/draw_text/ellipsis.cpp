#include "user/draw_text/ellipsis.h"

#include <string>

namespace layer::user::draw_text {

std::size_t ellipsis_keep(std::u16string_view line, int max_width, bool whole_words, const TextMeasure& measure) {
    int dots = measure.extent(ellipsis_text).width;
    std::size_t keep = measure.fit(line, max_width - dots);
    if (whole_words && keep < line.size()) {
        while (keep > 0 && line[keep] != u' ') --keep;
    }
    return keep;
}

} // namespace layer::user::draw_text
