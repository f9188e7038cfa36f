// World transforms: composition, inversion and the rounding from logical to device coordinates.
#pragma once

#include "win32.h"

#include <limits>

namespace layer::gdi {

constexpr XFORM identity_xform{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

bool is_identity(const XFORM& x);
// The transform that applies `first` and then `then`.
XFORM combine(const XFORM& first, const XFORM& then);
// False for a transform that cannot be inverted (the platform refuses those).
bool invert(const XFORM& x, XFORM& inverse);
bool invertible(const XFORM& x);

struct PointF {
    double x;
    double y;
};
// Inline, with round_coordinate: every point and every glyph drawn goes through them.
inline PointF apply(const XFORM& x, double px, double py) {
    return {px * x.eM11 + py * x.eM21 + x.eDx, px * x.eM12 + py * x.eM22 + x.eDy};
}
// Rounds half up, as the platform rounds transformed coordinates, clamped to the int range.
inline int round_coordinate(double v) {
    const double t = v + 0.5;
    if (t >= 2147483648.0) return std::numeric_limits<int>::max();
    if (!(t > -2147483648.0)) return std::numeric_limits<int>::min(); // NaN too
    // Truncation, one step down for negative fractions: the floor, without a library call.
    const int i = static_cast<int>(t);
    return i > t ? i - 1 : i;
}
POINT to_device(const XFORM& x, int px, int py);

} // namespace layer::gdi
