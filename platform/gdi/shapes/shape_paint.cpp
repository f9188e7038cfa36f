#include "shape_paint.h"

#include "curve_points.h"

#include "gdi/handle_table.h"
#include "gdi/lines/pen_path.h"
#include "gdi/stroke/wide_stroke.h"

namespace layer::gdi {

const Pen* drawing_pen(const DeviceContext& dc) {
    const Pen* pen = find<Pen>(dc.pen);
    if (!pen || (pen->style & PS_STYLE_MASK) == PS_NULL) return nullptr;
    return pen;
}

namespace {

bool geometric(const Pen& pen) { return pen.extended && (pen.style & PS_TYPE_MASK) == PS_GEOMETRIC; }

bool solid(const Pen& pen) {
    const DWORD style = pen.style & PS_STYLE_MASK;
    return style == PS_SOLID || style == PS_INSIDEFRAME;
}

void fill_interior(ShapeCanvas& canvas, const std::vector<Span>& interior, const RegionSet* stroke) {
    const Brush* brush = find<Brush>(canvas.dc().brush);
    if (!brush || brush->style == BS_NULL || interior.empty()) return;
    RegionSet area = region_from_spans(interior);
    if (stroke) area.subtract(*stroke);
    canvas.fill(area, *brush);
}

} // namespace

void paint_interior(ShapeCanvas& canvas, const std::vector<Span>& interior, const std::vector<PointF>& outline,
                    bool closed) {
    const DeviceContext& dc = canvas.dc();
    const Pen* pen = drawing_pen(dc);
    if (pen && draws_wide(*pen, dc.xform)) {
        const RegionSet stroke = wide_stroke_area(*pen, dc.xform, outline, closed);
        fill_interior(canvas, interior, &stroke);
        return;
    }
    fill_interior(canvas, interior, nullptr);
}

void paint_shape(ShapeCanvas& canvas, const std::vector<Span>& interior, const std::vector<PointF>& outline,
                 bool closed) {
    paint_interior(canvas, interior, outline, closed);
    if (drawing_pen(canvas.dc())) draw_pen_path(canvas, outline, closed);
}

RegionSet edge_pixels(const RegionSet& area) {
    RegionSet inner = area;
    for (const POINT step : {POINT{1, 0}, POINT{-1, 0}, POINT{0, 1}, POINT{0, -1}}) {
        RegionSet moved = area;
        moved.offset(step.x, step.y);
        inner.intersect(moved);
    }
    RegionSet edge = area;
    edge.subtract(inner);
    return edge;
}

void paint_curved_shape(ShapeCanvas& canvas, const std::vector<Span>& interior, const RegionSet& thin_outline,
                        const std::vector<PointF>& outline) {
    const DeviceContext& dc = canvas.dc();
    const Pen* pen = drawing_pen(dc);
    if (pen && draws_wide(*pen, dc.xform)) {
        paint_shape(canvas, interior, outline, true);
        return;
    }
    if (!pen) {
        fill_interior(canvas, interior, nullptr);
        return;
    }
    if (!solid(*pen)) {
        paint_interior(canvas, interior, outline, true);
        // Dashes and dots run along the outline pixels in order, from the right end of the
        // middle row, counterclockwise.
        draw_pen_path(canvas, outline, true);
        return;
    }
    // A thin geometric pen keeps clear of a curve's interior, as a wide pen keeps clear of any;
    // a cosmetic one lies over it.
    fill_interior(canvas, interior, geometric(*pen) ? &thin_outline : nullptr);
    Brush ink;
    pen_as_brush(*pen, ink);
    canvas.fill(thin_outline, ink);
}

std::vector<PointF> device_points(const DeviceContext& dc, const std::vector<PointF>& logical) {
    std::vector<PointF> device;
    device.reserve(logical.size());
    for (const PointF& p : logical) device.push_back(apply(dc.xform, p.x, p.y));
    return rounded_points(device);
}

RECT canvas_limit(const ShapeCanvas& canvas) { return {0, 0, canvas.view().width, canvas.view().height}; }

} // namespace layer::gdi
