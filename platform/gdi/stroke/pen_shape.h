// What a wide pen draws with, read from the pen record and the world transform: its width in
// device pixels, its ends, its joins and its dash lengths.
#pragma once

#include "gdi/objects.h"

#include <vector>

namespace layer::gdi {

enum class PenEnd { round, square, flat };
enum class PenJoin { round, bevel, miter };

struct PenShape {
    double width = 0;           // whole device pixels
    PenEnd end = PenEnd::round;
    PenJoin join = PenJoin::round;
    DWORD kind = PS_SOLID;      // PS_SOLID, PS_DASH, ... PS_USERSTYLE
    std::vector<double> dashes; // PS_USERSTYLE lengths in device pixels, dash then gap
};

PenShape pen_shape(const Pen& pen, const XFORM& xform);

} // namespace layer::gdi
