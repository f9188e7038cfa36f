#include "upright_rect.h"

#include <algorithm>

namespace layer::gdi {

std::optional<std::vector<Span>> upright_rect_spans(const std::vector<PointF>& device, const RECT& limit) {
    if (device.size() != 4) return std::nullopt;
    const PointF &p0 = device[0], &p1 = device[1], &p2 = device[2], &p3 = device[3];
    const bool level_first = p0.y == p1.y && p1.x == p2.x && p2.y == p3.y && p3.x == p0.x;
    const bool upright_first = p0.x == p1.x && p1.y == p2.y && p2.x == p3.x && p3.y == p0.y;
    if (!level_first && !upright_first) return std::nullopt;
    // The corners are whole numbers in the int range: the filler's rows are [top, bottom) and its
    // columns [left, right), a degenerate rectangle having none.
    const long long left = std::max<long long>(static_cast<long long>(std::min(p0.x, p2.x)), limit.left);
    const long long right = std::min<long long>(static_cast<long long>(std::max(p0.x, p2.x)), limit.right);
    const long long top = std::max<long long>(static_cast<long long>(std::min(p0.y, p2.y)), limit.top);
    const long long bottom = std::min<long long>(static_cast<long long>(std::max(p0.y, p2.y)), limit.bottom);
    std::vector<Span> spans;
    if (left >= right || top >= bottom || p0.x == p2.x || p0.y == p2.y) return spans;
    spans.reserve(static_cast<std::size_t>(bottom - top));
    for (long long y = top; y < bottom; ++y) spans.push_back({static_cast<int>(y), static_cast<int>(left), static_cast<int>(right)});
    return spans;
}

} // namespace layer::gdi
