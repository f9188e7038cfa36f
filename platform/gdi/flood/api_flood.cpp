// Flood fill.
#include "gdi/handle_table.h"

BOOL WINAPI ExtFloodFill(HDC, int, int, COLORREF, UINT) { return FALSE; }
