/*
 * Draws text pixels straight into a DC's locked surface: glyph coverage blended in a colour, and
 * solid rectangles and convex quadrilaterals. The constructor reduces the surface bounds, the
 * optional clip rectangle and the DC's clip region to a list of device rectangles. Each drawing
 * call then intersects its own box with every one of them. Colours become device values once per
 * call.
 */
#include "glyph_painter.h"

#include "gdi/color.h"
#include "gdi/dc_access.h"

#include <algorithm>
#include <cmath>

namespace layer::gdi {

namespace {

bool intersect(const RECT& a, const RECT& b, RECT& out) {
    out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return out.left < out.right && out.top < out.bottom;
}

std::uint32_t mix_channel(std::uint32_t under, std::uint32_t over, std::uint32_t alpha) {
    // Weighted average of two 0–255 channels by alpha/255, rounded by adding 127: under 0, over
    // 255 and alpha 128 give (32640 + 127) / 255 = 128.
    return (under * (255 - alpha) + over * alpha + 127) / 255;
}

std::uint32_t mix_rgb(std::uint32_t under, std::uint32_t over, std::uint8_t alpha) {
    return mix_channel((under >> 16) & 0xFF, (over >> 16) & 0xFF, alpha) << 16 |
           mix_channel((under >> 8) & 0xFF, (over >> 8) & 0xFF, alpha) << 8 | mix_channel(under & 0xFF, over & 0xFF, alpha);
}

} // namespace

GlyphPainter::GlyphPainter(DeviceContext& dc, const RECT* clip_rect) : dc_(dc), surface_(dc) {
    // An invalid surface, or a clip rectangle that misses it, leaves area_ empty, so every drawing
    // call does nothing.
    if (!surface_.valid()) return;
    RECT bounds = surface_.bounds();
    if (clip_rect) {
        RECT r;
        if (!intersect(bounds, *clip_rect, r)) return;
        bounds = r;
    }
    if (!dc.clip) {
        area_.push_back(bounds);
        return;
    }
    // Each clip region rectangle is cut to the bounds, and those falling wholly outside are
    // dropped.
    for (const RECT& c : dc.clip->rects()) {
        RECT r;
        if (intersect(c, bounds, r)) area_.push_back(r);
    }
}

std::uint32_t GlyphPainter::value(COLORREF color) const {
    static const std::vector<PALETTEENTRY> no_palette;
    // The Win32 COLORREF flag 0x01000000 marks a palette-relative colour, the only case that needs
    // the DC's palette entries.
    return device_value_of(color, surface_.view(), (color & 0x01000000u) ? dc_palette_entries(dc_) : no_palette);
}

void GlyphPainter::glyph(const GlyphImage& image, int x, int y, COLORREF color) {
    if (image.coverage.empty() || area_.empty()) return;
    const PixelView& v = surface_.view();
    // Coverage rows start top pixels above the origin: left 1, top 10, width 6 and rows 12 drawn
    // at (100, 50) give x 101 to 107 and y 40 to 52, ends exclusive.
    const RECT box{x + image.left, y - image.top, x + image.left + image.width, y - image.top + image.rows};
    const std::uint32_t solid = value(color);
    const std::uint32_t rgb = v.to_rgb(solid);
    bool touched = false;
    for (const RECT& a : area_) {
        RECT r;
        if (!intersect(a, box, r)) continue;
        touched = true;
        for (int py = r.top; py < r.bottom; ++py) {
            const std::uint8_t* row = image.coverage.data() + static_cast<std::size_t>(py - box.top) * static_cast<std::size_t>(image.width);
            if (v.layout == PixelLayout::xrgb32) {
                // The common surface, its pixels in place: mixing reads only the colour bytes
                // and leaves the spare byte 0, as the general path does.
                std::uint32_t* out = v.row32(py);
                for (int px = r.left; px < r.right; ++px) {
                    const std::uint8_t c = row[px - box.left];
                    // Full coverage writes the solid device value directly; zero leaves the pixel
                    // alone.
                    if (c == 255) out[px] = solid;
                    else if (c != 0) out[px] = mix_rgb(out[px], rgb, c);
                }
                continue;
            }
            for (int px = r.left; px < r.right; ++px) {
                const std::uint8_t c = row[px - box.left];
                if (c == 0) continue;
                if (c == 255) {
                    v.set(px, py, solid);
                } else {
                    // Other layouts convert the pixel to RGB, mix, and convert back through the
                    // view.
                    v.set(px, py, v.from_rgb(mix_rgb(v.to_rgb(v.get(px, py)), rgb, c)));
                }
            }
        }
    }
    if (touched) surface_.mark_modified();
}

void GlyphPainter::rect(const RECT& target, COLORREF color) {
    const PixelView& v = surface_.view();
    const std::uint32_t solid = value(color);
    for (const RECT& a : area_) {
        RECT r;
        if (!intersect(a, target, r)) continue;
        for (int py = r.top; py < r.bottom; ++py) {
            if (v.layout == PixelLayout::xrgb32) std::fill(v.row32(py) + r.left, v.row32(py) + r.right, solid);
            else
                for (int px = r.left; px < r.right; ++px) v.set(px, py, solid);
        }
        surface_.mark_modified();
    }
}

void GlyphPainter::quad(const PointF (&corners)[4], COLORREF color) {
    double min_x = corners[0].x, max_x = min_x, min_y = corners[0].y, max_y = min_y;
    for (const PointF& p : corners) {
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y);
        max_y = std::max(max_y, p.y);
    }
    // The right and bottom ends lie one past the ceilings, so every pixel whose centre might be
    // inside is tested; the centre test below decides.
    const RECT box{static_cast<LONG>(std::floor(min_x)), static_cast<LONG>(std::floor(min_y)),
                   static_cast<LONG>(std::ceil(max_x)) + 1, static_cast<LONG>(std::ceil(max_y)) + 1};
    // The sign of the quadrilateral's turning, so that "inside" means left of every edge or
    // right of every edge.
    double area = 0;
    for (int i = 0; i < 4; ++i) {
        const PointF& a = corners[i];
        const PointF& b = corners[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
    }
    const double sign = area < 0 ? -1 : 1;
    const PixelView& v = surface_.view();
    const std::uint32_t solid = value(color);
    for (const RECT& a : area_) {
        RECT r;
        if (!intersect(a, box, r)) continue;
        for (int py = r.top; py < r.bottom; ++py)
            for (int px = r.left; px < r.right; ++px) {
                const double cx = px + 0.5, cy = py + 0.5;
                bool inside = true;
                for (int i = 0; i < 4 && inside; ++i) {
                    const PointF& p = corners[i];
                    const PointF& q = corners[(i + 1) % 4];
                    // The cross product of the edge and the pixel centre, times sign, is
                    // non-negative on the inner side, so pixels centred exactly on an edge are
                    // filled too.
                    inside = sign * ((q.x - p.x) * (cy - p.y) - (q.y - p.y) * (cx - p.x)) >= 0;
                }
                if (inside) v.set(px, py, solid);
            }
        surface_.mark_modified();
    }
}

} // namespace layer::gdi
