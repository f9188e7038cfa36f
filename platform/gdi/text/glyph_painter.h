// Puts text pixels on a DC's surface: glyph coverage in the text colour, and the areas behind
// text in the background colour. Text ignores the DC's ROP2 mode, as on the platform; it keeps
// to the clip region and, for ExtTextOutW's ETO_CLIPPED, to a rectangle too. Callers hold the
// GDI lock for the painter's life.
#pragma once

#include "realized_font.h"
#include "gdi/objects.h"
#include "gdi/surface_lock.h"
#include "gdi/transform.h"

#include <optional>
#include <vector>

namespace layer::gdi {

class GlyphPainter {
public:
    GlyphPainter(DeviceContext& dc, const RECT* clip_rect);
    GlyphPainter(const GlyphPainter&) = delete;
    GlyphPainter& operator=(const GlyphPainter&) = delete;

    bool valid() const { return surface_.valid(); }
    // Draws a glyph whose origin falls on device pixel (x, y).
    void glyph(const GlyphImage& image, int x, int y, COLORREF color);
    // Fills a device rectangle, clipped.
    void rect(const RECT& r, COLORREF color);
    // Fills the pixels whose centres lie inside a convex device quadrilateral, clipped.
    void quad(const PointF (&corners)[4], COLORREF color);

private:
    std::uint32_t value(COLORREF color) const;
    void blend(int x, int y, std::uint8_t coverage, COLORREF color);

    DeviceContext& dc_;
    SurfaceLock surface_;
    std::vector<RECT> area_; // what may be drawn: surface, clip region and clip rectangle
};

} // namespace layer::gdi
