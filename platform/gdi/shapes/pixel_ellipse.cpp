#include "pixel_ellipse.h"

#include "curve_points.h"
#include "polygon_fill.h"
#include "shape_paint.h"

#include <algorithm>
#include <numbers>

namespace layer::gdi {

namespace {

using Wide = __int128;

// One step of the walk round a quadrant: the columns x0 and x1 reached on the rows y0 (lower
// half) and y1 (upper half), in coordinates of the ellipse's own box.
struct QuadrantStep {
    long long x0;
    long long x1;
    long long y0;
    long long y1;
};

// The platform's ellipse in the inclusive box [0, width - 1] by [0, height - 1]: an error walk
// from the middle rows out to the top and bottom, stepping a row when the error allows and a
// column only when the column error does. `visit` sees every step.
template <class Visit>
void quadrant_walk(long long width, long long height, Visit visit) {
    const long long a0 = width - 1, b0 = height - 1;
    const long long odd = b0 & 1;
    Wide dx = Wide(4) * (1 - a0) * b0 * b0;
    Wide dy = Wide(4) * (odd + 1) * a0 * a0;
    Wide err = dx + dy + Wide(odd) * a0 * a0;
    long long x0 = 0, x1 = a0;
    long long y0 = (b0 + 1) / 2, y1 = y0 - odd;
    const Wide row_step = Wide(8) * a0 * a0, column_step = Wide(8) * b0 * b0;
    do {
        visit(QuadrantStep{x0, x1, y0, y1});
        const Wide e2 = 2 * err;
        if (e2 <= dy) {
            ++y0;
            --y1;
            dy += row_step;
            err += dy;
        }
        if (e2 >= dx) {
            ++x0;
            --x1;
            dx += column_step;
            err += dx;
        }
    } while (x0 <= x1);
}

// The first step, the middle rows.
QuadrantStep middle_rows(long long width, long long height) {
    const long long b0 = height - 1;
    const long long y0 = (b0 + 1) / 2;
    return {0, width - 1, y0, y0 - (b0 & 1)};
}

std::vector<Span> box_spans(const RECT& box, const RECT& limit) {
    std::vector<Span> spans;
    const int left = std::max(box.left, limit.left - 1), right = std::min(box.right, limit.right + 1);
    for (int y = std::max(box.top, limit.top); y < std::min(box.bottom, limit.bottom); ++y) spans.push_back({y, left, right});
    return spans;
}

// Beyond this many pixels across, the walk would take too long: such ellipses reach far past any
// surface and are drawn as polygons.
constexpr long long kMaxTraced = 1 << 22;

std::vector<Span> polygon_ellipse(const RECT& box, const RECT& limit) {
    std::vector<PointF> points;
    append_arc(points, {static_cast<double>(box.left), static_cast<double>(box.top), static_cast<double>(box.right),
                        static_cast<double>(box.bottom)},
               0, 2 * std::numbers::pi, identity_xform);
    return polygon_spans({distinct_device_points(rounded_points(points))}, ALTERNATE, limit);
}

// The walk's rows placed in the box: upper rows from the top, lower rows from `lower_top`, left
// ends from the left and right ends from `right_left`; each row keeps its first, widest reach.
// Only rows inside `limit` are kept.
std::vector<Span> traced_rows(long long width, long long height, const RECT& box, long long lower_top,
                              long long right_left, const RECT& limit) {
    // The upper rows come bottom up and the lower rows top down, each row first at its widest;
    // the two meet at most in one row, which the upper half reaches first.
    std::vector<Span> upper, lower;
    const auto keep = [&](std::vector<Span>& rows, long long y, long long x0, long long x1) {
        if (y < limit.top || y >= limit.bottom) return;
        if (!rows.empty() && rows.back().y == y) return;
        x0 = std::max<long long>(x0, limit.left - 1);
        x1 = std::min<long long>(x1, limit.right + 1);
        rows.push_back(Span{static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1)});
    };
    quadrant_walk(width, height, [&](const QuadrantStep& s) {
        keep(upper, box.top + s.y1, box.left + s.x0, right_left + s.x1 + 1);
        keep(lower, lower_top + s.y0, box.left + s.x0, right_left + s.x1 + 1);
    });
    std::vector<Span> spans(upper.rbegin(), upper.rend());
    spans.reserve(upper.size() + lower.size());
    for (const Span& s : lower)
        if (spans.empty() || s.y > spans.back().y) spans.push_back(s);
    return spans;
}

} // namespace

