// Closed shapes: polygons, rectangles, ellipses, rounded rectangles, arcs and pies.
#include "gdi/handle_table.h"
#include "polygon_fill.h"
#include "shape_paint.h"

#include <algorithm>
#include <vector>

using namespace layer::gdi;

namespace {

// A shape whose interior is the polygon of its outline points.
void draw_polygon(DeviceContext& dc, const std::vector<PointF>& logical) {
    ShapeCanvas canvas(dc);
    if (!canvas.valid()) return;
    const std::vector<Span> interior = polygon_spans({device_points(dc, logical)}, dc.poly_fill_mode, canvas_limit(canvas));
    paint_shape(canvas, interior, logical, true);
}

} // namespace

BOOL WINAPI Polygon(HDC handle, const POINT* points, int count) {
    GdiGuard guard(gdi_mutex());
    DeviceContext* dc = find<DeviceContext>(handle);
    if (!dc || !points || count < 2) return FALSE;
    std::vector<PointF> logical;
    logical.reserve(count);
    for (int i = 0; i < count; ++i) logical.push_back({static_cast<double>(points[i].x), static_cast<double>(points[i].y)});
    draw_polygon(*dc, logical);
    return TRUE;
}

// The four corners as a polygon: its interior holds the left and top edges, and the pen runs
// along all four, so that the outline takes in the right and bottom ones.
BOOL WINAPI Rectangle(HDC handle, int left, int top, int right, int bottom) {
    GdiGuard guard(gdi_mutex());
    DeviceContext* dc = find<DeviceContext>(handle);
    if (!dc) return FALSE;
    const double l = std::min(left, right), r = std::max(left, right);
    const double t = std::min(top, bottom), b = std::max(top, bottom);
    draw_polygon(*dc, {{l, t}, {r, t}, {r, b}, {l, b}});
    return TRUE;
}

BOOL WINAPI Ellipse(HDC, int, int, int, int) { return FALSE; }
BOOL WINAPI RoundRect(HDC, int, int, int, int, int, int) { return FALSE; }
BOOL WINAPI Arc(HDC, int, int, int, int, int, int, int, int) { return FALSE; }
BOOL WINAPI Pie(HDC, int, int, int, int, int, int, int, int) { return FALSE; }
