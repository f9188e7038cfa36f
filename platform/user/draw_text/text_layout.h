// Where DrawTextW puts each line: the runs of text to draw, the prefix underline, the height it
// reports and the extent DT_CALCRECT gives back.
#pragma once

#include "user/draw_text/text_measure.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layer::user::draw_text {

struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct PlacedRun {
    std::u16string text;
    int x = 0;
    int y = 0;
};

// A pen line from (x0, y) up to, not including, (x1, y).
struct PlacedUnderline {
    int x0 = 0;
    int x1 = 0;
    int y = 0;
};

struct PlacedLine {
    std::vector<PlacedRun> runs;
    std::optional<PlacedUnderline> underline;
};

struct TextLayout {
    std::vector<PlacedLine> lines;
    int height = 0;  // what DrawTextW returns: from the box's top to below the last line
    int width = 0;   // the widest line
};

// format holds the DT_ flags.
TextLayout lay_out_text(std::u16string_view text, unsigned format, const Box& box, const FontMetrics& font,
                        const TextMeasure& measure);

} // namespace layer::user::draw_text
