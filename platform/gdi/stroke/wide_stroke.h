// Wide geometric pens: the device area a pen covers along a path, with its end caps, joins and
// dashes, through the world transform.
#pragma once

#include "gdi/objects.h"
#include "gdi/region_set.h"
#include "gdi/span_set.h"
#include "gdi/transform.h"

#include <vector>

namespace layer::gdi {

// Whether a pen draws as a wide stroke under a world transform, rather than as a thin line.
bool draws_wide(const Pen& pen, const XFORM& xform);

// The device pixels that a wide pen covers along a path of logical points; `closed` joins the
// last point to the first.
RegionSet wide_stroke_area(const Pen& pen, const XFORM& xform, const std::vector<PointF>& points, bool closed);

// The same pixels as spans, in no order and overlapping: cheaper when they are only painted.
std::vector<Span> wide_stroke_spans(const Pen& pen, const XFORM& xform, const std::vector<PointF>& points, bool closed);

} // namespace layer::gdi
