// Colour values: COLORREF arguments (0x00BBGGRR, palette forms) and pixel values (0x00RRGGBB).
#pragma once

#include "pixel_view.h"
#include "win32.h"

#include <cstdint>
#include <vector>

namespace layer::gdi {

// Exchanges red and blue: COLORREF to pixel value and back; the top byte is dropped.
constexpr std::uint32_t swap_red_blue(std::uint32_t v) {
    return ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
}

// The 20 entries of the default logical palette.
const std::vector<PALETTEENTRY>& default_palette_entries();

// A COLORREF argument as plain RGB (0x00BBGGRR), as the platform resolves it on true-colour
// surfaces: with the PALETTEINDEX bit set (whatever else the top byte holds) the entry of the
// given palette at the low 16 bits (entry 0 past its end); DIBINDEX values (0x10FF in the top
// 16 bits) black, having no colour table to index; any other value its low 24 bits.
COLORREF resolve_color(COLORREF color, const std::vector<PALETTEENTRY>& palette);

// The device value a COLORREF argument paints as on a surface: on surfaces with a colour table a
// DIBINDEX value is the index itself (0 past the table's end); everything else goes by its
// resolved colour.
std::uint32_t device_value_of(COLORREF color, const PixelView& view, const std::vector<PALETTEENTRY>& palette);

// The colour table the platform reports for a bitmap of 1, 4 or 8 bits per pixel that has none
// of its own: black and white, the 16 standard colours, or the 256-colour default table.
// Entries are pixel values (0x00RRGGBB).
std::vector<std::uint32_t> default_color_table(int bits_per_pixel);

// The index of the entry closest to a pixel value (squared distance; the first on ties).
int nearest_color_index(const std::uint32_t* table, int count, std::uint32_t pixel);

} // namespace layer::gdi
