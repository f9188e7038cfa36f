#include "ellipse_arc.h"

#include "pixel_ellipse.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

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

// A number that grows with the direction's angle counterclockwise from the x axis, in [0, 4):
// a quarter turn per unit. Cheaper than the angle and ordered as it is.
double diamond_angle(double x, double y) {
    if (y >= 0) return x >= 0 ? y / (x + y) : 1 - x / (-x + y);
    return x < 0 ? 2 - y / (-x - y) : 3 + x / (x - y);
}

// Diamond angles this close may order differently from the platform's measured angles.
constexpr double kTooClose = 1e-9;

// The ring pixels on the arc from the ray towards `start` to the ray towards `end`, in their
// order along it, found by diamond angles; nothing when some pixel, or the end ray, lies too
// close to a ray or to another pixel for them to tell.
std::optional<std::vector<std::size_t>> diamond_selection(const std::vector<POINT>& ring, double cx, double cy,
                                                          POINT start, POINT end, bool counterclockwise,
                                                          bool full_turn, double hair) {
    const auto direction = [&](double x, double y) { return std::pair(x - cx, -(y - cy)); };
    const auto [sx, sy] = direction(start.x, start.y);
    const auto [ex, ey] = direction(end.x, end.y);
    if ((sx == 0 && sy == 0) || (ex == 0 && ey == 0)) return std::nullopt;
    const double s = diamond_angle(sx, sy);
    const auto from_start = [&](double q) {
        const double d = counterclockwise ? q - s : s - q;
        return d < 0 ? d + 4 : d;
    };
    const double reach = full_turn ? 4 : from_start(diamond_angle(ex, ey));
    if (!full_turn && (reach < kTooClose || reach > 4 - kTooClose)) return std::nullopt;
    std::vector<std::pair<double, std::size_t>> chosen;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const double d = from_start(diamond_angle(ring[i].x - cx - hair, -(ring[i].y - cy)));
        if (d < kTooClose || d > 4 - kTooClose || (!full_turn && std::fabs(d - reach) < kTooClose)) return std::nullopt;
        if (d < reach) chosen.push_back({d, i});
    }
    // The ring runs round counterclockwise: turned to start at its nearest pixel, a
    // counterclockwise arc is usually in order already, a clockwise one in reverse.
    if (!counterclockwise) std::reverse(chosen.begin(), chosen.end());
    std::rotate(chosen.begin(), std::min_element(chosen.begin(), chosen.end()), chosen.end());
    if (!std::is_sorted(chosen.begin(), chosen.end())) std::sort(chosen.begin(), chosen.end());
    for (std::size_t k = 1; k < chosen.size(); ++k)
        if (chosen[k].first - chosen[k - 1].first < kTooClose) return std::nullopt;
    std::vector<std::size_t> order;
    order.reserve(chosen.size());
    for (const auto& c : chosen) order.push_back(c.second);
    return order;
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
    // Diamond angles pick and order the pixels as the angles do, a function call per pixel
    // cheaper; only pixels too close to call are measured by their angles.
    std::optional<std::vector<std::size_t>> chosen =
        diamond_selection(ring, cx, cy, start, end, counterclockwise, reach == kTurn && from == to, kHair);
    if (!chosen) {
        std::vector<std::pair<double, std::size_t>> measured;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const double a = along(ring[i]);
            if (a < reach) measured.push_back({a, i});
        }
        std::stable_sort(measured.begin(), measured.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
        chosen.emplace();
        for (const auto& m : measured) chosen->push_back(m.second);
    }
    // Whether the arc reaches its last pixel by a straight step along a row or column rather
    // than a diagonal one: thin pens leave such a last pixel out.
    if (!chosen->empty() && chosen->size() < ring.size()) {
        const std::size_t n = ring.size(), last = chosen->back();
        const POINT q = ring[last];
        const POINT p = ring[counterclockwise ? (last + n - 1) % n : (last + 1) % n];
        const POINT next = ring[counterclockwise ? (last + 1) % n : (last + n - 1) % n];
        // Not when the pixel after it lies exactly on the end ray.
        arc.straight_end = (p.x == q.x || p.y == q.y) && along(next) != reach;
    }
    arc.points.reserve(chosen->size());
    for (const std::size_t i : *chosen) arc.points.push_back(ring[i]);
    return arc;
}

} // namespace layer::gdi
