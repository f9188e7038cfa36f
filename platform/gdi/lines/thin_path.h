// Thin lines: paths one pixel wide, stepped pixel by pixel between device points.
#pragma once

#include "gdi/shape_canvas.h"

#include <vector>

namespace layer::gdi {

// Whether a pen draws thin under a world transform: pens from CreatePen and geometric pens whose
// width, carried through the transform from the logical origin and rounded to device pixels, is
// at most one pixel in each direction; cosmetic pens always.
bool pen_draws_thin(const Pen& pen, const XFORM& xform);

// Draws a path of device points with a thin pen. Pens from CreatePen and cosmetic pens paint
// each segment on its own, its last pixel left to the next; a thin geometric pen paints the
// pixels of the whole path once each, and a solid one the last pixel of a slanted segment too.
// The dash pattern runs on across the segments of the path.
void draw_thin_path(ShapeCanvas& canvas, const Pen& pen, const std::vector<POINT>& points, bool closed);

// The pixels a thin geometric pen paints along a path of device points, each once; dashes run on
// across the segments.
std::vector<Span> united_path_pixels(const ShapeCanvas& canvas, const Pen& pen, const std::vector<POINT>& points,
                                     bool closed);

} // namespace layer::gdi
