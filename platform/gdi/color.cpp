/*
 * Turns the COLORREF arguments callers pass into the values a surface stores, and supplies the
 * default colour tables and palette. resolve_color reduces a palette-index or colour-table-index
 * argument to plain RGB, and device_value_of builds on it: colour-table indices pass straight
 * through on indexed surfaces, and everything else is swapped to pixel order and handed to the
 * view. default_color_table and nearest_color_index work on pixel values (0x00RRGGBB), not
 * COLORREFs.
 */
#include "color.h"

namespace layer::gdi {

const std::vector<PALETTEENTRY>& default_palette_entries() {
    // The vector is allocated once and never freed, so the reference stays valid at any point of
    // the program's run.
    static const auto* entries = new std::vector<PALETTEENTRY>{
        {0x00, 0x00, 0x00, 0}, {0x80, 0x00, 0x00, 0}, {0x00, 0x80, 0x00, 0}, {0x80, 0x80, 0x00, 0},
        {0x00, 0x00, 0x80, 0}, {0x80, 0x00, 0x80, 0}, {0x00, 0x80, 0x80, 0}, {0xC0, 0xC0, 0xC0, 0},
        {0xC0, 0xDC, 0xC0, 0}, {0xA6, 0xCA, 0xF0, 0}, {0xFF, 0xFB, 0xF0, 0}, {0xA0, 0xA0, 0xA4, 0},
        {0x80, 0x80, 0x80, 0}, {0xFF, 0x00, 0x00, 0}, {0x00, 0xFF, 0x00, 0}, {0xFF, 0xFF, 0x00, 0},
        {0x00, 0x00, 0xFF, 0}, {0xFF, 0x00, 0xFF, 0}, {0x00, 0xFF, 0xFF, 0}, {0xFF, 0xFF, 0xFF, 0},
    };
    return *entries;
}

COLORREF resolve_color(COLORREF color, const std::vector<PALETTEENTRY>& palette) {
    // The palette-index flag wins over every other bit of the top byte; the index is 16 bits.
    if (color & 0x01000000u) {
        const std::size_t index = color & 0xFFFFu;
        // With an empty palette there is no entry 0 to fall back on, so the colour is black.
        if (palette.empty()) return 0;
        // Example: 0x01000003 with 20 entries gives entry 3; 0x01000030 (index 48) falls back to
        // entry 0.
        const PALETTEENTRY& e = palette[index < palette.size() ? index : 0];
        return RGB(e.peRed, e.peGreen, e.peBlue);
    }
    // A colour-table index: true-colour surfaces have no table, and it paints black.
    if ((color >> 16) == 0x10FFu) return 0;
    // Every other top byte, PALETTERGB included, leaves the colour as it is.
    return color & 0xFFFFFFu;
}

std::uint32_t device_value_of(COLORREF color, const PixelView& view, const std::vector<PALETTEENTRY>& palette) {
    const bool indexed = view.layout == PixelLayout::indexed1 || view.layout == PixelLayout::indexed4 ||
                         view.layout == PixelLayout::indexed8;
    if (indexed && !(color & 0x01000000u) && (color >> 16) == 0x10FFu) {
        const std::uint32_t index = color & 0xFFFFu;
        // Example: index 5 on a 16-entry surface paints value 5; index 20 paints 0.
        return static_cast<int>(index) < view.palette_size ? index : 0;
    }
    // resolve_color yields 0x00BBGGRR and from_rgb takes pixel order, hence the swap.
    return view.from_rgb(swap_red_blue(resolve_color(color, palette)));
}

std::vector<std::uint32_t> default_color_table(int bits_per_pixel) {
    auto pixel = [](const PALETTEENTRY& e) {
        return (std::uint32_t{e.peRed} << 16) | (std::uint32_t{e.peGreen} << 8) | e.peBlue;
    };
    const auto& pal = default_palette_entries();
    switch (bits_per_pixel) {
    case 1:
        return {0x000000u, 0xFFFFFFu};
    case 4: {
        // The first seven entries, then grey and silver swapped in, then the bright colours.
        std::vector<std::uint32_t> t;
        // Seven, then two, then seven gives the 16 entries of a 4-bit table.
        for (int i = 0; i < 7; ++i) t.push_back(pixel(pal[static_cast<std::size_t>(i)]));
        t.push_back(0x808080u);
        t.push_back(0xC0C0C0u);
        for (int i = 13; i < 20; ++i) t.push_back(pixel(pal[static_cast<std::size_t>(i)]));
        return t;
    }
    case 8: {
        std::vector<std::uint32_t> t(256);
        for (std::uint32_t i = 0; i < 256; ++i)
            t[i] = ((i & 7u) << 21) | (((i >> 3) & 7u) << 13) | (((i >> 6) & 3u) << 6);
        // The first ten and last ten generated entries are then replaced by the palette's 20
        // entries.
        for (std::size_t i = 0; i < 10; ++i) {
            t[i] = pixel(pal[i]);
            t[246 + i] = pixel(pal[10 + i]);
        }
        return t;
    }
    default:
        // Any other depth has no table, and the result is empty.
        return {};
    }
}

int nearest_color_index(const std::uint32_t* table, int count, std::uint32_t pixel) {
    int best = 0;
    // -1 marks "nothing measured yet"; with count 0 the loop never runs and index 0 is returned.
    long best_distance = -1;
    const long r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    for (int i = 0; i < count; ++i) {
        const long dr = r - static_cast<long>((table[i] >> 16) & 0xFF);
        const long dg = g - static_cast<long>((table[i] >> 8) & 0xFF);
        const long db = b - static_cast<long>(table[i] & 0xFF);
        const long d = dr * dr + dg * dg + db * db;
        // Strict less-than keeps the earlier entry on ties.
        if (best_distance < 0 || d < best_distance) {
            best = i;
            best_distance = d;
            // A distance of 0 cannot be beaten, so the scan stops early.
            if (d == 0) break;
        }
    }
    return best;
}

} // namespace layer::gdi
