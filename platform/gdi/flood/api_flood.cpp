// Flood fill. The start point is taken in device coordinates, as the reference platform takes
// it: the world transform does not move it.
#include "flood_area.h"

#include "gdi/handle_table.h"
#include "gdi/shape_canvas.h"

using namespace layer::gdi;

BOOL WINAPI ExtFloodFill(HDC handle, int x, int y, COLORREF color, UINT fill_type) {
    GdiGuard guard(gdi_mutex());
    DeviceContext* dc = find<DeviceContext>(handle);
    if (!dc) return FALSE;
    ShapeCanvas canvas(*dc);
    if (!canvas.valid() || !canvas.drawable(x, y)) return FALSE;
    // Any type but FLOODFILLBORDER fills the surface colour.
    const FloodMode mode = fill_type == FLOODFILLBORDER ? FloodMode::border : FloodMode::surface;
    const RegionSet area =
        flood_area(canvas.view(), dc->clip ? &*dc->clip : nullptr, x, y, canvas.device_value(color), mode);
    if (area.empty()) return FALSE;
    // A null brush paints nothing, and the call still succeeds.
    if (const Brush* brush = find<Brush>(dc->brush)) canvas.fill(area, *brush);
    return TRUE;
}
