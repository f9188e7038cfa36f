#include "pen_path.h"

#include "thin_path.h"
#include "gdi/handle_table.h"
#include "gdi/stroke/wide_stroke.h"

#include <cmath>

namespace layer::gdi {

namespace {

// A whole coordinate in the int range as it is; anything else rounded.
int whole_pixel(double v) {
    if (std::fabs(v) < 2e9 && static_cast<double>(static_cast<int>(v)) == v) return static_cast<int>(v);
    return round_coordinate(v);
}

std::vector<POINT> device_pixels(const XFORM& xform, const std::vector<PointF>& points) {
    std::vector<POINT> device;
    device.reserve(points.size());
    // Shapes hand their outlines over as whole pixels, mostly without a transform.
    if (is_identity(xform)) {
        for (const PointF& p : points) device.push_back({whole_pixel(p.x), whole_pixel(p.y)});
        return device;
    }
    for (const PointF& p : points) {
        const PointF d = apply(xform, p.x, p.y);
        device.push_back({round_coordinate(d.x), round_coordinate(d.y)});
    }
    return device;
}

} // namespace

void draw_pen_path(ShapeCanvas& canvas, const std::vector<PointF>& points, bool closed) {
    const DeviceContext& dc = canvas.dc();
    const Pen* pen = find<Pen>(dc.pen);
    if (!pen || (pen->style & PS_STYLE_MASK) == PS_NULL || points.empty() || !canvas.valid()) return;
    // The boundary between thin and wide is the one measured on the platform (pen_draws_thin).
    if (!pen_draws_thin(*pen, dc.xform)) {
        Brush brush;
        pen_as_brush(*pen, brush);
        canvas.fill(wide_stroke_spans(*pen, dc.xform, points, closed), brush);
        return;
    }
    draw_thin_path(canvas, *pen, device_pixels(dc.xform, points), closed);
}

RegionSet geometric_pen_pixels(const ShapeCanvas& canvas, const std::vector<PointF>& points, bool closed) {
    const DeviceContext& dc = canvas.dc();
    const Pen* pen = find<Pen>(dc.pen);
    if (!pen || (pen->style & PS_STYLE_MASK) == PS_NULL || points.empty() || !canvas.valid()) return {};
    if (!pen_draws_thin(*pen, dc.xform)) return wide_stroke_area(*pen, dc.xform, points, closed);
    if (!pen->extended || (pen->style & PS_TYPE_MASK) != PS_GEOMETRIC) return {};
    return region_from_spans(united_path_pixels(canvas, *pen, device_pixels(dc.xform, points), closed));
}

} // namespace layer::gdi
