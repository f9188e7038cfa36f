// The pixels of one thin line segment between two device points, as the platform steps them.
#pragma once

#include "win32.h"

#include <cstdint>

namespace layer::gdi {

// Device pixels [x0, x1) by [y0, y1).
struct PixelBox {
    int x0;
    int y0;
    int x1;
    int y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// The number of pixels the segment from a to b steps through, the pixel at b not counted: the
// longer of its two extents.
std::int64_t segment_steps(POINT a, POINT b);

// Where the walk of one segment starts and what it steps through: the visible steps
// [first, last] along the major axis, and the minor offset q with its remainder r at the first.
struct SegmentWalk {
    bool x_major = true;
    std::int64_t major0 = 0;
    std::int64_t minor0 = 0;
    int major_sign = 1;
    std::int64_t first = 0;
    std::int64_t last = -1;
    std::int64_t q = 0;
    std::int64_t r = 0;
    std::int64_t period = 2;  // twice the major extent
    std::int64_t advance = 0; // twice the signed minor extent
};

// The walk of the segment from a towards b, limited to `box`; false when no pixel is visible.
bool plan_segment(POINT a, POINT b, bool include_last, const PixelBox& box, SegmentWalk& walk);

// The same for a segment with both ends in the box, the usual case, worked out inline: curves
// are made of many short segments.
inline bool plan_inside(POINT a, POINT b, bool include_last, SegmentWalk& walk) {
    const std::int64_t dx = std::int64_t(b.x) - a.x, dy = std::int64_t(b.y) - a.y;
    const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    walk.x_major = adx >= ady;
    const std::int64_t dmajor = walk.x_major ? dx : dy, dminor = walk.x_major ? dy : dx;
    const std::int64_t major_extent = walk.x_major ? adx : ady, minor_extent = walk.x_major ? ady : adx;
    walk.major0 = walk.x_major ? a.x : a.y;
    walk.minor0 = walk.x_major ? a.y : a.x;
    walk.major_sign = dmajor < 0 ? -1 : 1;
    walk.first = 0;
    walk.last = major_extent + (include_last ? 1 : 0) - 1;
    walk.period = 2 * (major_extent > 1 ? major_extent : 1);
    walk.advance = 2 * (dminor < 0 ? -1 : 1) * minor_extent;
    walk.q = 0;
    walk.r = major_extent;
    return walk.first <= walk.last;
}

// plan_inside when both ends lie in the box, plan_segment otherwise.
inline bool plan_walk(POINT a, POINT b, bool include_last, const PixelBox& box, SegmentWalk& walk) {
    const bool inside = a.x >= box.x0 && a.x < box.x1 && a.y >= box.y0 && a.y < box.y1 && b.x >= box.x0 && b.x < box.x1 &&
                        b.y >= box.y0 && b.y < box.y1;
    return inside ? plan_inside(a, b, include_last, walk) : plan_segment(a, b, include_last, box, walk);
}

// The pixels of a level or upright segment that lie in `box`, as one run [from, to) along its
// row or column: what walk_segment visits for it, in a single piece. False for a slanted or
// empty segment, or one wholly outside the box.
struct StraightRun {
    bool level = true; // along row `at`; otherwise along column `at`
    int at = 0;
    int from = 0;
    int to = 0;
};
bool straight_run(POINT a, POINT b, bool include_last, const PixelBox& box, StraightRun& run);

// Calls visit(x, y, index) for each pixel of the segment from a towards b that lies in `box`, in
// drawing order; index counts the pixels from a (those outside the box included), so that a dash
// pattern stays in step however much is clipped. The pixel at b is visited only with
// `include_last`. The walk never steps through the clipped parts, so coordinates of any size
// cost only the pixels inside the box. A template, so that the visit inlines into the loop.
template <class Visit>
void walk_segment(POINT a, POINT b, bool include_last, const PixelBox& box, Visit&& visit) {
    SegmentWalk w;
    if (!plan_walk(a, b, include_last, box, w)) return;
    // |advance| <= period and 0 <= r < period, so one correction per step keeps r in range.
    std::int64_t q = w.q, r = w.r, major = w.major0 + w.major_sign * w.first;
    const std::int64_t period = w.period, advance = w.advance;
    const auto step = [&] {
        major += w.major_sign;
        r -= advance;
        if (r < 0) {
            r += period;
            ++q;
        } else if (r >= period) {
            r -= period;
            --q;
        }
    };
    if (w.x_major) {
        for (std::int64_t i = w.first; i <= w.last; ++i, step()) visit(static_cast<int>(major), static_cast<int>(w.minor0 + q), i);
    } else {
        for (std::int64_t i = w.first; i <= w.last; ++i, step()) visit(static_cast<int>(w.minor0 + q), static_cast<int>(major), i);
    }
}

} // namespace layer::gdi
