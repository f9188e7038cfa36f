#include "shape_canvas.h"

#include "block_transfer.h"
#include "dc_access.h"
#include "color.h"
#include "rop.h"

#include <algorithm>

namespace layer::gdi {

RegionSet region_from_spans(const std::vector<Span>& spans) {
    std::vector<pixman_box32_t> boxes;
    boxes.reserve(spans.size());
    for (const Span& s : spans)
        if (s.x1 > s.x0) boxes.push_back({s.x0, s.y, s.x1, s.y + 1});
    RegionSet result;
    result.set_boxes(boxes);
    return result;
}

ShapeCanvas::ShapeCanvas(DeviceContext& dc) : dc_(dc), surface_(dc), code_(rop3_from_rop2(dc.rop2)) {}

ShapeCanvas::~ShapeCanvas() = default;

std::uint32_t ShapeCanvas::device_value(COLORREF color) const {
    return device_value_of(color, view(), dc_palette_entries(dc_));
}

bool ShapeCanvas::drawable(int x, int y) const {
    const PixelView& v = view();
    if (x < 0 || y < 0 || x >= v.width || y >= v.height) return false;
    return !dc_.clip || dc_.clip->contains(x, y);
}

void ShapeCanvas::mix_pixel(int x, int y, std::uint32_t value) {
    if (!drawable(x, y)) return;
    const PixelView& v = view();
    std::uint32_t d = v.get(x, y);
    rop3_row(code_, &value, nullptr, &d, 1);
    v.set(x, y, d);
    surface_.mark_modified();
}

void ShapeCanvas::fill(const RegionSet& area, const Brush& brush) {
    if (!valid() || area.empty()) return;
    RegionSet clipped = area;
    clipped.intersect(RegionSet(surface_.bounds()));
    if (dc_.clip) clipped.intersect(*dc_.clip);
    const BrushPaint paint(brush, dc_, view());
    // A null brush paints nothing, whatever the mix mode.
    if (!paint.paints()) return;
    // A transparent hatch touches its line pixels only, even under a mix that ignores the brush
    // (R2_WHITE, R2_NOT, ...).
    if (paint.hatched() && dc_.bk_mode != OPAQUE && !rop_uses_pattern(code_)) {
        mix_hatch_lines(clipped, paint);
        return;
    }
    fill_area(dc_, surface_, clipped, &brush, code_, dc_.bk_mode == OPAQUE);
}

void ShapeCanvas::mix_hatch_lines(const RegionSet& area, const BrushPaint& paint) {
    const PixelView& v = view();
    std::vector<std::uint32_t> d, mixed;
    for (const RECT& r : area.rects()) {
        const int n = r.right - r.left;
        d.resize(static_cast<std::size_t>(n));
        for (int y = r.top; y < r.bottom; ++y) {
            v.read(r.left, y, n, d.data());
            mixed = d;
            rop3_row(code_, nullptr, nullptr, mixed.data(), n);
            for (int i = 0; i < n; ++i)
                if (paint.foreground(r.left + i, y)) d[static_cast<std::size_t>(i)] = mixed[static_cast<std::size_t>(i)];
            v.write(r.left, y, n, d.data());
        }
    }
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
    if (!pen.extended) out.style = BS_SOLID;
}

} // namespace layer::gdi
