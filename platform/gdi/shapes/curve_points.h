// Points along ellipse arcs, close enough together that, rounded to device pixels, they meet every
// pixel the curve passes.
#pragma once

#include "gdi/transform.h"

#include <vector>

namespace layer::gdi {

// An ellipse by its bounding box in logical coordinates, left <= right and top <= bottom.
struct EllipseBox {
    double left;
    double top;
    double right;
    double bottom;
};

// Appends the logical points of the arc from angle `from` to angle `to`, both included; `to` may
// be below `from` (a clockwise arc). `xform` decides how many points the device size needs.
void append_arc(std::vector<PointF>& out, const EllipseBox& box, double from, double to, const XFORM& xform);

// Points rounded to whole device pixels, as the platform rounds transformed coordinates.
std::vector<PointF> rounded_points(const std::vector<PointF>& device);

// Consecutive points that round to the same device pixel, kept once.
std::vector<PointF> distinct_device_points(const std::vector<PointF>& device);

} // namespace layer::gdi
