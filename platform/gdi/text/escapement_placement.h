// Where the glyphs of text turned by its escapement (without a world transform) land on the
// device, in whole pixels from the reference point. Measured against the platform at every
// 5 degrees: the alignment's step down from the baseline is floored after a 16.16 fixed-point
// rounding; the alignment's step along the baseline and each glyph's distance along it are
// truncated toward zero, separately, from the exact products (so 14 * sin 30 degrees, a hair
// under 7, gives 6).
#pragma once

#include "win32.h"

namespace layer::gdi {

class EscapementPlacement {
public:
    explicit EscapementPlacement(LONG escapement);

    // The first glyph's origin: `drop` logical units down from the baseline (negative: up) and
    // `shift` along it.
    POINT start(POINT reference, int drop, int shift) const;
    // A glyph `distance` logical units along the baseline from the start.
    POINT along(POINT start, int distance) const;

private:
    double sin_;
    double cos_;
};

} // namespace layer::gdi
