// Polygon interiors: the device pixels inside polygons, by the platform's rule for pixels on
// edges.
#pragma once

#include "gdi/shape_canvas.h"
#include "gdi/transform.h"

#include <vector>

namespace layer::gdi {

// The pixels inside polygons given in device coordinates, by the fill mode (ALTERNATE or
// WINDING); the polygons together form one shape.
std::vector<Span> polygon_spans(const std::vector<std::vector<PointF>>& polygons, int fill_mode);

} // namespace layer::gdi
