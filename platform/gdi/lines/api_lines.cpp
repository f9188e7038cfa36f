// Lines from the current position, polylines and Bézier curves.
#include "gdi/handle_table.h"

BOOL WINAPI LineTo(HDC, int, int) { return FALSE; }
BOOL WINAPI Polyline(HDC, const POINT*, int) { return FALSE; }
BOOL WINAPI PolyBezier(HDC, const POINT*, DWORD) { return FALSE; }
