// The dashes of a thin line: which pixels along the path the pen paints, counted from the start
// of a line call.
#pragma once

#include "gdi/objects.h"

#include <cstdint>
#include <vector>

namespace layer::gdi {

class DashPattern {
public:
    // The pattern a pen draws thin lines with. Pens from CreatePen and cosmetic pens count in
    // units of three pixels (PS_ALTERNATE in single pixels); thin geometric pens in single pixels.
    explicit DashPattern(const Pen& pen);

    bool solid() const { return lengths_.empty(); }
    // Whether the gaps take the background colour in OPAQUE mode: only pens from CreatePen.
    bool paints_gaps() const { return paints_gaps_; }
    // Whether the pixel at `position` along the path falls on a dash.
    bool on(std::int64_t position) const;

private:
    std::vector<std::int64_t> lengths_; // dash, gap, dash, gap, ...: an even count
    std::int64_t period_ = 0;
    bool paints_gaps_ = false;
};

} // namespace layer::gdi
