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

// A direction from the centre, y up: (x + hx h, y + hy h) for an infinitely small h, the hairs
// by which outline pixels are measured off where they lie. Exact: no angle is ever computed.
struct Direction {
    long long x;
    long long y;
    int hx = 0;
    int hy = 0;
};

// 0 for angles in [0, pi), 1 for [pi, 2 pi).
int half_of(const Direction& d) {
    if (d.y != 0) return d.y > 0 ? 0 : 1;
    if (d.hy != 0) return d.hy > 0 ? 0 : 1;
    return d.x > 0 || (d.x == 0 && d.hx >= 0) ? 0 : 1;
}

int sign(long long v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The sign of the cross product a x b, the hairs counting only where the whole numbers tie.
int cross_sign(const Direction& a, const Direction& b) {
    if (const long long whole = a.x * b.y - a.y * b.x; whole != 0) return sign(whole);
    if (const long long tie = a.x * b.hy + a.hx * b.y - a.y * b.hx - a.hy * b.x; tie != 0) return sign(tie);
    return sign(static_cast<long long>(a.hx) * b.hy - static_cast<long long>(a.hy) * b.hx);
}

// Compares the angles of a and b in [0, 2 pi): negative, zero or positive.
int compare_angles(const Direction& a, const Direction& b) {
    const int ha = half_of(a), hb = half_of(b);
    if (ha != hb) return ha < hb ? -1 : 1;
    return -cross_sign(a, b);
}

// Rays this close to the centre, and outline pixels closer still, keep the measured angles of
// different directions far apart and the hair's turn far above their rounding: there the
// exact order is the measured one.
constexpr long long kExactRay = 1LL << 20;
constexpr long long kExactPixel = 1LL << 10;

// The ring pixels on the arc in their order along it, by exact comparisons of directions: the
// angles' order, without measuring them. An outline that turns strictly counterclockwise round
// the centre, once, is in the angles' order from where it crosses angle 0, so the arc is a
// stretch of it found by halving. Nothing for any other outline, or a ray too far out.
std::optional<std::vector<std::size_t>> sweep_selection(const std::vector<POINT>& ring, const std::vector<int>& lift,
                                                        POINT centre, POINT start, POINT end, bool counterclockwise) {
    const std::size_t n = ring.size();
    if (n < 3) return std::nullopt;
    const auto far = [](long long v, long long reach) { return v <= -reach || v >= reach; };
    const auto ray = [&](POINT p) {
        Direction d{static_cast<long long>(p.x) - centre.x, -(static_cast<long long>(p.y) - centre.y)};
        // The centre itself measures as angle 0.
        if (d.x == 0 && d.y == 0) d.x = 1;
        return d;
    };
    const Direction s = ray(start), e = ray(end);
    if (far(s.x, kExactRay) || far(s.y, kExactRay) || far(e.x, kExactRay) || far(e.y, kExactRay)) return std::nullopt;
    const auto pixel = [&](std::size_t i) {
        return Direction{static_cast<long long>(ring[i].x) - centre.x, -(static_cast<long long>(ring[i].y) - centre.y), -1, lift[i]};
    };
    // Every step a turn counterclockwise (less than half a turn, the steps being single pixels
    // round the centre), and angle 0 crossed once: then the angles rise from the crossing on.
    std::size_t lowest = n, crossings = 0;
    Direction previous = pixel(n - 1);
    if (far(previous.x, kExactPixel) || far(previous.y, kExactPixel)) return std::nullopt;
    for (std::size_t i = 0; i < n; ++i) {
        const Direction d = pixel(i);
        if (far(d.x, kExactPixel) || far(d.y, kExactPixel)) return std::nullopt;
        // Two pixels measured alike, mirror images in an even box, share their angle.
        if (d.x == previous.x && d.y == previous.y && d.hy == previous.hy) continue;
        if (cross_sign(previous, d) <= 0) return std::nullopt;
        if (half_of(previous) == 1 && half_of(d) == 0) {
            ++crossings;
            lowest = i;
        }
        previous = d;
    }
    if (crossings != 1) return std::nullopt;
    // Position k of the outline in the angles' order.
    const auto at = [&](std::size_t k) { return pixel((lowest + k) % n); };
    // The first position whose angle is at or past the ray's (or, `past`, beyond it).
    const auto first_from = [&](const Direction& r, bool past) {
        std::size_t lo = 0, hi = n;
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            const int c = compare_angles(at(mid), r);
            if (past ? c > 0 : c >= 0) hi = mid;
            else lo = mid + 1;
        }
        return lo;
    };
    const bool full_turn = compare_angles(s, e) == 0;
    std::vector<std::size_t> order;
    order.reserve(n);
    const auto take = [&](std::size_t k) { order.push_back((lowest + k) % n); };
    if (counterclockwise) {
        // From the start ray's angle up, round past angle 0, up to the end ray's angle.
        const std::size_t a = first_from(s, false);
        const std::size_t b = full_turn ? a : first_from(e, false);
        const bool wraps = full_turn || compare_angles(e, s) < 0;
        for (std::size_t k = a; k < (wraps ? n : b); ++k) take(k);
        if (wraps)
            for (std::size_t k = 0; k < b; ++k) take(k);
    } else {
        // From the start ray's angle down, round past angle 0, down to the end ray's angle.
        const std::size_t a = first_from(s, true);
        const std::size_t b = full_turn ? a : first_from(e, true);
        const bool wraps = full_turn || compare_angles(e, s) > 0;
        for (std::size_t k = a; k > (wraps ? 0 : b); --k) take(k - 1);
        if (wraps)
            for (std::size_t k = n; k > b; --k) take(k - 1);
    }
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
    const auto pixel_angle = [&](POINT p, int lift) { return wrapped(std::atan2(-(p.y - cy) + lift * kHair, p.x - cx - kHair)); };
    double reach = wrapped(counterclockwise ? to - from : from - to);
    if (reach == 0) reach = kTurn;
    // How far along the arc a pixel lies from the start ray: a pixel on the start ray belongs to
    // the arc, one on the end ray does not.
    const auto along = [&](POINT p, int lift) {
        return wrapped(counterclockwise ? pixel_angle(p, lift) - from : from - pixel_angle(p, lift));
    };

    const std::vector<POINT> ring = ellipse_ring(box);
    // In a box of even width the outline pixels left of the centre count one pixel further
    // right, and in one of even height those above it one pixel further down: each then lies as
    // far from the centre vertex as its mirror image in the other half.
    const bool even_width = (static_cast<long long>(box.right) - box.left) % 2 == 0;
    const bool even_height = (static_cast<long long>(box.bottom) - box.top) % 2 == 0;
    // There a pixel right of the centre measured on the centre's row counts a hair above it
    // when it lies above, a hair below when it lies below.
    std::vector<POINT> mirrored(ring);
    std::vector<int> lift(ring.size(), 0);
    if (even_width || even_height)
        for (std::size_t i = 0; i < ring.size(); ++i) {
            POINT& p = mirrored[i];
            if (even_height && p.x >= arc.centre.x) lift[i] = p.y < arc.centre.y ? 1 : -1;
            if (even_width && p.x < arc.centre.x) ++p.x;
            if (even_height && p.y < arc.centre.y) ++p.y;
        }
    // An outline that sweeps round the centre once gives the arc as a stretch of itself. Else
    // diamond angles pick and order the pixels as the angles do, a function call per pixel
    // cheaper; only pixels too close to call are measured by their angles.
    std::optional<std::vector<std::size_t>> chosen = sweep_selection(mirrored, lift, arc.centre, start, end, counterclockwise);
    if (!chosen) chosen = diamond_selection(mirrored, cx, cy, start, end, counterclockwise, reach == kTurn && from == to, kHair);
    if (!chosen) {
        std::vector<std::pair<double, std::size_t>> measured;
        // Pixels measured alike keep the order in which the arc passes them: the walk starts
        // where two neighbours are measured apart.
        const std::size_t n = ring.size();
        const auto alike = [&](std::size_t a, std::size_t b) {
            return mirrored[a].x == mirrored[b].x && mirrored[a].y == mirrored[b].y && lift[a] == lift[b];
        };
        std::size_t seam = 0;
        while (seam < n && alike(seam, (seam + n - 1) % n)) ++seam;
        if (seam == n) seam = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = counterclockwise ? (seam + k) % n : (seam + n - 1 - k) % n;
            const double a = along(mirrored[i], lift[i]);
            if (a < reach) measured.push_back({a, i});
        }
        std::stable_sort(measured.begin(), measured.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
        chosen.emplace();
        for (const auto& m : measured) chosen->push_back(m.second);
    }
    // Rays so close that no outline pixel lies between them start and end the arc on the same
    // pixel, and the platform goes the whole way round from it.
    if (chosen->empty() && !ring.empty()) return arc_pixels(box, start, start, counterclockwise);
    // Whether the arc reaches its last pixel by a straight step along a row or column rather
    // than a diagonal one: thin pens leave such a last pixel out.
    if (!chosen->empty() && chosen->size() < ring.size()) {
        const std::size_t n = ring.size(), last = chosen->back();
        const POINT q = ring[last];
        const POINT p = ring[counterclockwise ? (last + n - 1) % n : (last + 1) % n];
        const std::size_t next = counterclockwise ? (last + 1) % n : (last + n - 1) % n;
        // Not when the pixel after it lies exactly on the end ray.
        arc.straight_end = (p.x == q.x || p.y == q.y) && along(mirrored[next], lift[next]) != reach;
    }
    arc.points.reserve(chosen->size());
    for (const std::size_t i : *chosen) arc.points.push_back(ring[i]);
    return arc;
}

} // namespace layer::gdi
