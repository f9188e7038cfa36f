// Reading a pixel of an image: straight from its buffer where that gives exactly what GetPixel
// on its device context gives, through GetPixel everywhere else. The converter reads every pixel
// of a large window once, and the platform call costs many times the read itself.
#pragma once

#include <cstddef>

#include <pellux/image.h>
#include "platform_api.h"

namespace Pellux {

// Logical coordinates are the buffer's own: a surface, the identity world transform (the library
// keeps the DC's transform in xform) and no clip region (whose outside GetPixel may refuse).
inline bool reads_buffer_directly(const IMAGE& image) {
    const XFORM& m = image.xform;
    return image.buffer && !image.clip_selected && m.eM11 == 1.0f && m.eM12 == 0.0f && m.eM21 == 0.0f &&
           m.eM22 == 1.0f && m.eDx == 0.0f && m.eDy == 0.0f;
}

// What GetPixel gives for a pixel of the buffer: its colour without the spare top byte, and
// CLR_INVALID off the surface.
inline COLORREF buffer_pixel(const IMAGE& image, int x, int y) {
    if (static_cast<unsigned>(x) >= static_cast<unsigned>(image.width) ||
        static_cast<unsigned>(y) >= static_cast<unsigned>(image.height))
        return CLR_INVALID;
    return swap_red_blue(image.buffer[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x]) & 0xFFFFFFu;
}

// The colour of logical pixel (x, y) of image, whose device context is dc.
inline COLORREF target_pixel(const IMAGE& image, HDC dc, int x, int y) {
    if (reads_buffer_directly(image)) return buffer_pixel(image, x, y);
    return GetPixel(dc, x, y);
}

} // namespace Pellux
