// Closed shapes: polygons, rectangles, ellipses, rounded rectangles, arcs and pies.
#include "gdi/handle_table.h"
#include "gdi/lines/pen_path.h"
#include "polygon_fill.h"

#include <vector>

using namespace layer::gdi;

namespace {

RECT surface_limit(const ShapeCanvas& canvas) { return {0, 0, canvas.view().width, canvas.view().height}; }

// The interior with the DC's brush, then the outline with its pen over it: the brush covers the
// same pixels whichever pen is selected.
void draw_closed(DeviceContext& dc, const std::vector<PointF>& logical) {
    ShapeCanvas canvas(dc);
    if (!canvas.valid()) return;
    std::vector<PointF> device;
    device.reserve(logical.size());
    for (const PointF& p : logical) {
        const PointF d = apply(dc.xform, p.x, p.y);
        device.push_back({static_cast<double>(round_coordinate(d.x)), static_cast<double>(round_coordinate(d.y))});
    }
    if (const Brush* brush = find<Brush>(dc.brush))
        canvas.fill(polygon_spans({device}, dc.poly_fill_mode, surface_limit(canvas)), *brush);
    draw_pen_path(canvas, logical, true);
}

} // namespace

BOOL WINAPI Polygon(HDC handle, const POINT* points, int count) {
    GdiGuard guard(gdi_mutex());
    DeviceContext* dc = find<DeviceContext>(handle);
    if (!dc || !points || count < 2) return FALSE;
    std::vector<PointF> logical;
    logical.reserve(count);
    for (int i = 0; i < count; ++i) logical.push_back({static_cast<double>(points[i].x), static_cast<double>(points[i].y)});
    draw_closed(*dc, logical);
    return TRUE;
}

BOOL WINAPI Rectangle(HDC, int, int, int, int) { return FALSE; }
BOOL WINAPI Ellipse(HDC, int, int, int, int) { return FALSE; }
BOOL WINAPI RoundRect(HDC, int, int, int, int, int, int) { return FALSE; }
BOOL WINAPI Arc(HDC, int, int, int, int, int, int, int, int) { return FALSE; }
BOOL WINAPI Pie(HDC, int, int, int, int, int, int, int, int) { return FALSE; }
