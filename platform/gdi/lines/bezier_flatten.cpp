#include "bezier_flatten.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace layer::gdi {

namespace {

constexpr int kFractionBits = 4;
constexpr std::int64_t kPixel = std::int64_t(1) << kFractionBits;
constexpr int kMaxDepth = 8;

struct Fixed {
    std::int64_t x;
    std::int64_t y;
};
using Curve = std::array<Fixed, 4>;

Fixed middle(const Fixed& a, const Fixed& b) {
    auto half = [](std::int64_t v) { return v >= 0 ? v / 2 : -((-v) / 2); };
    return {half(a.x + b.x + 1), half(a.y + b.y + 1)};
}

std::int64_t to_pixel(std::int64_t v) { return (v + kPixel / 2) >> kFractionBits; }

// Whether both control points lie between the end points along the chord's major axis and
// within a pixel of the chord across it. The platform measures the chord's slope as sixteenths
// of a pixel across per whole pixel along, cut towards zero, and steps along in whole pixels:
// the chord's and the control points' distances along the major axis are rounded to pixels
// first, while the distances across keep their sixteenths.
bool flat(const Curve& c) {
    const std::int64_t dx = c[3].x - c[0].x;
    const std::int64_t dy = c[3].y - c[0].y;
    const bool shallow = std::llabs(dy) <= std::llabs(dx);
    const std::int64_t major = shallow ? dx : dy;
    const std::int64_t minor = shallow ? dy : dx;
    const std::int64_t major_pixels = to_pixel(major);
    for (int i = 1; i < 3; ++i) {
        const std::int64_t along = shallow ? c[i].x - c[0].x : c[i].y - c[0].y;
        const std::int64_t across = shallow ? c[i].y - c[0].y : c[i].x - c[0].x;
        // Going backwards, a control point level with the start already counts as outside.
        const bool outside = major > 0   ? along < 0 || along > major
                             : major < 0 ? along >= 0 || along < major
                                         : along != 0;
        if (outside) return false;
        // A chord under half a pixel along has no slope to measure across from: the control
        // points need only stay on its first pixel along, however far across they lie.
        if (major_pixels == 0) {
            if (to_pixel(along) != 0) return false;
            continue;
        }
        const std::int64_t slope = minor / major_pixels; // C++ division cuts towards zero
        if (std::llabs(across - slope * to_pixel(along)) > kPixel) return false;
    }
    return true;
}

void subdivide(const Curve& c, int depth, std::vector<POINT>& out) {
    if (depth == kMaxDepth || flat(c)) {
        out.push_back({static_cast<LONG>(to_pixel(c[3].x)), static_cast<LONG>(to_pixel(c[3].y))});
        return;
    }
    const Fixed m01 = middle(c[0], c[1]), m12 = middle(c[1], c[2]), m23 = middle(c[2], c[3]);
    const Fixed a = middle(m01, m12), b = middle(m12, m23);
    const Fixed m = middle(a, b);
    subdivide({c[0], m01, a, m}, depth + 1, out);
    subdivide({m, b, m23, c[3]}, depth + 1, out);
}

Fixed to_fixed(const POINT& p) { return {std::int64_t(p.x) * kPixel, std::int64_t(p.y) * kPixel}; }

} // namespace

std::vector<POINT> flatten_beziers(const std::vector<POINT>& points) {
    std::vector<POINT> out;
    if (points.empty()) return out;
    out.push_back(points[0]);
    for (std::size_t i = 0; i + 3 < points.size(); i += 3)
        subdivide({to_fixed(points[i]), to_fixed(points[i + 1]), to_fixed(points[i + 2]), to_fixed(points[i + 3])}, 0, out);
    return out;
}

} // namespace layer::gdi
