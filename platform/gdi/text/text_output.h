// Drawing a string on a DC: ExtTextOutW's work once its arguments are checked.
#pragma once

#include "gdi/objects.h"

namespace layer::gdi {

// Draws at logical (x, y) by the DC's text alignment, colours, background mode, font and
// world transform; `rect` is the ETO_OPAQUE / ETO_CLIPPED rectangle in logical units.
void draw_text(DeviceContext& dc, int x, int y, UINT options, const RECT* rect, const WCHAR* text,
               std::size_t count, const INT* dx);

} // namespace layer::gdi
