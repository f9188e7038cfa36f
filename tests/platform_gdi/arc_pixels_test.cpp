// The outline pixels an arc or pie takes, and their order, against the rule stated by angles: the
// ring pixels from the start ray round to the end ray, each measured from the centre vertex a
// hair left of where it lies (a pixel further right in the left half of a box of even width, a
// pixel further down in the upper half of one of even height, and there right of the centre a
// hair up above it and down below it), a pixel on the start ray in, one on the end ray out, and
// the whole outline when no pixel lies between the rays. The layer finds them without measuring
// angles; rays through pixels, along rows and through the centre are where the two could part.
#include "gdi/shapes/ellipse_arc.h"
#include "gdi/shapes/pixel_ellipse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

using layer::gdi::arc_pixels;
using layer::gdi::ellipse_ring;

constexpr double kTurn = 2 * std::numbers::pi;

double wrapped(double a) { return a < 0 ? a + kTurn : a; }

long floor_half(long v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

std::vector<POINT> by_angles(const RECT& box, POINT start, POINT end, bool counterclockwise) {
    const double cx = static_cast<double>(floor_half(box.left + box.right));
    const double cy = static_cast<double>(floor_half(box.top + box.bottom));
    const auto angle = [&](POINT p, double hair, double lift) { return wrapped(std::atan2(-(p.y - cy) + lift, p.x - cx - hair)); };
    const double from = angle(start, 0, 0), to = angle(end, 0, 0);
    double reach = wrapped(counterclockwise ? to - from : from - to);
    if (reach == 0) reach = kTurn;
    const std::vector<POINT> ring = ellipse_ring(box);
    const bool even_width = (box.right - box.left) % 2 == 0, even_height = (box.bottom - box.top) % 2 == 0;
    const auto measured = [&](std::size_t i) {
        return POINT{ring[i].x + (even_width && ring[i].x < cx ? 1 : 0), ring[i].y + (even_height && ring[i].y < cy ? 1 : 0)};
    };
    // Pixels measured alike are taken in the arc's order: the walk starts between two measured
    // apart.
    const std::size_t n = ring.size();
    std::size_t seam = 0;
    // Right of the centre in a box of even height, a hair up above the centre, down below it.
    const auto lift = [&](std::size_t i) { return even_height && ring[i].x >= cx ? (ring[i].y < cy ? 1e-7 : -1e-7) : 0.0; };
    const auto alike = [&](std::size_t a, std::size_t b) {
        return measured(a).x == measured(b).x && measured(a).y == measured(b).y && lift(a) == lift(b);
    };
    while (seam < n && alike(seam, (seam + n - 1) % n)) ++seam;
    if (seam == n) seam = 0;
    std::vector<std::pair<double, POINT>> chosen;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = counterclockwise ? (seam + k) % n : (seam + n - 1 - k) % n;
        const POINT& p = ring[i];
        const double a = angle(measured(i), 1e-7, lift(i));
        const double along = wrapped(counterclockwise ? a - from : from - a);
        if (along < reach) chosen.push_back({along, p});
    }
    std::stable_sort(chosen.begin(), chosen.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    // No pixel between the rays: the arc starts and ends on one pixel and goes the whole way round.
    if (chosen.empty() && !ring.empty()) return by_angles(box, start, start, counterclockwise);
    std::vector<POINT> out;
    for (const auto& c : chosen) out.push_back(c.second);
    return out;
}

std::string text(const std::vector<POINT>& points) {
    std::string s;
    for (const POINT& p : points) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return s;
}

struct Box {
    int width;
    int height;
};

void PrintTo(const Box& b, std::ostream* os) { *os << b.width << " by " << b.height; }

class ArcPixels : public testing::TestWithParam<Box> {};

TEST_P(ArcPixels, FollowTheAnglesFromRayToRay) {
    const RECT box{-3, 5, -3 + GetParam().width, 5 + GetParam().height};
    const POINT centre{static_cast<LONG>(floor_half(box.left + box.right)), static_cast<LONG>(floor_half(box.top + box.bottom))};
    // Rays towards the ring's own pixels, along the rows and columns through the centre, at the
    // centre itself, and far out.
    std::vector<POINT> rays = ellipse_ring(box);
    for (const POINT d : {POINT{1, 0}, POINT{-1, 0}, POINT{0, 1}, POINT{0, -1}, POINT{0, 0}, POINT{3, 2},
                          POINT{-5, 7}, POINT{40000, -1}, POINT{-1, 40000}})
        rays.push_back({centre.x + d.x, centre.y + d.y});
    const std::size_t step = std::max<std::size_t>(1, rays.size() / 16);
    for (std::size_t i = 0; i < rays.size(); i += step) {
        for (std::size_t j = 0; j < rays.size(); j += step) {
            for (const bool counterclockwise : {true, false}) {
                const std::vector<POINT> expected = by_angles(box, rays[i], rays[j], counterclockwise);
                const std::vector<POINT> got = arc_pixels(box, rays[i], rays[j], counterclockwise).points;
                ASSERT_EQ(text(got), text(expected))
                    << "start (" << rays[i].x << "," << rays[i].y << ") end (" << rays[j].x << "," << rays[j].y
                    << ") " << (counterclockwise ? "counterclockwise" : "clockwise");
            }
        }
    }
}

// Round and flat, odd and even sides, and the thin boxes whose rings double back on themselves.
INSTANTIATE_TEST_SUITE_P(Boxes, ArcPixels,
                         testing::Values(Box{100, 80}, Box{81, 81}, Box{40, 9}, Box{9, 40}, Box{17, 16}, Box{6, 5},
                                         Box{3, 3}, Box{2, 9}, Box{12, 1}, Box{1, 1}, Box{300, 7}));

} // namespace
