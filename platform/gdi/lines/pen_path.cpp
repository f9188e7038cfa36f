#include "pen_path.h"

#include "thin_path.h"
#include "gdi/handle_table.h"
#include "gdi/stroke/wide_stroke.h"

namespace layer::gdi {

void draw_pen_path(ShapeCanvas& canvas, const std::vector<PointF>& points, bool closed) {
    const DeviceContext& dc = canvas.dc();
    const Pen* pen = find<Pen>(dc.pen);
    if (!pen || (pen->style & PS_STYLE_MASK) == PS_NULL || points.empty() || !canvas.valid()) return;
    // The boundary between thin and wide is the one measured on the platform (pen_draws_thin).
    if (!pen_draws_thin(*pen, dc.xform)) {
        Brush brush;
        pen_as_brush(*pen, brush);
        canvas.fill(wide_stroke_area(*pen, dc.xform, points, closed), brush);
        return;
    }
    std::vector<POINT> device;
    device.reserve(points.size());
    for (const PointF& p : points) {
        const PointF d = apply(dc.xform, p.x, p.y);
        device.push_back({round_coordinate(d.x), round_coordinate(d.y)});
    }
    draw_thin_path(canvas, *pen, device, closed);
}

} // namespace layer::gdi
