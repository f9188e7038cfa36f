// The two points that arcs and pies hand to the platform.
#include "device_fixture.h"

#include <climits>
#include <cmath>
#include <limits>

namespace {

using ArcEndpoints = DeviceTest;

constexpr double pi = 3.14159265358979323846;

TEST_F(ArcEndpoints, PointsOnTheEllipse) {
    const struct {
        int l, t, r, b;
        double start, end;
        POINT s, e;
    } cases[] = {
        {0, 0, 100, 50, 0, pi / 2, {100, 25}, {50, 0}},
        {100, 50, 0, 0, 0, pi / 2, {100, 25}, {50, 0}},  // corners in any order
        {0, 0, 11, 11, pi, 3 * pi / 2, {0, 5}, {5, 10}},  // odd extents lose their half pixel
        {10, 20, 30, 40, pi / 4, -pi / 4, {27, 23}, {27, 37}},
        {-10, -10, -5, -5, pi, 0, {-10, -8}, {-6, -8}},  // rounding half away from zero
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, pi, {INT_MAX - 1, -1}, {INT_MIN, -1}},
    };
    for (const auto& c : cases) {
        int sx = 1, sy = 1, ex = 1, ey = 1;
        device().arc_endpoints(c.l, c.t, c.r, c.b, c.start, c.end, &sx, &sy, &ex, &ey);
        EXPECT_EQ(sx, c.s.x) << c.l << "," << c.t << "," << c.r << "," << c.b;
        EXPECT_EQ(sy, c.s.y) << c.l << "," << c.t << "," << c.r << "," << c.b;
        EXPECT_EQ(ex, c.e.x) << c.l << "," << c.t << "," << c.r << "," << c.b;
        EXPECT_EQ(ey, c.e.y) << c.l << "," << c.t << "," << c.r << "," << c.b;
    }
}

// An angle that is no number gives the centre, and arcs and pies with it draw nothing.
TEST_F(ArcEndpoints, UndefinedAnglesDrawNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    int sx = 0, sy = 0, ex = 0, ey = 0;
    device().arc_endpoints(0, 0, 10, 6, nan, inf, &sx, &sy, &ex, &ey);
    EXPECT_EQ(sx, 5);
    EXPECT_EQ(sy, 3);
    EXPECT_EQ(ex, 5);
    EXPECT_EQ(ey, 3);

    device().set_fill_color(RGB(255, 255, 255));
    device().set_line_color(RGB(255, 255, 255));
    for (auto [a, b] : {std::pair{nan, 1.0}, std::pair{0.0, inf}, std::pair{-inf, nan}}) {
        device().fill_pie(0, 0, 15, 15, a, b);
        device().erase_pie(0, 0, 15, 15, a, b);
        device().draw_arc(0, 0, 15, 15, a, b);
    }
    for (int i = 0; i < 16 * 16; ++i) ASSERT_EQ(image.buffer[i], 0u) << i;
}

} // namespace
