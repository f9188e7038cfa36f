// Closed shapes: polygons, rectangles, ellipses, rounded rectangles, arcs and pies.
#include "gdi/handle_table.h"

BOOL WINAPI Polygon(HDC, const POINT*, int) { return FALSE; }
BOOL WINAPI Rectangle(HDC, int, int, int, int) { return FALSE; }
BOOL WINAPI Ellipse(HDC, int, int, int, int) { return FALSE; }
BOOL WINAPI RoundRect(HDC, int, int, int, int, int, int) { return FALSE; }
BOOL WINAPI Arc(HDC, int, int, int, int, int, int, int, int) { return FALSE; }
BOOL WINAPI Pie(HDC, int, int, int, int, int, int, int, int) { return FALSE; }
