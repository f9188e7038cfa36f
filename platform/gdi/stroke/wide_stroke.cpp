#include "wide_stroke.h"

namespace layer::gdi {

bool draws_wide(const Pen&, const XFORM&) { return false; }

RegionSet wide_stroke_area(const Pen&, const XFORM&, const std::vector<PointF>&, bool) { return {}; }

} // namespace layer::gdi
