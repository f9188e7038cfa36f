/*
 * Turns a Brush and a DC's state into device values for painting, a row at a time. The constructor
 * resolves the brush once into a solid, hatch or tile form, converting its colours for the target
 * surface. row then fills any span from that form, aligned to the DC's brush origin, and
 * foreground reports whether a pixel lies on a hatch line. A style, hatch index or pattern that
 * cannot be used leaves the kind as none, which row paints like a solid.
 */
#include "brush_pattern.h"

#include "color.h"
#include "handle_table.h"

#include <algorithm>

namespace layer::gdi {

namespace {

constexpr std::uint8_t hatch_table[6][8] = {
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}, // HS_HORIZONTAL
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08}, // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // HS_BDIAGONAL
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08}, // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // HS_DIAGCROSS
};

// Fills out[0, count) with the period repeated from its start.
void repeat(const std::uint32_t* period, int length, int count, std::uint32_t* out) {
    // For example, an 8-value period and a count of 20 copies 8 values, then doubles to 16, then
    // adds the last 4.
    const int head = std::min(count, length);
    std::copy_n(period, head, out);
    for (int done = head; done < count;) {
        // Doubling: copies of what is written so far, which is whole periods.
        const int chunk = std::min(done, count - done);
        std::copy_n(out, chunk, out + done);
        done += chunk;
    }
}

int wrap(int v, int n) {
    // Always returns a value in [0, n); for example, wrap(-3, 8) is 5.
    const int m = v % n;
    return m < 0 ? m + n : m;
}

const std::vector<PALETTEENTRY>& dc_palette(const DeviceContext& dc) {
    if (const Palette* p = find<Palette>(dc.palette)) return p->entries;
    return default_palette_entries();
}

} // namespace

// Hatch indices past the table give null, and the constructor then leaves the brush unpainted.
const std::uint8_t* hatch_rows(ULONG_PTR hatch) { return hatch < 6 ? hatch_table[hatch] : nullptr; }

BrushPaint::BrushPaint(const Brush& brush, const DeviceContext& dc, const PixelView& target) {
    // Only a palette index reads the DC's palette: the others skip looking it up.
    static const std::vector<PALETTEENTRY> no_palette;
    // Colours are turned into device values for the target surface.
    auto device = [&](COLORREF c) { return device_value_of(c, target, (c & 0x01000000u) ? dc_palette(dc) : no_palette); };
    origin_ = dc.brush_origin;
    switch (brush.style) {
    case BS_SOLID:
        kind_ = Kind::solid;
        solid_ = device(brush.color);
        break;
    case BS_HATCHED:
        hatch_ = hatch_rows(brush.hatch);
        // An unknown hatch style keeps the kind as none.
        if (!hatch_) break;
        kind_ = Kind::hatch;
        solid_ = device(brush.color);
        background_ = device(dc.bk_color);
        break;
    case BS_PATTERN:
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT:
        if (!brush.pattern || brush.pattern->width <= 0 || brush.pattern->height <= 0) break;
        kind_ = Kind::tiles;
        tile_width_ = brush.pattern->width;
        tile_height_ = brush.pattern->height;
        tile_.reserve(brush.pattern->pixels.size());
        if (brush.pattern->monochrome) {
            // Clear bits take the text colour, set bits the background colour.
            const std::uint32_t fore = device(dc.text_color), back = device(dc.bk_color);
            for (std::uint32_t bit : brush.pattern->pixels) tile_.push_back(bit ? back : fore);
        } else {
            // Colour patterns are stored as RGB and converted to the target's device values once,
            // here.
            for (std::uint32_t rgb : brush.pattern->pixels) tile_.push_back(target.from_rgb(rgb));
        }
        break;
    default:
        break;
    }
}

bool BrushPaint::foreground(int x, int y) const {
    if (kind_ != Kind::hatch) return true;
    // The tile row is chosen by y relative to the brush origin, and bit 7 is column 0. For
    // example, x two past the origin reads bit 5.
    const std::uint8_t bits = hatch_[wrap(y - origin_.y, 8)];
    return (bits >> (7 - wrap(x - origin_.x, 8))) & 1u;
}

void BrushPaint::row(int x, int y, int count, std::uint32_t* out) const {
    switch (kind_) {
    case Kind::none:
    case Kind::solid:
        std::fill_n(out, count, solid_);
        return;
    case Kind::hatch: {
        // One period of the row, then copied along.
        const std::uint8_t bits = hatch_[wrap(y - origin_.y, 8)];
        const int column = wrap(x - origin_.x, 8);
        std::uint32_t period[8];
        // The period starts at the span's own column, so copying it along keeps every pixel
        // aligned to the origin.
        for (int i = 0; i < 8; ++i) period[i] = ((bits >> (7 - ((column + i) & 7))) & 1u) ? solid_ : background_;
        repeat(period, 8, count, out);
        return;
    }
    case Kind::tiles: {
        const std::uint32_t* tile_row =
            tile_.data() + static_cast<std::size_t>(wrap(y - origin_.y, tile_height_)) * static_cast<std::size_t>(tile_width_);
        const int column = wrap(x - origin_.x, tile_width_);
        // The row from the starting column to the tile's end, then whole tile rows.
        const int head = std::min(count, tile_width_ - column);
        std::copy_n(tile_row + column, head, out);
        for (int done = head; done < count; done += tile_width_)
            std::copy_n(tile_row, std::min(tile_width_, count - done), out + done);
        return;
    }
    }
}

} // namespace layer::gdi
