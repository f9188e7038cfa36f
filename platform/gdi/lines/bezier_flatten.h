// Bézier curves as the polylines the platform draws in their place.
#pragma once

#include "win32.h"

#include <vector>

namespace layer::gdi {

// The polyline through a chain of cubic curves in whole logical units (the platform flattens
// before the world transform): a start point, then three points per curve (two control points
// and an end point). Points past the last whole curve are ignored. Each curve is halved in
// sixteenths of a unit until it is flat to within a unit.
std::vector<POINT> flatten_beziers(const std::vector<POINT>& points);

} // namespace layer::gdi
