#include "polygon_fill.h"

namespace layer::gdi {

std::vector<Span> polygon_spans(const std::vector<std::vector<PointF>>&, int) { return {}; }

} // namespace layer::gdi
