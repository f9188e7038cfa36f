/*
 * Splits a line at its tabs into runs with pen offsets. Each run is measured as it is cut, so the
 * line's width and tallest height come out of the same pass.
 */
#include "user/draw_text/tab_runs.h"

namespace layer::user::draw_text {

// E.g. with x 70 and tab_width 32, (70/32+1)*32 gives 96; an x already on a stop, such as 64,
// still moves on to 96.
int next_tab_stop(int x, int tab_width) { return tab_width > 0 ? (x / tab_width + 1) * tab_width : x; }

LineRuns split_tabs(std::u16string_view line, bool expand_tabs, int tab_width, const TextMeasure& measure) {
    LineRuns out;
    if (!expand_tabs) {
        Extent e = measure.extent(line);
        out.runs.push_back({0, line.size(), 0});
        out.width = e.width;
        out.height = e.height;
        return out;
    }
    std::size_t begin = 0;
    int x = 0;
    for (;;) {
        std::size_t end = line.find(u'\t', begin);
        if (end == std::u16string_view::npos) end = line.size();
        Extent e = measure.extent(line.substr(begin, end - begin));
        out.runs.push_back({begin, end, x});
        out.height = std::max(out.height, e.height);
        x += e.width;
        if (end == line.size()) break;
        // A trailing tab still makes an empty last run at the next stop, so the line's width
        // reaches that stop.
        x = next_tab_stop(x, tab_width);
        begin = end + 1;
    }
    out.width = x;
    return out;
}

} // namespace layer::user::draw_text
