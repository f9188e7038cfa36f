// Rectangles whose four device corners stay upright: their interior is a block of whole rows,
// found without the general polygon filler.
#pragma once

#include "gdi/span_set.h"
#include "gdi/transform.h"

#include <optional>
#include <vector>

namespace layer::gdi {

// The interior spans, limited to `limit`, of a polygon of four whole device points that run
// round an upright rectangle (either way, from any corner); nothing when the points make some
// other shape. The spans are the pixels the polygon filler finds for it, under either fill mode.
std::optional<std::vector<Span>> upright_rect_spans(const std::vector<PointF>& device, const RECT& limit);

} // namespace layer::gdi
