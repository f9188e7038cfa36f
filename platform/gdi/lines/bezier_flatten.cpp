#include "bezier_flatten.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace layer::gdi {

namespace {

constexpr int kFractionBits = 4;
constexpr std::int64_t kPixel = std::int64_t(1) << kFractionBits;
constexpr int kMaxDepth = 8;

struct Fixed {
    std::int64_t x;
    std::int64_t y;
};
using Curve = std::array<Fixed, 4>;

Fixed middle(const Fixed& a, const Fixed& b) {
    auto half = [](std::int64_t v) { return v >= 0 ? v / 2 : -((-v) / 2); };
    return {half(a.x + b.x + 1), half(a.y + b.y + 1)};
}

std::int64_t to_pixel(std::int64_t v) { return (v + kPixel / 2) >> kFractionBits; }

// Whether both control points keep within a pixel of the chord, measured across its major axis,
// and lie between the end points along it.
bool flat(const Curve& c) {
    const std::int64_t dx = c[3].x - c[0].x;
    const std::int64_t dy = c[3].y - c[0].y;
    const bool shallow = std::llabs(dy) <= std::llabs(dx);
    const std::int64_t major = shallow ? dx : dy;
    auto along = [&](const Fixed& p) { return shallow ? p.x - c[0].x : p.y - c[0].y; };
    auto across = [&](const Fixed& p) { return shallow ? p.y - c[0].y : p.x - c[0].x; };
    const std::int64_t minor = shallow ? dy : dx;
    if (std::llabs(major) < kPixel) {
        for (int i = 1; i < 3; ++i)
            if (std::llabs(c[i].x - c[0].x) >= kPixel || std::llabs(c[i].y - c[0].y) >= kPixel) return false;
        return true;
    }
    for (int i = 1; i < 3; ++i) {
        const std::int64_t a = along(c[i]);
        if (major > 0 ? (a < 0 || a > major) : (a > 0 || a < major)) return false;
        // |across - a * minor / major| <= pixel, kept in integers.
        const std::int64_t off = across(c[i]) * major - a * minor;
        if (std::llabs(off) > kPixel * std::llabs(major)) return false;
    }
    return true;
}

void subdivide(const Curve& c, int depth, std::vector<POINT>& out) {
    if (depth == kMaxDepth || flat(c)) {
        out.push_back({static_cast<LONG>(to_pixel(c[3].x)), static_cast<LONG>(to_pixel(c[3].y))});
        return;
    }
    const Fixed m01 = middle(c[0], c[1]), m12 = middle(c[1], c[2]), m23 = middle(c[2], c[3]);
    const Fixed a = middle(m01, m12), b = middle(m12, m23);
    const Fixed m = middle(a, b);
    subdivide({c[0], m01, a, m}, depth + 1, out);
    subdivide({m, b, m23, c[3]}, depth + 1, out);
}

Fixed to_fixed(const POINT& p) { return {std::int64_t(p.x) * kPixel, std::int64_t(p.y) * kPixel}; }

} // namespace

std::vector<POINT> flatten_beziers(const std::vector<POINT>& points) {
    std::vector<POINT> out;
    if (points.empty()) return out;
    out.push_back(points[0]);
    for (std::size_t i = 0; i + 3 < points.size(); i += 3)
        subdivide({to_fixed(points[i]), to_fixed(points[i + 1]), to_fixed(points[i + 2]), to_fixed(points[i + 3])}, 0, out);
    return out;
}

} // namespace layer::gdi
