#include "stroke_join.h"

#include <cmath>

namespace layer::gdi {

namespace {

struct Vec {
    double x;
    double y;
};

Vec operator-(PointF a, PointF b) { return {a.x - b.x, a.y - b.y}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }

// The two corners of a piece's outline that lie on `p`, one of its ends.
void corners_at(const std::vector<PointF>& quad, DevicePoint p, DevicePoint other, PointF& c0, PointF& c1) {
    // The outline runs from, to, to, from; the pair nearer `p` than `other` belong to it.
    const Vec along{static_cast<double>(other.x - p.x), static_cast<double>(other.y - p.y)};
    const PointF origin{static_cast<double>(p.x), static_cast<double>(p.y)};
    if (dot(quad[0] - origin, along) < dot(quad[1] - origin, along)) {
        c0 = quad[0];
        c1 = quad[3];
    } else {
        c0 = quad[1];
        c1 = quad[2];
    }
}

} // namespace

std::vector<PointF> corner_wedge(DevicePoint before, DevicePoint at, DevicePoint after, double width, bool miter,
                                 double miter_limit) {
    if (before == at || at == after) return {};
    const Vec d1{static_cast<double>(at.x - before.x), static_cast<double>(at.y - before.y)};
    const Vec d2{static_cast<double>(after.x - at.x), static_cast<double>(after.y - at.y)};
    if (cross(d1, d2) == 0 && dot(d1, d2) > 0) return {};
    const std::vector<PointF> first = segment_outline(before, at, width, {});
    const std::vector<PointF> second = segment_outline(at, after, width, {});
    const PointF centre{static_cast<double>(at.x), static_cast<double>(at.y)};
    PointF a0, a1, b0, b1;
    corners_at(first, at, before, a0, a1);
    corners_at(second, at, after, b0, b1);
    // Outside the turn: the corner of the first piece that points away from the second, and the
    // corner of the second that points back against the first.
    const PointF outer1 = dot(a0 - centre, d2) < dot(a1 - centre, d2) ? a0 : a1;
    const PointF outer2 = dot(b0 - centre, d1) > dot(b1 - centre, d1) ? b0 : b1;
    if (miter) {
        const double c = cross(d1, d2);
        if (c != 0) {
            // Where the outer edges meet: outer1 + t d1 = outer2 - s d2.
            const Vec gap = outer2 - outer1;
            const double t = cross(gap, d2) / c;
            const PointF tip{outer1.x + t * d1.x, outer1.y + t * d1.y};
            const double reach = std::hypot(tip.x - centre.x, tip.y - centre.y);
            if (t >= 0 && reach <= miter_limit * width / 2) return {centre, outer1, tip, outer2};
        }
    }
    return {centre, outer1, outer2};
}

} // namespace layer::gdi
