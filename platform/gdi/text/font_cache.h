// Realized fonts kept for reuse: realizing a face and rendering its glyphs costs far more than
// drawing them. Callers hold the GDI lock.
#pragma once

#include "realized_font.h"

#include <memory>

namespace layer::gdi {

struct DeviceContext;

// The font a LOGFONTW realizes as, with glyphs for the linear part of `device`.
std::shared_ptr<RealizedFont> realized_font(const LOGFONTW& log, const XFORM& device);
// The font a DC draws with: its selected font through its world transform.
std::shared_ptr<RealizedFont> dc_font(const DeviceContext& dc);
// The same without the world transform: what measures text in logical units.
std::shared_ptr<RealizedFont> dc_font_logical(const DeviceContext& dc);

} // namespace layer::gdi
