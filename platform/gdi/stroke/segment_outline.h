// The body of one straight piece of a wide stroke: a quadrilateral on whole device coordinates,
// lengthened by half the width at the ends that have square caps.
#pragma once

#include "gdi/transform.h"

#include <utility>
#include <vector>

namespace layer::gdi {

struct DevicePoint {
    long long x;
    long long y;
    bool operator==(const DevicePoint&) const = default;
};

// Which ends of a piece are lengthened (square caps); the others end flat at their point.
struct SquareEnds {
    bool start = false;
    bool end = false;
};

// The corners of the piece from `from` to `to` of a line running along `direction`, for a pen
// `width` device pixels wide, in order around it: two at one end, then two at the other. A dash
// cut from a longer line keeps that line's direction, which decides how its sides round. Empty
// when the piece has no length and no square ends.
std::vector<PointF> segment_outline(DevicePoint from, DevicePoint to, DevicePoint direction, double width, SquareEnds square);
inline std::vector<PointF> segment_outline(DevicePoint from, DevicePoint to, double width, SquareEnds square) {
    return segment_outline(from, to, {to.x - from.x, to.y - from.y}, width, square);
}

// The two corners a piece running along `direction` has on its point `at` (flat there).
std::pair<PointF, PointF> side_points(DevicePoint at, DevicePoint direction, double width);

// Rounding of offsets from a centre line: to the nearest (halves up) on one side, and to the next
// whole number strictly beyond on the other, so a whole offset still moves one further out.
long long round_half_up(double v);
long long round_beyond(double v);

} // namespace layer::gdi
