// A line cut at its tabs into runs drawn one by one, each tab moving to the next tab stop.
#pragma once

#include "user/draw_text/text_measure.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace layer::user::draw_text {

struct Run {
    std::size_t begin = 0;  // drawn characters [begin, end) of the line
    std::size_t end = 0;
    int x = 0;              // from the line's start
};

struct LineRuns {
    std::vector<Run> runs;
    int width = 0;
    int height = 0;  // the measured height of the line's text
};

// Where a tab at x moves the pen: the next multiple of tab_width (0: nowhere).
int next_tab_stop(int x, int tab_width);

// Without expand_tabs the line is one run, tabs and all.
LineRuns split_tabs(std::u16string_view line, bool expand_tabs, int tab_width, const TextMeasure& measure);

} // namespace layer::user::draw_text
