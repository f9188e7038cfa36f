// The pixels of one thin line segment between two device points, as the platform steps them.
#pragma once

#include "win32.h"

#include <cstdint>
#include <functional>

namespace layer::gdi {

// Device pixels [x0, x1) by [y0, y1).
struct PixelBox {
    int x0;
    int y0;
    int x1;
    int y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// The number of pixels the segment from a to b steps through, the pixel at b not counted: the
// longer of its two extents.
std::int64_t segment_steps(POINT a, POINT b);

// Calls visit(x, y, index) for each pixel of the segment from a towards b that lies in `box`, in
// drawing order; index counts the pixels from a (those outside the box included), so that a dash
// pattern stays in step however much is clipped. The pixel at b is visited only with
// `include_last`. The walk never steps through the clipped parts, so coordinates of any size
// cost only the pixels inside the box.
void walk_segment(POINT a, POINT b, bool include_last, const PixelBox& box,
                  const std::function<void(int x, int y, std::int64_t index)>& visit);

} // namespace layer::gdi
