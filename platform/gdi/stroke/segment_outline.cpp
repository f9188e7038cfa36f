/*
 * Computes the body of one straight piece of a wide stroke as four corners on whole device
 * coordinates, and the two side corners a piece has at one of its points. segment_outline first
 * turns each direction into the platform's drawing direction (downward, or right to left when
 * level), swapping the ends and their caps to match. Level and upright lines become whole-pixel
 * rectangles. Slanted lines take offsets along the normal scaled to half the width: one side is
 * rounded half up, the other strictly beyond. side_points uses the same offsets, so join wedges
 * meet the pieces' corners exactly.
 */
#include "segment_outline.h"

#include <cmath>

namespace layer::gdi {

// Halves round upward: 2.5 gives 3, -2.5 gives -2.
long long round_half_up(double v) { return static_cast<long long>(std::floor(v + 0.5)); }

// A whole value still moves one step outward: 2.0 gives 3, -2.0 gives -3, 0.3 gives 1, and 0 stays
// 0.
long long round_beyond(double v) {
    if (v > 0) return static_cast<long long>(std::floor(v)) + 1;
    if (v < 0) return static_cast<long long>(std::ceil(v)) - 1;
    return 0;
}

namespace {

// The point p moved by both offsets, a and b.
PointF at(DevicePoint p, DevicePoint a, DevicePoint b) {
    return {static_cast<double>(p.x + a.x + b.x), static_cast<double>(p.y + a.y + b.y)};
}

double d(long long v) { return static_cast<double>(v); }

long long whole_width(double width) { return static_cast<long long>(std::floor(width)); }

// The platform takes every line downwards, and a level one from right to left.
DevicePoint drawing_direction(DevicePoint dir) {
    // A direction pointing up, or level pointing right, is reversed: (3,-4) becomes (-3,4), and
    // (5,0) becomes (-5,0).
    if (dir.y < 0 || (dir.y == 0 && dir.x > 0)) return {-dir.x, -dir.y};
    return dir;
}

// The offsets of the two long sides from the centre line of a slanted line.
std::pair<DevicePoint, DevicePoint> side_offsets(DevicePoint dir, double width) {
    // Normalising first gives a line and its reverse the same offsets, so the rounding does not
    // depend on which way the line was drawn.
    dir = drawing_direction(dir);
    const double length = std::hypot(d(dir.x), d(dir.y));
    // The normal (-dy, dx) is scaled to half the width. For dir (3,4) and width 10 it is (-4,3),
    // which rounds to (-4,3) on one side and to (5,-4) on the other.
    const double nx = -d(dir.y) * (width / 2) / length;
    const double ny = d(dir.x) * (width / 2) / length;
    return {{round_half_up(nx), round_half_up(ny)}, {round_beyond(-nx), round_beyond(-ny)}};
}

// Level and upright lines are whole rectangles: `width` rows or columns from half the width
// before the line, lengthened by half the width at square ends.
std::vector<PointF> level_outline(DevicePoint from, DevicePoint to, DevicePoint dir, double width, SquareEnds square) {
    // For width 5, size is 5 and half is 2, so the rectangle covers the 5 rows or columns from 2
    // before the line.
    const long long size = whole_width(width);
    const long long half = size / 2;
    const bool level = dir.y == 0;
    long long lo = level ? from.x : from.y;
    long long hi = level ? to.x : to.y;
    bool grow_lo = square.start;
    bool grow_hi = square.end;
    // The ends are put in increasing order, with their caps, so the corners always run the same
    // way round. A zero-length piece heading backward is swapped as well, so each cap is applied
    // at the right end.
    if (lo > hi || (lo == hi && (level ? dir.x : dir.y) < 0)) {
        std::swap(lo, hi);
        std::swap(grow_lo, grow_hi);
    }
    if (grow_lo) lo -= half;
    if (grow_hi) hi += half;
    // If the caps add no length, the piece has no area.
    if (lo == hi) return {};
    const long long across = (level ? from.y : from.x) - half;
    if (level) return {{d(lo), d(across)}, {d(hi), d(across)}, {d(hi), d(across + size)}, {d(lo), d(across + size)}};
    return {{d(across), d(lo)}, {d(across), d(hi)}, {d(across + size), d(hi)}, {d(across + size), d(lo)}};
}

} // namespace

std::vector<PointF> segment_outline(DevicePoint from, DevicePoint to, DevicePoint dir, double width, SquareEnds square) {
    if (dir.x == 0 && dir.y == 0) return {};
    // A zero-length piece is still drawn when it has a square cap.
    if (from == to && !square.start && !square.end) return {};
    if (dir.x == 0 || dir.y == 0) return level_outline(from, to, dir, width, square);
    // Swapping the ends also swaps their caps, so each cap stays at its own point.
    if (!(drawing_direction(dir) == dir)) {
        std::swap(from, to);
        std::swap(square.start, square.end);
        dir = drawing_direction(dir);
    }
    const auto [left, right] = side_offsets(dir, width);
    DevicePoint start{0, 0};
    DevicePoint end{0, 0};
    const double length = std::hypot(d(dir.x), d(dir.y));
    const double ex = d(dir.x) * (width / 2) / length;
    const double ey = d(dir.y) * (width / 2) / length;
    if (square.start) start = {round_half_up(-ex), round_half_up(-ey)};
    if (square.end) end = {round_beyond(ex), round_beyond(ey)};
    // The corners go around the piece: the left side at from, the left side at to, then the right
    // side at to and at from.
    return {at(from, left, start), at(to, left, end), at(to, right, end), at(from, right, start)};
}

std::pair<PointF, PointF> side_points(DevicePoint p, DevicePoint dir, double width) {
    // Level and upright directions use the same size and half as level_outline, so these corners
    // land on that rectangle's end edge.
    if (dir.x == 0 || dir.y == 0) {
        const long long size = whole_width(width);
        const long long half = size / 2;
        if (dir.y == 0) return {{d(p.x), d(p.y - half)}, {d(p.x), d(p.y - half + size)}};
        return {{d(p.x - half), d(p.y)}, {d(p.x - half + size), d(p.y)}};
    }
    const auto [left, right] = side_offsets(dir, width);
    return {at(p, left, {0, 0}), at(p, right, {0, 0})};
}

} // namespace layer::gdi
