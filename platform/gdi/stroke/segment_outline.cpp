#include "segment_outline.h"

#include <cmath>
#include <utility>

namespace layer::gdi {

long long round_half_up(double v) { return static_cast<long long>(std::floor(v + 0.5)); }

long long round_beyond(double v) {
    if (v > 0) return static_cast<long long>(std::floor(v)) + 1;
    if (v < 0) return static_cast<long long>(std::ceil(v)) - 1;
    return 0;
}

namespace {

// The platform takes every piece downwards, and a level one from right to left.
bool drawn_reversed(DevicePoint from, DevicePoint to) { return to.y < from.y || (to.y == from.y && to.x > from.x); }

PointF at(DevicePoint p, DevicePoint a, DevicePoint b) {
    return {static_cast<double>(p.x + a.x + b.x), static_cast<double>(p.y + a.y + b.y)};
}

// Level and upright pieces are whole rectangles: `width` rows or columns from half the width
// before the line, lengthened by half the width at square ends.
std::vector<PointF> level_outline(DevicePoint from, DevicePoint to, DevicePoint dir, double width, SquareEnds square) {
    const long long size = static_cast<long long>(std::floor(width));
    const long long half = size / 2;
    const bool level = dir.y == 0;
    long long lo = level ? from.x : from.y;
    long long hi = level ? to.x : to.y;
    bool grow_lo = square.start;
    bool grow_hi = square.end;
    if (lo > hi || (lo == hi && (level ? dir.x : dir.y) < 0)) {
        std::swap(lo, hi);
        std::swap(grow_lo, grow_hi);
    }
    if (grow_lo) lo -= half;
    if (grow_hi) hi += half;
    const long long across = (level ? from.y : from.x) - half;
    const auto d = [](long long v) { return static_cast<double>(v); };
    if (level) return {{d(lo), d(across)}, {d(hi), d(across)}, {d(hi), d(across + size)}, {d(lo), d(across + size)}};
    return {{d(across), d(lo)}, {d(across), d(hi)}, {d(across + size), d(hi)}, {d(across + size), d(lo)}};
}

} // namespace

SideOffsets side_offsets(DevicePoint from, DevicePoint to, double width) {
    if (drawn_reversed(from, to)) std::swap(from, to);
    const double dx = static_cast<double>(to.x - from.x);
    const double dy = static_cast<double>(to.y - from.y);
    const double length = std::hypot(dx, dy);
    if (length == 0) return {};
    const double nx = -dy * (width / 2) / length;
    const double ny = dx * (width / 2) / length;
    return {{round_half_up(nx), round_half_up(ny)}, {round_beyond(-nx), round_beyond(-ny)}};
}

namespace {

// The outline of a piece from `from` to `to` drawn along `dir` (to - from, unless they coincide).
std::vector<PointF> outline_along(DevicePoint from, DevicePoint to, DevicePoint dir, double width, SquareEnds square) {
    if (dir.x == 0 || dir.y == 0) return level_outline(from, to, dir, width, square);
    if (drawn_reversed({0, 0}, dir)) {
        std::swap(from, to);
        std::swap(square.start, square.end);
        dir = {-dir.x, -dir.y};
    }
    const SideOffsets side = side_offsets({0, 0}, dir, width);
    DevicePoint start{0, 0};
    DevicePoint end{0, 0};
    const double dx = static_cast<double>(dir.x);
    const double dy = static_cast<double>(dir.y);
    const double length = std::hypot(dx, dy);
    const double ex = dx * (width / 2) / length;
    const double ey = dy * (width / 2) / length;
    if (square.start) start = {round_half_up(-ex), round_half_up(-ey)};
    if (square.end) end = {round_beyond(ex), round_beyond(ey)};
    return {at(from, side.left, start), at(to, side.left, end), at(to, side.right, end), at(from, side.right, start)};
}

} // namespace

std::vector<PointF> segment_outline(DevicePoint from, DevicePoint to, double width, SquareEnds square) {
    if (from == to) return {};
    return outline_along(from, to, {to.x - from.x, to.y - from.y}, width, square);
}

std::vector<PointF> square_dot_outline(DevicePoint at, DevicePoint direction, double width) {
    if (direction.x == 0 && direction.y == 0) direction = {1, 0};
    return outline_along(at, at, direction, width, {true, true});
}

} // namespace layer::gdi
