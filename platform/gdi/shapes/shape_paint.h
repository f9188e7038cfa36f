// Painting one closed shape: the interior with the DC's brush, then the outline with its pen.
#pragma once

#include "gdi/shape_canvas.h"
#include "gdi/transform.h"

#include <functional>
#include <vector>

namespace layer::gdi {

// The DC's pen when it draws anything, null for a null pen.
const Pen* drawing_pen(const DeviceContext& dc);

// Fills the interior with the DC's brush, all but the pixels that a geometric pen paints along
// the outline: the platform paints the interior and such a pen's outline disjointly, while the
// outline of a pen from CreatePen or a cosmetic pen lies over the interior.
void paint_interior(ShapeCanvas& canvas, const std::vector<Span>& interior, const RegionSet& pen_pixels);

// The interior, then the outline along the same logical points with the pen.
void paint_shape(ShapeCanvas& canvas, const std::vector<Span>& interior, const std::vector<PointF>& outline,
                 bool closed);

// A curved shape: the interior, then with a thin solid pen the given outline pixels; a styled or
// wide pen strokes the logical points `outline` gives, the outline pixels in order, instead
// (asked for only then: a thin pen does without them).
void paint_curved_shape(ShapeCanvas& canvas, const std::vector<Span>& interior, const std::vector<Span>& thin_outline,
                        const std::function<std::vector<PointF>()>& outline);

// The pixels of an area with a neighbour above, below, left or right outside it.
RegionSet edge_pixels(const RegionSet& area);

// The device points of logical points through the DC's transform, rounded as the platform
// rounds them.
std::vector<PointF> device_points(const DeviceContext& dc, const std::vector<PointF>& logical);

// The drawable rows and columns of the canvas, for the polygon filler.
RECT canvas_limit(const ShapeCanvas& canvas);

} // namespace layer::gdi
