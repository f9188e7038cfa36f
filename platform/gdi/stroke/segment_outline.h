// The body of one straight piece of a wide stroke: a quadrilateral on whole device coordinates,
// lengthened by half the width at the ends that have square caps.
#pragma once

#include "gdi/transform.h"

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

// The corners of the piece from `from` to `to` for a pen `width` device pixels wide, in order
// around it: two at one end, then two at the other. Empty for a piece of no length.
std::vector<PointF> segment_outline(DevicePoint from, DevicePoint to, double width, SquareEnds square);

// The square ends of a dash of no length on a point of a line running along `direction`: the
// outline of a piece from the point to itself.
std::vector<PointF> square_dot_outline(DevicePoint at, DevicePoint direction, double width);

// The offsets of the two long sides from the centre line, as the platform rounds them; the
// piece is taken in its drawing order (top to bottom, right to left on a row). `left` is on the
// side of (-dy, dx).
struct SideOffsets {
    DevicePoint left;
    DevicePoint right;
};
SideOffsets side_offsets(DevicePoint from, DevicePoint to, double width);

// Rounding of offsets from a centre line: to the nearest (halves up) on one side, and to the next
// whole number strictly beyond on the other, so a whole offset still moves one further out.
long long round_half_up(double v);
long long round_beyond(double v);

} // namespace layer::gdi
