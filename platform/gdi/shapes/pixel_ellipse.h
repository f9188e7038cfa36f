// Ellipses and rounded rectangles whose device box is upright: the platform traces these pixel by
// pixel rather than as polygons.
#pragma once

#include "gdi/shape_canvas.h"

#include <vector>

namespace layer::gdi {

// The interior of the ellipse that fills the device box [left, right) by [top, bottom), in the
// rows of `limit`.
std::vector<Span> ellipse_interior(const RECT& box, const RECT& limit);

// The interior of a rectangle with corners the quarters of a corner_width by corner_height
// ellipse, in the rows of `limit`; the corner size is at most the box size.
std::vector<Span> round_rect_interior(const RECT& box, long long corner_width, long long corner_height, const RECT& limit);

// The pixels of the ellipse's outline in order round it, counterclockwise as the surface shows
// it, from the right end of its middle row. Empty for boxes too large to walk.
std::vector<POINT> ellipse_ring(const RECT& box);
// The same round a rectangle with corners of the given ellipse size.
std::vector<POINT> round_rect_ring(const RECT& box, long long corner_width, long long corner_height);

// Whether the platform draws the shape as its box: a shape, or corners, two pixels or less across.
bool square_curve(long long width, long long height);

// The thin outline of such a shape, ordered, in the rows and columns of `limit`: the interior's
// edge pixels; a square one takes the whole border of the box with its right and bottom edges,
// as the platform draws it.
std::vector<Span> thin_curved_outline(const RECT& box, const std::vector<Span>& interior, bool square, const RECT& limit);

} // namespace layer::gdi
