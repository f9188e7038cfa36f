// The pixel ellipse that rounds a wide pen's ends and joins.
#pragma once

#include "gdi/shape_canvas.h"

#include <vector>

namespace layer::gdi {

// The spans of the ellipse that fills exactly `width` columns from `left` and `height` rows from
// `top`, traced by the platform's midpoint steps.
std::vector<Span> ellipse_spans(int left, int top, int width, int height);

} // namespace layer::gdi
