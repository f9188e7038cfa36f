#include "pen_shape.h"

#include <cmath>

namespace layer::gdi {

namespace {

bool geometric(const Pen& pen) { return !pen.extended || (pen.style & PS_TYPE_MASK) == PS_GEOMETRIC; }

} // namespace

PenShape pen_shape(const Pen& pen, const XFORM& xform) {
    PenShape shape;
    // The platform carries the width along the x axis to whole device pixels and takes the
    // whole part of that step's length.
    const double step_x = std::floor(pen.width * static_cast<double>(xform.eM11) + 0.5);
    const double step_y = std::floor(pen.width * static_cast<double>(xform.eM12) + 0.5);
    shape.width = geometric(pen) ? std::floor(std::hypot(step_x, step_y)) : 1.0;
    if (pen.extended) {
        const DWORD end = pen.style & PS_ENDCAP_MASK;
        shape.end = end == PS_ENDCAP_SQUARE ? PenEnd::square : end == PS_ENDCAP_FLAT ? PenEnd::flat : PenEnd::round;
        const DWORD join = pen.style & PS_JOIN_MASK;
        shape.join = join == PS_JOIN_BEVEL ? PenJoin::bevel : join == PS_JOIN_MITER ? PenJoin::miter : PenJoin::round;
    }
    shape.kind = pen.style & PS_STYLE_MASK;
    // User dash lengths count in device pixels, whatever the transform.
    shape.dashes.assign(pen.dashes.begin(), pen.dashes.end());
    return shape;
}

} // namespace layer::gdi
