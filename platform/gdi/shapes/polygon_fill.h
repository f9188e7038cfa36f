// Polygon interiors: the device pixels inside polygons, by the platform's rule for pixels on
// edges.
#pragma once

#include "gdi/shape_canvas.h"
#include "gdi/transform.h"

#include <vector>

namespace layer::gdi {

// The pixels inside polygons given in device coordinates, by the fill mode (ALTERNATE or
// WINDING); the polygons together form one shape.
//
// A pixel (x, y) stands for the point (x, y): it is inside when the row y crosses the shape at
// or left of x and the next crossing lies right of x. An edge crosses the rows from its upper
// end up to, not including, its lower end, so shapes that share an edge share no pixel. Only
// rows and columns in [-65536, 65536) are produced.
std::vector<Span> polygon_spans(const std::vector<std::vector<PointF>>& polygons, int fill_mode);

// The same, limited to the pixels of `limit`: the rows and columns a caller can draw.
std::vector<Span> polygon_spans(const std::vector<std::vector<PointF>>& polygons, int fill_mode, const RECT& limit);

} // namespace layer::gdi
