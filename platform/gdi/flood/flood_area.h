// The area a flood fill covers: the pixels 4-connected to a start pixel that either hold one
// value (surface mode) or do not hold it (border mode), within the surface and the clip region.
#pragma once

#include "gdi/region_set.h"
#include "gdi/pixel_view.h"

#include <cstdint>

namespace layer::gdi {

enum class FloodMode {
    border,  // spread over every pixel that differs from the value
    surface, // spread over every pixel that holds the value
};

// The device pixels of the area; empty when the start pixel itself is not part of it (or lies
// off the surface or outside the clip). Device values are compared in full, so a 32-bit pixel
// with a different top byte is a different value.
RegionSet flood_area(const PixelView& view, const RegionSet* clip, int x, int y, std::uint32_t value,
                     FloodMode mode);

} // namespace layer::gdi
