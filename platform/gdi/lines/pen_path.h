// Outlines drawn with the DC's selected pen: the one way every line and shape outline reaches
// the surface.
#pragma once

#include "gdi/shape_canvas.h"
#include "gdi/transform.h"

#include <vector>

namespace layer::gdi {

// Draws a path of logical points with the DC's pen, as LineTo and Polyline draw it: a thin line
// for cosmetic pens and for geometric pens that stay within one device pixel, a wide stroke
// (caps, joins, dashes) otherwise. `closed` joins the last point to the first.
void draw_pen_path(ShapeCanvas& canvas, const std::vector<PointF>& points, bool closed);

// The pixels a geometric pen paints along a path, which a shape's brush leaves to it (the
// platform paints such an interior and outline disjointly); empty for pens from CreatePen,
// cosmetic pens and null pens: the platform lays their outline over the brush.
RegionSet geometric_pen_pixels(const ShapeCanvas& canvas, const std::vector<PointF>& points, bool closed);

} // namespace layer::gdi
