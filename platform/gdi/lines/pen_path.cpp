#include "pen_path.h"

namespace layer::gdi {

void draw_pen_path(ShapeCanvas&, const std::vector<PointF>&, bool) {}

} // namespace layer::gdi
