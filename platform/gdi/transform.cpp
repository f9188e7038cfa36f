/*
 * Affine world transforms in row-vector form: a point (x, y) maps to (x*eM11 + y*eM21 + eDx,
 * x*eM12 + y*eM22 + eDy), as apply does.
 */
#include "transform.h"

#include <cmath>
#include <limits>

namespace layer::gdi {

bool is_identity(const XFORM& x) {
    return x.eM11 == 1.0f && x.eM12 == 0.0f && x.eM21 == 0.0f && x.eM22 == 1.0f && x.eDx == 0.0f && x.eDy == 0.0f;
}

// This is the row-vector product a×b: a's translation passes through b's linear part before b's
// own translation is added.
XFORM combine(const XFORM& a, const XFORM& b) {
    XFORM r;
    r.eM11 = a.eM11 * b.eM11 + a.eM12 * b.eM21;
    r.eM12 = a.eM11 * b.eM12 + a.eM12 * b.eM22;
    r.eM21 = a.eM21 * b.eM11 + a.eM22 * b.eM21;
    r.eM22 = a.eM21 * b.eM12 + a.eM22 * b.eM22;
    r.eDx = a.eDx * b.eM11 + a.eDy * b.eM21 + b.eDx;
    r.eDy = a.eDx * b.eM12 + a.eDy * b.eM22 + b.eDy;
    return r;
}

bool invertible(const XFORM& x) {
    // The determinant is computed in double, so the float products cannot overflow before the
    // test.
    const double det = static_cast<double>(x.eM11) * x.eM22 - static_cast<double>(x.eM12) * x.eM21;
    return det != 0.0 && std::isfinite(det);
}

bool invert(const XFORM& x, XFORM& inverse) {
    const double det = static_cast<double>(x.eM11) * x.eM22 - static_cast<double>(x.eM12) * x.eM21;
    if (det == 0.0 || !std::isfinite(det)) return false;
    inverse.eM11 = static_cast<FLOAT>(x.eM22 / det);
    inverse.eM12 = static_cast<FLOAT>(-x.eM12 / det);
    inverse.eM21 = static_cast<FLOAT>(-x.eM21 / det);
    inverse.eM22 = static_cast<FLOAT>(x.eM11 / det);
    // The inverse translation is -t times the inverted matrix: for x' = 2x + 10, inverse.eM11 is
    // 0.5 and eDx is -5.
    inverse.eDx = static_cast<FLOAT>((static_cast<double>(x.eM21) * x.eDy - static_cast<double>(x.eM22) * x.eDx) / det);
    inverse.eDy = static_cast<FLOAT>((static_cast<double>(x.eM12) * x.eDx - static_cast<double>(x.eM11) * x.eDy) / det);
    return true;
}

// Rounds half up on each axis: 2.5 becomes 3, and -2.5 becomes -2.
POINT to_device(const XFORM& x, int px, int py) {
    const PointF p = apply(x, px, py);
    return {round_coordinate(p.x), round_coordinate(p.y)};
}

} // namespace layer::gdi