std::vector<POINT> round_rect_ring(const RECT& box, long long corner_width, long long corner_height) {
    std::vector<POINT> ring;
    if (corner_width <= 0 || corner_height <= 0 || corner_width + corner_height > kMaxTraced) return ring;
    const long long lower_top = static_cast<long long>(box.bottom) - corner_height;
    const long long right_left = static_cast<long long>(box.right) - corner_width;
    std::vector<QuadrantStep> steps;
    quadrant_walk(corner_width, corner_height, [&](const QuadrantStep& s) { steps.push_back(s); });
    const auto add = [&](long long x, long long y) {
        const POINT p{static_cast<LONG>(x), static_cast<LONG>(y)};
        if (ring.empty() || ring.back().x != p.x || ring.back().y != p.y) ring.push_back(p);
    };
    for (auto s = steps.begin(); s != steps.end(); ++s) add(right_left + s->x1, box.top + s->y1);   // upper right, upwards
    for (auto s = steps.rbegin(); s != steps.rend(); ++s) add(box.left + s->x0, box.top + s->y1);  // upper left, downwards
    for (auto s = steps.begin(); s != steps.end(); ++s) add(box.left + s->x0, lower_top + s->y0);  // lower left, downwards
    for (auto s = steps.rbegin(); s != steps.rend(); ++s) add(right_left + s->x1, lower_top + s->y0); // lower right, upwards
    while (ring.size() > 1 && ring.back().x == ring.front().x && ring.back().y == ring.front().y) ring.pop_back();
    return ring;
}

std::vector<POINT> ellipse_ring(const RECT& box) {
    return round_rect_ring(box, static_cast<long long>(box.right) - box.left, static_cast<long long>(box.bottom) - box.top);
}

bool square_curve(long long width, long long height) { return width <= 2 || height <= 2; }

std::vector<Span> ellipse_interior(const RECT& box, const RECT& limit) {
    const long long width = static_cast<long long>(box.right) - box.left;
    const long long height = static_cast<long long>(box.bottom) - box.top;
    if (width <= 0 || height <= 0) return {};
    if (width <= 2 || height <= 2) return box_spans(box, limit);
    if (width + height > kMaxTraced) return polygon_ellipse(box, limit);
    return traced_rows(width, height, box, box.top, box.left, limit);
}

// The corner ellipse's upper rows go to the top, its lower rows to the bottom, its left ends to
// the left and its right ends to the right; the rows between its halves run the full width.
std::vector<Span> round_rect_interior(const RECT& box, long long corner_width, long long corner_height, const RECT& limit) {
    const long long width = static_cast<long long>(box.right) - box.left;
    const long long height = static_cast<long long>(box.bottom) - box.top;
    if (width <= 0 || height <= 0) return {};
    if (corner_width <= 2 || corner_height <= 2) return box_spans(box, limit);
    if (corner_width + corner_height > kMaxTraced) return box_spans(box, limit);
    const long long lower_top = box.bottom - corner_height;
    const long long right_left = box.right - corner_width;
    std::vector<Span> spans = traced_rows(corner_width, corner_height, box, lower_top, right_left, limit);
    const QuadrantStep middle = middle_rows(corner_width, corner_height);
    const RECT full{box.left, static_cast<LONG>(std::max<long long>(box.top + middle.y1 + 1, limit.top)), box.right,
                    static_cast<LONG>(std::min<long long>(lower_top + middle.y0, limit.bottom))};
    // The full rows go between the halves, so that the rows stay in order for the painter.
    const std::vector<Span> middle_spans = box_spans(full, limit);
    const auto at = std::lower_bound(spans.begin(), spans.end(), full.top, [](const Span& s, LONG y) { return s.y < y; });
    spans.insert(at, middle_spans.begin(), middle_spans.end());
    return spans;
}

std::vector<Span> thin_curved_outline(const RECT& box, const std::vector<Span>& interior, bool square, const RECT& limit) {
    if (!square) return edge_spans(interior); // found row by row: cheaper than region operations
    // The border of the box grown by its right and bottom edges, row by row within the limit.
    const long long left = box.left, right = static_cast<long long>(box.right) + 1;
    const long long top = box.top, bottom = static_cast<long long>(box.bottom) + 1;
    const long long x0 = std::max<long long>(left, limit.left), x1 = std::min<long long>(right, limit.right);
    std::vector<Span> spans;
    if (x0 >= x1) return spans;
    const auto add = [&](long long y, long long from, long long to) {
        from = std::max(from, x0);
        to = std::min(to, x1);
        if (from < to) spans.push_back({static_cast<int>(y), static_cast<int>(from), static_cast<int>(to)});
    };
    for (long long y = std::max<long long>(top, limit.top); y < std::min<long long>(bottom, limit.bottom); ++y) {
        if (y == top || y == bottom - 1 || right - left <= 2) {
            add(y, left, right);
        } else {
            add(y, left, left + 1);
            add(y, right - 1, right);
        }
    }
    return spans;
}

} // namespace layer::gdi
