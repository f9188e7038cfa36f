#include "pen_shape.h"

#include "gdi/transform.h"

#include <algorithm>
#include <cmath>

namespace layer::gdi {

namespace {

bool geometric(const Pen& pen) { return !pen.extended || (pen.style & PS_TYPE_MASK) == PS_GEOMETRIC; }

} // namespace

PenShape pen_shape(const Pen& pen, const XFORM& xform) {
    PenShape shape;
    // The platform carries the origin and the point one width along the x axis to whole device
    // pixels and takes the whole part of the distance between them.
    const int reach = static_cast<int>(std::min<DWORD>(pen.width, 0x7FFFFFFF));
    const POINT origin = to_device(xform, 0, 0);
    const POINT across = to_device(xform, reach, 0);
    const double step = std::hypot(static_cast<double>(across.x) - origin.x, static_cast<double>(across.y) - origin.y);
    shape.width = geometric(pen) ? std::floor(step) : 1.0;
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
