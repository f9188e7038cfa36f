#include "escapement_placement.h"

#include <cmath>

namespace layer::gdi {

namespace {

// The platform's pixel of a distance: rounded to 1/65536 first, then floored.
LONG fixed_floor(double v) { return static_cast<LONG>(std::floor(std::round(v * 65536.0) / 65536.0)); }

LONG truncated(double v) { return static_cast<LONG>(std::trunc(v)); }

} // namespace

EscapementPlacement::EscapementPlacement(LONG escapement) {
    // Tenths of a degree, counter-clockwise; the product before the division, as the platform
    // computes it (sin 30 degrees comes out a hair under one half, which shows in the pixels).
    const double angle = static_cast<double>(escapement) * 3.14159265358979323846 / 1800.0;
    sin_ = std::sin(angle);
    cos_ = std::cos(angle);
}

POINT EscapementPlacement::start(POINT reference, int drop, int shift) const {
    // Down from the turned baseline is (sin, cos) on the device, y down.
    return {reference.x + fixed_floor(drop * sin_) + truncated(shift * cos_),
            reference.y + fixed_floor(drop * cos_) - truncated(shift * sin_)};
}

POINT EscapementPlacement::along(POINT start, int distance) const {
    return {start.x + truncated(distance * cos_), start.y - truncated(distance * sin_)};
}

} // namespace layer::gdi
