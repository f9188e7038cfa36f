/*
 * Paints filled shapes on a ShapeCanvas: the brush fills the interior spans, then the selected pen
 * draws the outline. Both paint_shape and paint_curved_shape go through paint_interior, which cuts
 * any given pen pixels out of the fill, so the interior is always painted before the outline.
 * paint_curved_shape either strokes outline points or fills precomputed thin-outline pixels with
 * the pen's colour.
 */
#include "shape_paint.h"

#include "curve_points.h"

#include "gdi/handle_table.h"
#include "gdi/lines/pen_path.h"
#include "gdi/stroke/wide_stroke.h"

namespace layer::gdi {

const Pen* drawing_pen(const DeviceContext& dc) {
    const Pen* pen = find<Pen>(dc.pen);
    // A missing handle and a null-style pen both mean no outline, so callers only test for null.
    if (!pen || (pen->style & PS_STYLE_MASK) == PS_NULL) return nullptr;
    return pen;
}

void paint_interior(ShapeCanvas& canvas, const std::vector<Span>& interior, const RegionSet& pen_pixels) {
    const Brush* brush = find<Brush>(canvas.dc().brush);
    if (!brush || brush->style == BS_NULL || interior.empty()) return;
    // Nothing to keep out: the spans are painted as they are, without a region.
    if (pen_pixels.empty()) {
        canvas.fill(interior, *brush);
        return;
    }
    RegionSet area = region_from_spans(interior);
    area.subtract(pen_pixels);
    canvas.fill(area, *brush);
}

void paint_shape(ShapeCanvas& canvas, const std::vector<Span>& interior, const std::vector<PointF>& outline,
                 bool closed) {
    paint_interior(canvas, interior, geometric_pen_pixels(canvas, outline, closed));
    if (drawing_pen(canvas.dc())) draw_pen_path(canvas, outline, closed);
}

RegionSet edge_pixels(const RegionSet& area) {
    RegionSet inner = area;
    // Intersecting with the four one-pixel shifts keeps only pixels whose four neighbours are all
    // in the area. Subtracting that leaves each pixel with a neighbour outside, e.g. every pixel
    // of a strip two pixels wide.
    for (const POINT step : {POINT{1, 0}, POINT{-1, 0}, POINT{0, 1}, POINT{0, -1}}) {
        RegionSet moved = area;
        moved.offset(step.x, step.y);
        inner.intersect(moved);
    }
    RegionSet edge = area;
    edge.subtract(inner);
    return edge;
}

void paint_curved_shape(ShapeCanvas& canvas, const std::vector<Span>& interior, const std::vector<Span>& thin_outline,
                        const std::function<std::vector<PointF>()>& outline) {
    const DeviceContext& dc = canvas.dc();
    const Pen* pen = drawing_pen(dc);
    const DWORD style = pen ? pen->style & PS_STYLE_MASK : PS_NULL;
    // A thin solid pen paints the outline pixels themselves; dashes, dots and wide pens run along
    // the outline points (dashes from the right end of the middle row, counterclockwise).
    if (!pen || draws_wide(*pen, dc.xform) || (style != PS_SOLID && style != PS_INSIDEFRAME)) {
        // The outline points are built only here, and only when there is a pen to stroke them.
        paint_shape(canvas, interior, pen ? outline() : std::vector<PointF>{}, true);
        return;
    }
    const bool geometric = pen->extended && (pen->style & PS_TYPE_MASK) == PS_GEOMETRIC;
    // A geometric pen's outline pixels are cut out of the fill; a cosmetic pen's are painted over
    // the whole interior.
    paint_interior(canvas, interior, geometric ? region_from_spans(thin_outline) : RegionSet{});
    Brush ink;
    pen_as_brush(*pen, ink);
    canvas.fill(thin_outline, ink);
}

std::vector<PointF> device_points(const DeviceContext& dc, const std::vector<PointF>& logical) {
    std::vector<PointF> device;
    device.reserve(logical.size());
    for (const PointF& p : logical) device.push_back(apply(dc.xform, p.x, p.y));
    // Rounding comes after the transform, so points are rounded in device space.
    return rounded_points(device);
}

RECT canvas_limit(const ShapeCanvas& canvas) { return {0, 0, canvas.view().width, canvas.view().height}; }

} // namespace layer::gdi
