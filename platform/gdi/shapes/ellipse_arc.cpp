#include "ellipse_arc.h"

#include "pixel_ellipse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace layer::gdi {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

long long floor_half(long long v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

double wrapped(double a) {
    // Within a turn already (every angle from atan2): fmod would give a back unchanged.
    if (std::fabs(a) < kTurn) return a < 0 ? a + kTurn : a;
    a = std::fmod(a, kTurn);
    return a < 0 ? a + kTurn : a;
}

} // namespace

ArcPixels arc_pixels(const RECT& box, POINT start, POINT end, bool counterclockwise) {
    ArcPixels arc;
    arc.centre = {static_cast<LONG>(floor_half(static_cast<long long>(box.left) + box.right)),
                  static_cast<LONG>(floor_half(static_cast<long long>(box.top) + box.bottom))};
    // The platform measures the rays and the outline pixels alike from the centre vertex; the
    // sides of a ray are the same in the box's scale as in pixels, so no scaling is needed.
    const double cx = arc.centre.x, cy = arc.centre.y;
    const auto angle = [&](POINT p) { return wrapped(std::atan2(-(p.y - cy), p.x - cx)); };
    const double from = angle(start), to = angle(end);
    // An outline pixel on the centre column counts as a hair left of it against the rays.
    constexpr double kHair = 1e-7;
    const auto pixel_angle = [&](POINT p) { return wrapped(std::atan2(-(p.y - cy), p.x - cx - kHair)); };
    double reach = wrapped(counterclockwise ? to - from : from - to);
    if (reach == 0) reach = kTurn;
    // How far along the arc a pixel lies from the start ray: a pixel on the start ray belongs to
    // the arc, one on the end ray does not.
    const auto along = [&](POINT p) {
        return wrapped(counterclockwise ? pixel_angle(p) - from : from - pixel_angle(p));
    };

    const std::vector<POINT> ring = ellipse_ring(box);
    std::vector<std::pair<double, std::size_t>> chosen;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const double a = along(ring[i]);
        if (a < reach) chosen.push_back({a, i});
    }
    std::stable_sort(chosen.begin(), chosen.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    // Whether the arc reaches its last pixel by a straight step along a row or column rather
    // than a diagonal one: thin pens leave such a last pixel out.
    if (!chosen.empty() && chosen.size() < ring.size()) {
        const std::size_t n = ring.size(), last = chosen.back().second;
        const POINT q = ring[last];
        const POINT p = ring[counterclockwise ? (last + n - 1) % n : (last + 1) % n];
        const POINT next = ring[counterclockwise ? (last + 1) % n : (last + n - 1) % n];
        // Not when the pixel after it lies exactly on the end ray.
        arc.straight_end = (p.x == q.x || p.y == q.y) && along(next) != reach;
    }
    arc.points.reserve(chosen.size());
    for (const auto& [a, i] : chosen) arc.points.push_back(ring[i]);
    return arc;
}

} // namespace layer::gdi
