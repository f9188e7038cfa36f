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
Vec vec(DevicePoint p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

} // namespace

std::vector<PointF> corner_wedge(DevicePoint at, DevicePoint in, DevicePoint out, double width, bool miter,
                                 double miter_limit) {
    const Vec d1 = vec(in);
    const Vec d2 = vec(out);
    if ((d1.x == 0 && d1.y == 0) || (d2.x == 0 && d2.y == 0)) return {};
    if (cross(d1, d2) == 0 && dot(d1, d2) > 0) return {};
    const PointF centre{static_cast<double>(at.x), static_cast<double>(at.y)};
    const auto [a0, a1] = side_points(at, in, width);
    const auto [b0, b1] = side_points(at, out, width);
    // Outside the turn: the corner of the first piece that points away from the second, and the
    // corner of the second that points back against the first; the other two lie inside.
    const bool first_a0 = dot(a0 - centre, d2) < dot(a1 - centre, d2);
    const PointF outer1 = first_a0 ? a0 : a1;
    const PointF inner1 = first_a0 ? a1 : a0;
    const bool second_b0 = dot(b0 - centre, d1) > dot(b1 - centre, d1);
    const PointF outer2 = second_b0 ? b0 : b1;
    const PointF inner2 = second_b0 ? b1 : b0;
    // The wedge spans both pieces' ends, so the ends themselves belong to it.
    if (miter) {
        const double c = cross(d1, d2);
        if (c != 0) {
            // Where the outer edges meet: outer1 + t d1 = outer2 - s d2.
            const Vec gap = outer2 - outer1;
            const double t = cross(gap, d2) / c;
            const PointF tip{static_cast<double>(round_half_up(outer1.x + t * d1.x)), static_cast<double>(round_half_up(outer1.y + t * d1.y))};
            const double reach = std::hypot(tip.x - centre.x, tip.y - centre.y);
            if (t >= 0 && reach <= miter_limit * width / 2) return {outer1, tip, outer2, inner2, inner1};
        }
    }
    return {outer1, outer2, inner2, inner1};
}

} // namespace layer::gdi
