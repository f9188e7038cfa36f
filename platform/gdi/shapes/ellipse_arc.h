// The part of an ellipse's outline between two rays from its centre: what arcs and pies are made
// of.
#pragma once

#include "win32.h"

#include <vector>

namespace layer::gdi {

struct ArcPixels {
    POINT centre;
    std::vector<POINT> points; // in the arc's direction, from the start ray
    bool straight_end = false; // the last point follows its neighbour along a row or column
};

// The outline pixels of the ellipse in the device box between the rays from its centre towards
// `start` and `end`, going counterclockwise or not; equal rays take the whole outline. Angles
// are measured from the centre vertex; a pixel on the start ray belongs to the arc, one on the
// end ray does not.
ArcPixels arc_pixels(const RECT& box, POINT start, POINT end, bool counterclockwise);

} // namespace layer::gdi
