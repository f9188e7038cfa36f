/*
 * Makes points along ellipse arcs, spaced by the transform's largest scale so neighbours lie a
 * quarter device pixel apart at most, and prepares device points for filling by rounding them and
 * dropping repeats.
 */
#include "curve_points.h"

#include <algorithm>
#include <cmath>

namespace layer::gdi {

namespace {

// Caps the point count for huge boxes or scales.
constexpr int kMaxSteps = 1 << 16;

// The device length of one logical unit at most, along either axis.
double device_scale(const XFORM& x) {
    return std::max(std::hypot(x.eM11, x.eM12), std::hypot(x.eM21, x.eM22));
}

} // namespace

void append_arc(std::vector<PointF>& out, const EllipseBox& box, double from, double to, const XFORM& xform) {
    const double cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    const double a = (box.right - box.left) / 2, b = (box.bottom - box.top) / 2;
    // A quarter of a pixel between points at most.
    const double length = (a + b) * device_scale(xform) * std::fabs(to - from);
    // (a + b) times the angle is never shorter than the arc. A circle with radius 10 at scale 1
    // over a quarter turn gives about 31.4, so 126 steps.
    const int steps = static_cast<int>(std::clamp(std::ceil(length * 4), 4.0, static_cast<double>(kMaxSteps)));
    for (int i = 0; i <= steps; ++i) {
        const double t = from + (to - from) * i / steps;
        // y is subtracted so that rising angles run counterclockwise on a y-down device.
        out.push_back({cx + a * std::cos(t), cy - b * std::sin(t)});
    }
}

std::vector<PointF> rounded_points(const std::vector<PointF>& device) {
    std::vector<PointF> out;
    out.reserve(device.size());
    for (const PointF& p : device)
        out.push_back({static_cast<double>(round_coordinate(p.x)), static_cast<double>(round_coordinate(p.y))});
    return out;
}

std::vector<PointF> distinct_device_points(const std::vector<PointF>& device) {
    std::vector<PointF> out;
    for (const PointF& p : device)
        if (out.empty() || out.back().x != p.x || out.back().y != p.y) out.push_back(p);
    while (out.size() > 1 && out.back().x == out.front().x && out.back().y == out.front().y) out.pop_back();
    return out;
}

} // namespace layer::gdi
