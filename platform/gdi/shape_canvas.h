// What one line or shape call needs of its device context: the locked surface, the area it may
// draw in (surface and clip region), and painting through the DC's ROP2 mix. Everything is in
// device coordinates; callers hold the GDI lock for the life of the canvas.
#pragma once

#include "brush_pattern.h"
#include "objects.h"
#include "region_set.h"
#include "surface_lock.h"

#include <cstdint>
#include <vector>

namespace layer::gdi {

// The pixels [x0, x1) of device row y.
struct Span {
    int y;
    int x0;
    int x1;
};

// The pixels of a set of spans, overlaps counted once.
RegionSet region_from_spans(const std::vector<Span>& spans);

class ShapeCanvas {
public:
    explicit ShapeCanvas(DeviceContext& dc);
    ~ShapeCanvas();
    ShapeCanvas(const ShapeCanvas&) = delete;
    ShapeCanvas& operator=(const ShapeCanvas&) = delete;

    bool valid() const { return surface_.valid(); }
    DeviceContext& dc() const { return dc_; }
    const PixelView& view() const { return surface_.view(); }
    // The device value a COLORREF paints as on this surface (palette forms resolved by the DC).
    std::uint32_t device_value(COLORREF color) const;
    // Whether the DC may draw the device pixel: on the surface and inside the clip region.
    bool drawable(int x, int y) const;

    // Mixes one device value into one pixel by the ROP2 mode; a pixel it may not draw is left.
    void mix_pixel(int x, int y, std::uint32_t value);
    // Paints an area with a brush through the ROP2 mode, clipped. Hatch gaps take the background
    // colour in OPAQUE mode and are left alone in TRANSPARENT mode, whatever the mix; a null brush
    // paints nothing.
    void fill(const RegionSet& area, const Brush& brush);
    void fill(const std::vector<Span>& spans, const Brush& brush) { fill(region_from_spans(spans), brush); }
    // Paints an area in one colour through the ROP2 mode, clipped.
    void fill_color(const RegionSet& area, COLORREF color);

private:
    // Mixes the pixels of the area that lie on the brush's hatch lines, leaving the gaps.
    void mix_hatch_lines(const RegionSet& area, const BrushPaint& paint);

    DeviceContext& dc_;
    SurfaceLock surface_;
    std::uint8_t code_;
};

// A brush that paints what a pen paints: its colour, or the hatch or pattern a geometric pen was
// made with.
void pen_as_brush(const Pen& pen, Brush& out);

} // namespace layer::gdi
