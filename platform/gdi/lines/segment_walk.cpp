#include "segment_walk.h"

#include <algorithm>
#include <cstdlib>

namespace layer::gdi {

namespace {

using Wide = __int128;

// The smallest integer not below n / d, for d > 0.
std::int64_t ceil_div(Wide n, Wide d) {
    Wide q = n / d;
    if (q * d < n) ++q;
    return static_cast<std::int64_t>(q);
}

// One segment seen along its major axis: step i moves the major coordinate by `major_sign` and
// puts the minor coordinate at the exact position rounded to nearest, an exact half going to the
// lower coordinate (the platform's choice in every direction).
struct Stepper {
    std::int64_t major0;
    std::int64_t minor0;
    std::int64_t major_extent; // > 0 unless the segment is a single point
    std::int64_t minor_extent;
    int major_sign;
    int minor_sign;

    // minor(i) = minor0 + ceil((2 * minor_sign * i * minor_extent - major_extent) / (2 * major_extent))
    std::int64_t minor_at(std::int64_t i) const {
        if (major_extent == 0) return minor0;
        const Wide numerator = Wide(2) * minor_sign * i * minor_extent - major_extent;
        return minor0 + ceil_div(numerator, Wide(2) * major_extent);
    }
    std::int64_t major_at(std::int64_t i) const { return major0 + major_sign * i; }
};

// The steps [first, last] whose major coordinate lies in [lo, hi).
void limit_major(const Stepper& s, std::int64_t lo, std::int64_t hi, std::int64_t& first, std::int64_t& last) {
    if (s.major_sign > 0) {
        first = std::max(first, lo - s.major0);
        last = std::min(last, hi - 1 - s.major0);
    } else {
        first = std::max(first, s.major0 - (hi - 1));
        last = std::min(last, s.major0 - lo);
    }
}

// The minor coordinate is monotonic in the step: bisect for the steps whose minor coordinate
// lies in [lo, hi).
void limit_minor(const Stepper& s, std::int64_t lo, std::int64_t hi, std::int64_t& first, std::int64_t& last) {
    if (first > last) return;
    auto inside_from_start = [&](std::int64_t i) { // true from some step on
        const std::int64_t m = s.minor_at(i);
        return s.minor_sign >= 0 ? m >= lo : m < hi;
    };
    auto inside_to_end = [&](std::int64_t i) { // true up to some step
        const std::int64_t m = s.minor_at(i);
        return s.minor_sign >= 0 ? m < hi : m >= lo;
    };
    std::int64_t a = first, b = last + 1; // first step in [first, last] with inside_from_start
    while (a < b) {
        const std::int64_t mid = a + (b - a) / 2;
        if (inside_from_start(mid)) b = mid; else a = mid + 1;
    }
    const std::int64_t new_first = a;
    a = first - 1;
    b = last; // last step in [first, last] with inside_to_end
    while (a < b) {
        const std::int64_t mid = b - (b - a) / 2;
        if (inside_to_end(mid)) a = mid; else b = mid - 1;
    }
    first = new_first;
    last = a;
}

} // namespace

std::int64_t segment_steps(POINT a, POINT b) {
    const std::int64_t dx = std::llabs(std::int64_t(b.x) - a.x);
    const std::int64_t dy = std::llabs(std::int64_t(b.y) - a.y);
    return std::max(dx, dy);
}

bool plan_segment(POINT a, POINT b, bool include_last, const PixelBox& box, SegmentWalk& walk) {
    if (box.empty()) return false;
    const std::int64_t dx = std::int64_t(b.x) - a.x;
    const std::int64_t dy = std::int64_t(b.y) - a.y;
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    Stepper s{};
    s.major0 = x_major ? a.x : a.y;
    s.minor0 = x_major ? a.y : a.x;
    const std::int64_t dmajor = x_major ? dx : dy;
    const std::int64_t dminor = x_major ? dy : dx;
    s.major_extent = std::llabs(dmajor);
    s.minor_extent = std::llabs(dminor);
    s.major_sign = dmajor < 0 ? -1 : 1;
    s.minor_sign = dminor < 0 ? -1 : 1;

    const std::int64_t count = s.major_extent + (include_last ? 1 : 0);
    std::int64_t first = 0;
    std::int64_t last = count - 1;
    const auto in_box = [&](POINT p) { return p.x >= box.x0 && p.x < box.x1 && p.y >= box.y0 && p.y < box.y1; };
    // Nothing clipped is the usual case: the walk then starts at a and needs no search.
    const bool clipped = !(in_box(a) && in_box(b));
    if (clipped) {
        if (x_major) {
            limit_major(s, box.x0, box.x1, first, last);
            limit_minor(s, box.y0, box.y1, first, last);
        } else {
            limit_major(s, box.y0, box.y1, first, last);
            limit_minor(s, box.x0, box.x1, first, last);
        }
    }
    if (first > last) return false;

    walk.x_major = x_major;
    walk.major0 = s.major0;
    walk.minor0 = s.minor0;
    walk.major_sign = s.major_sign;
    walk.first = first;
    walk.last = last;
    walk.period = 2 * std::max<std::int64_t>(s.major_extent, 1);
    walk.advance = 2 * s.minor_sign * s.minor_extent;
    if (!clipped) {
        walk.q = 0;
        walk.r = s.major_extent;
        return true;
    }
    // Incremental from the first visible step: minor offset q with remainder r, where
    // 2 * minor_sign * i * minor_extent - major_extent == q * 2 * major_extent - r, 0 <= r < 2 * major_extent.
    walk.q = s.minor_at(first) - s.minor0;
    walk.r = static_cast<std::int64_t>(Wide(walk.q) * walk.period - (Wide(walk.advance) * first - s.major_extent));
    if (s.major_extent == 0) walk.r = 0;
    return true;
}

bool straight_run(POINT a, POINT b, bool include_last, const PixelBox& box, StraightRun& run) {
    if (a.x != b.x && a.y != b.y) return false;
    SegmentWalk w;
    if (!plan_segment(a, b, include_last, box, w)) return false;
    // Steps first..last along the major axis, the minor coordinate fixed at its start.
    const std::int64_t one = w.major0 + w.major_sign * w.first, other = w.major0 + w.major_sign * w.last;
    run.level = w.x_major;
    run.at = static_cast<int>(w.minor0 + w.q);
    run.from = static_cast<int>(std::min(one, other));
    run.to = static_cast<int>(std::max(one, other) + 1);
    return true;
}

} // namespace layer::gdi
