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
    const double width = std::max<double>(static_cast<double>(box.right) - box.left, 1);
    const double height = std::max<double>(static_cast<double>(box.bottom) - box.top, 1);
    // Angles are measured from the middle of the outline pixels, which for an even size lies
    // half a pixel before the centre vertex.
    const double mid_x = (static_cast<double>(box.left) + box.right - 1) / 2;
    const double mid_y = (static_cast<double>(box.top) + box.bottom - 1) / 2;
    const auto angle = [&](POINT p) { return wrapped(std::atan2(-(p.y - mid_y) / height, (p.x - mid_x) / width)); };
    const double from = angle(start), to = angle(end);
    double reach = wrapped(counterclockwise ? to - from : from - to);
    if (reach == 0) reach = kTurn;
    // How far along the arc a pixel lies from the start ray.
    const auto along = [&](POINT p) { return wrapped(counterclockwise ? angle(p) - from : from - angle(p)); };

    std::vector<std::pair<double, POINT>> chosen;
    for (const POINT& p : ellipse_ring(box)) {
        const double a = along(p);
        if (a <= reach) chosen.push_back({a, p});
    }
    std::stable_sort(chosen.begin(), chosen.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    arc.points.reserve(chosen.size());
    for (const auto& [a, p] : chosen) arc.points.push_back(p);
    return arc;
}

} // namespace layer::gdi
