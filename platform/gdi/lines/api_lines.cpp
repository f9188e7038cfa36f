// Lines from the current position, polylines and Bézier curves.
#include "bezier_flatten.h"
#include "pen_path.h"
#include "gdi/handle_table.h"

#include <vector>

using namespace layer::gdi;

namespace {

std::vector<PointF> logical_points(const POINT* points, std::size_t count) {
    std::vector<PointF> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.push_back({double(points[i].x), double(points[i].y)});
    return out;
}

void draw(DeviceContext& dc, const std::vector<PointF>& points) {
    ShapeCanvas canvas(dc);
    draw_pen_path(canvas, points, false);
}

// Curves are flattened in logical units, on the caller's whole coordinates, as the platform
// flattens them; the pen then carries the polyline's vertices through the world transform.
std::vector<PointF> flattened_curves(const POINT* points, std::size_t count) {
    std::vector<PointF> out;
    for (const POINT& p : flatten_beziers({points, points + count})) out.push_back({double(p.x), double(p.y)});
    return out;
}

} // namespace

BOOL WINAPI LineTo(HDC handle, int x, int y) {
    GdiGuard guard(gdi_mutex());
    DeviceContext* dc = find<DeviceContext>(handle);
    if (!dc) return FALSE;
    draw(*dc, {{double(dc->position.x), double(dc->position.y)}, {double(x), double(y)}});
    dc->position = {x, y};
    return TRUE;
}

// Fewer than two points draw nothing and fail; the current position stays.
BOOL WINAPI Polyline(HDC handle, const POINT* points, int count) {
    GdiGuard guard(gdi_mutex());
    DeviceContext* dc = find<DeviceContext>(handle);
    if (!dc || !points || count < 2) return FALSE;
    draw(*dc, logical_points(points, static_cast<std::size_t>(count)));
    return TRUE;
}

// The count must be one start point and three points per curve. The current position moves to
// the last point, as on the reference platform.
BOOL WINAPI PolyBezier(HDC handle, const POINT* points, DWORD count) {
    GdiGuard guard(gdi_mutex());
    DeviceContext* dc = find<DeviceContext>(handle);
    if (!dc || !points || count < 4 || count % 3 != 1) return FALSE;
    draw(*dc, flattened_curves(points, count));
    dc->position = points[count - 1];
    return TRUE;
}
