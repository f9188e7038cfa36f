// Dashed wide pens: the dash lengths a pen draws with, and the pieces of a device path they cut.
#pragma once

#include "gdi/objects.h"
#include "pen_shape.h"
#include "segment_outline.h"

#include <vector>

namespace layer::gdi {

// Alternating drawn and skipped lengths in device pixels, starting with a drawn one; empty for a
// solid pen. The platform's own kinds count in pen widths, and with square or round ends each
// dash gives up one width to its two ends; a user style counts in device pixels as given.
std::vector<double> dash_lengths(const PenShape& shape);

// The drawn pieces of a device path under a dash pattern, each an open path of its own; a dash
// of no length is a single point. The pattern starts afresh at the first point and runs on across
// corners.
std::vector<std::vector<DevicePoint>> dash_pieces(const std::vector<DevicePoint>& path, const std::vector<double>& lengths);

} // namespace layer::gdi
