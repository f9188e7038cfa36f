// Dashed wide pens: the dash lengths a pen draws with, and the pieces of a device path they cut.
#pragma once

#include "gdi/objects.h"
#include "pen_shape.h"
#include "segment_outline.h"

#include <vector>

namespace layer::gdi {

// An open run of a path: its points, and for each step between them the direction of the path
// line it lies on. A run of one point (a dash of no length) has the one direction of its line.
struct PathRun {
    std::vector<DevicePoint> points;
    std::vector<DevicePoint> directions;
    std::size_t first_line = 0; // index of the path line the run starts on
};

// Alternating drawn and skipped lengths in device pixels, starting with a drawn one; empty for a
// solid pen. The platform's own kinds count in pen widths, and with square or round ends each
// dash gives up one width to its two ends; a user style counts in device pixels as given.
std::vector<double> dash_lengths(const PenShape& shape);

// The drawn runs of a device path under a dash pattern. The pattern starts afresh at the first
// point and runs on across corners.
std::vector<PathRun> dash_pieces(const std::vector<DevicePoint>& path, const std::vector<double>& lengths);

} // namespace layer::gdi
