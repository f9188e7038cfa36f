#include "pen_ellipse.h"

#include <algorithm>
#include <map>

namespace layer::gdi {

namespace {

using Wide = __int128;

// Half extents per row in doubled units around the centre: a pixel centre lies at an odd doubled
// offset when the size is even, at an even one when it is odd.
std::map<long long, long long> quadrant(long long width, long long height) {
    const Wide a = width - 1;
    const Wide b = height - 1;
    const auto outside = [&](Wide x, Wide y) { return b * b * x * x + a * a * y * y - a * a * b * b; };
    long long x = (width + 1) % 2;
    long long y = height - 1;
    std::map<long long, long long> reach;
    // Steep part: one column at a time, stepping down a row when the midpoint leaves the curve.
    while (b * b * x < a * a * y) {
        reach[y] = std::max(reach[y], x);
        if (outside(x + 2, y - 1) >= 0) y -= 2;
        x += 2;
    }
    // Flat part: one row at a time, stepping out a column while the midpoint stays inside.
    while (y >= 0) {
        reach[y] = std::max(reach[y], x);
        if (outside(x + 1, y - 2) < 0) x += 2;
        y -= 2;
    }
    return reach;
}

} // namespace

std::vector<Span> ellipse_spans(int left, int top, int width, int height) {
    std::vector<Span> spans;
    if (width <= 0 || height <= 0) return spans;
    const long long cx = static_cast<long long>(left) + width / 2;
    const long long cy = static_cast<long long>(top) + height / 2;
    const bool even_w = width % 2 == 0;
    const bool even_h = height % 2 == 0;
    for (const auto& [y2, x2] : quadrant(width, height)) {
        const long long half = even_w ? (x2 + 1) / 2 : x2 / 2;
        const int x0 = static_cast<int>(cx - half);
        const int x1 = static_cast<int>(even_w ? cx + half : cx + half + 1);
        if (even_h) {
            const long long j = (y2 - 1) / 2;
            spans.push_back({static_cast<int>(cy - 1 - j), x0, x1});
            spans.push_back({static_cast<int>(cy + j), x0, x1});
        } else {
            const long long j = y2 / 2;
            spans.push_back({static_cast<int>(cy - j), x0, x1});
            if (j != 0) spans.push_back({static_cast<int>(cy + j), x0, x1});
        }
    }
    return spans;
}

} // namespace layer::gdi
