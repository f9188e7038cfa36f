// The wedge that fills the outside of a corner between two pieces of a wide stroke, for bevel and
// miter joins (round joins are an ellipse on the corner point).
#pragma once

#include "gdi/transform.h"
#include "segment_outline.h"

#include <vector>

namespace layer::gdi {

// The polygon covering the corner at `at` where a line running along `in` turns to run along
// `out`: from the end of the first piece across to the end of the second, cut straight across
// the two outer corners, or reaching out to where the outer edges meet when `miter` is set and
// they meet within `miter_limit` half widths. Empty when the path does not turn.
std::vector<PointF> corner_wedge(DevicePoint at, DevicePoint in, DevicePoint out, double width, bool miter,
                                 double miter_limit);

} // namespace layer::gdi
