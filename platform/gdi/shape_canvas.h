// What one line or shape call needs of its device context: the locked surface, the area it may
// draw in (surface and clip region), and painting through the DC's ROP2 mix. Everything is in
// device coordinates; callers hold the GDI lock for the life of the canvas.
#pragma once

#include "brush_pattern.h"
#include "objects.h"
#include "region_set.h"
#include "span_set.h"
#include "rop.h"
#include "surface_lock.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace layer::gdi {

struct SegmentWalk;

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
    // Inline: thin lines call it for every pixel.
    void mix_pixel(int x, int y, std::uint32_t value) {
        const PixelView& v = view();
        if (static_cast<unsigned>(x) >= static_cast<unsigned>(v.width) ||
            static_cast<unsigned>(y) >= static_cast<unsigned>(v.height))
            return;
        if (dc_.clip && !dc_.clip->contains(x, y)) return;
        if (value != mix_value_) {
            mix_value_ = value;
            mix_ = value_mix(code_, value);
        }
        if (v.layout == PixelLayout::xrgb32) {
            std::uint32_t& pixel = v.row32(y)[x];
            pixel = mix_(pixel);
        } else {
            v.set(x, y, mix_(v.get(x, y)));
        }
        surface_.mark_modified();
    }
    // Mixing one colour into 32-bit pixels that the caller keeps inside the clip region's box,
    // without a test per pixel.
    class DirectPixels {
    public:
        DirectPixels(const PixelView& view, ValueMix mix) : top_(view.top), stride_(view.stride), mix_(mix) {}
        void operator()(int x, int y) const {
            std::uint32_t& pixel = reinterpret_cast<std::uint32_t*>(top_ + stride_ * y)[x];
            pixel = mix_(pixel);
        }
        // Whether the mix ignores the destination: store() then does what operator() does
        // without reading the pixel first.
        bool stores() const { return mix_.stores(); }
        void store(int x, int y) const { reinterpret_cast<std::uint32_t*>(top_ + stride_ * y)[x] = mix_.flip; }
        // Stores along a walk planned inside the drawable pixels: a pointer steps along the major
        // axis and one row or column across where the walk moves, no address worked out afresh.
        void store_walk(const SegmentWalk& w) const;
        // The pixels [x0, x1) of row y, a plain fill when the mix ignores the destination.
        void row(int y, int x0, int x1) const {
            std::uint32_t* pixels = reinterpret_cast<std::uint32_t*>(top_ + stride_ * y);
            if (mix_.stores()) {
                std::fill(pixels + x0, pixels + x1, mix_.flip);
                return;
            }
            for (int x = x0; x < x1; ++x) pixels[x] = mix_(pixels[x]);
        }
        // The pixels [y0, y1) of column x.
        void column(int x, int y0, int y1) const {
            std::uint8_t* at = top_ + stride_ * y0;
            for (int y = y0; y < y1; ++y, at += stride_) {
                std::uint32_t& pixel = reinterpret_cast<std::uint32_t*>(at)[x];
                pixel = mix_(pixel);
            }
        }

    private:
        std::uint8_t* top_;
        std::ptrdiff_t stride_;
        ValueMix mix_;
    };
    // Direct mixing of `value` when the surface holds 32-bit pixels and the clip region, if any,
    // is a single rectangle; false otherwise (mix_pixel then). Marks the surface modified.
    bool direct_pixels(std::uint32_t value, std::optional<DirectPixels>& out);

    // Paints an area with a brush through the ROP2 mode, clipped. Hatch gaps take the background
    // colour in OPAQUE mode and are left alone in TRANSPARENT mode, whatever the mix; a null brush
    // paints nothing.
    void fill(const RegionSet& area, const Brush& brush);
    // The same for spans, overlaps painted once.
    void fill(const std::vector<Span>& spans, const Brush& brush);
    // Paints an area in one colour through the ROP2 mode, clipped.
    void fill_color(const RegionSet& area, COLORREF color);

private:
    DeviceContext& dc_;
    SurfaceLock surface_;
    std::uint8_t code_;
    // The mix of the last value mix_pixel was given.
    std::uint32_t mix_value_ = 0;
    ValueMix mix_;
};

// A brush that paints what a pen paints: its colour, or the hatch or pattern a geometric pen was
// made with.
void pen_as_brush(const Pen& pen, Brush& out);

} // namespace layer::gdi
