/*
 * Paints shapes on a device context's surface under its ROP2 mix, which is converted once to a
 * ternary code at construction. Area fills go through a BrushPaint and an AreaPainter row by row,
 * cut to the surface and to the DC's clip region. Solid thin lines can instead use DirectPixels,
 * which writes 32-bit pixels straight into memory when the layout and the clip allow it. The fills
 * and direct_pixels mark the surface modified.
 */
#include "shape_canvas.h"

#include "lines/segment_walk.h"

#include "area_paint.h"
#include "block_transfer.h"
#include "dc_access.h"
#include "color.h"
#include "rop.h"

#include <algorithm>

namespace layer::gdi {

RegionSet region_from_spans(const std::vector<Span>& spans) {
    std::vector<pixman_box32_t> boxes;
    boxes.reserve(spans.size());
    // Empty spans are dropped and each other span becomes a one-row box. set_boxes unites any
    // overlap, so a repeated pixel counts once.
    for (const Span& s : spans)
        if (s.x1 > s.x0) boxes.push_back({s.x0, s.y, s.x1, s.y + 1});
    RegionSet result;
    result.set_boxes(boxes);
    return result;
}

namespace {

// How many rows the brush's paint takes to repeat; 0 when it is one colour.
int paint_rows(const Brush& brush) {
    // Hatches repeat every 8 rows; a pattern brush without pixels counts as one colour.
    if (brush.style == BS_HATCHED) return 8;
    if (brush.style == BS_PATTERN || brush.style == BS_DIBPATTERN || brush.style == BS_DIBPATTERNPT)
        return brush.pattern ? brush.pattern->height : 0;
    return 0;
}

bool inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

} // namespace

ShapeCanvas::ShapeCanvas(DeviceContext& dc)
    : dc_(dc), surface_(dc), code_(rop3_from_rop2(dc.rop2)), mix_(value_mix(code_, 0)) {}

ShapeCanvas::~ShapeCanvas() = default;

std::uint32_t ShapeCanvas::device_value(COLORREF color) const {
    // Only a palette index reads the DC's palette: the others skip looking it up.
    static const std::vector<PALETTEENTRY> no_palette;
    return device_value_of(color, view(), (color & 0x01000000u) ? dc_palette_entries(dc_) : no_palette);
}

bool ShapeCanvas::drawable(int x, int y) const {
    const PixelView& v = view();
    if (x < 0 || y < 0 || x >= v.width || y >= v.height) return false;
    return !dc_.clip || dc_.clip->contains(x, y);
}

void ShapeCanvas::DirectPixels::store_walk(const SegmentWalk& w) const {
    if (w.first > w.last) return;
    const std::int64_t major = w.major0 + w.major_sign * w.first, minor = w.minor0 + w.q;
    const auto x = static_cast<int>(w.x_major ? major : minor), y = static_cast<int>(w.x_major ? minor : major);
    std::uint8_t* at = top_ + stride_ * y + 4 * static_cast<std::ptrdiff_t>(x);
    // A step along the major axis moves by one pixel (4 bytes) or one row (stride), signed by the
    // major direction. The minor correction adds or subtracts across, its sign taken from which
    // way r leaves its range.
    const std::ptrdiff_t along = w.x_major ? 4 * w.major_sign : stride_ * w.major_sign;
    const std::ptrdiff_t across = w.x_major ? stride_ : 4;
    std::int64_t r = w.r;
    // Only plain-store mixes call this, so each pixel simply gets flip. The loop breaks before
    // stepping, so the pointer never moves past the last pixel.
    for (std::int64_t i = w.first;; ++i) {
        *reinterpret_cast<std::uint32_t*>(at) = mix_.flip;
        if (i == w.last) break;
        // As walk_segment steps: the minor coordinate moves by one where r leaves [0, period).
        at += along;
        r -= w.advance;
        if (r < 0) {
            r += w.period;
            at += across;
        } else if (r >= w.period) {
            r -= w.period;
            at -= across;
        }
    }
}

bool ShapeCanvas::direct_pixels(std::uint32_t value, std::optional<DirectPixels>& out) {
    // Other layouts and complex clips are refused, and out then stays empty. With at most one clip
    // rectangle, the drawable box built from the clip extent is exactly the clip, so the writes
    // stay inside it.
    if (view().layout != PixelLayout::xrgb32 || (dc_.clip && dc_.clip->complexity() == COMPLEXREGION)) return false;
    out.emplace(view(), value_mix(code_, value));
    // The surface is marked here, before any pixel is written, because store_walk writes through a
    // raw pointer and marks nothing itself.
    surface_.mark_modified();
    return true;
}

// A transparent hatch touches its line pixels only, even under a mix that ignores the brush
// (R2_WHITE, R2_NOT, ...); a null brush paints nothing, whatever the mix mode.
void ShapeCanvas::fill(const RegionSet& area, const Brush& brush) {
    if (!valid() || area.empty()) return;
    const BrushPaint paint(brush, dc_, view());
    if (!paint.paints()) return;
    AreaPainter painter(view(), code_, &paint, dc_.bk_mode != OPAQUE);
    painter.repeat_rows(paint_rows(brush));
    const auto paint_rects = [&](const RegionSet& region) {
        for (const RECT& r : region.rects())
            for (int y = r.top; y < r.bottom; ++y) painter.row(y, r.left, r.right);
    };
    // The fast path needs no clip and an area lying wholly on the surface. Otherwise the area is
    // cut to the surface bounds and then to the clip.
    if (!dc_.clip && inside(area.box(), surface_.bounds())) {
        paint_rects(area);
    } else {
        RegionSet clipped = area;
        clipped.intersect(RegionSet(surface_.bounds()));
        if (dc_.clip) clipped.intersect(*dc_.clip);
        paint_rects(clipped);
    }
    surface_.mark_modified();
}

// Without a clip region the spans are painted as they are, cut to the surface: no region to build.
void ShapeCanvas::fill(const std::vector<Span>& spans, const Brush& brush) {
    if (!valid() || spans.empty()) return;
    // A clip region needs the region path, which also unites overlapping spans.
    if (dc_.clip) {
        fill(region_from_spans(spans), brush);
        return;
    }
    const BrushPaint paint(brush, dc_, view());
    if (!paint.paints()) return;
    AreaPainter painter(view(), code_, &paint, dc_.bk_mode != OPAQUE);
    painter.repeat_rows(paint_rows(brush));
    const PixelView& v = view();
    const auto paint_spans = [&](const std::vector<Span>& list) {
        // Rows off the surface are skipped, and columns are clamped to [0, width).
        for (const Span& s : list)
            if (s.y >= 0 && s.y < v.height) painter.row(s.y, std::max(s.x0, 0), std::min(s.x1, v.width));
    };
    if (ordered_spans(spans)) paint_spans(spans);
    else paint_spans(merged_spans(spans));
    surface_.mark_modified();
}

void ShapeCanvas::fill_color(const RegionSet& area, COLORREF color) {
    Brush solid;
    solid.color = color;
    fill(area, solid);
}

void pen_as_brush(const Pen& pen, Brush& out) {
    out.style = pen.brush_style;
    out.color = pen.color;
    out.hatch = pen.brush_hatch;
    out.pattern = pen.pattern;
    // A CreatePen pen always paints solid, whatever its brush fields hold.
    if (!pen.extended) out.style = BS_SOLID;
}

} // namespace layer::gdi
