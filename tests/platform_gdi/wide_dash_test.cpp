// Dashed wide pens along paths of one-pixel steps and round ellipses, pixel for pixel against what
// the reference platform draws: the dash ends on such paths.
#include "gdi_test_support.h"
#include "wide_dash_cases.h"

#include <gtest/gtest.h>

namespace {

using namespace gdi_test;

constexpr std::uint32_t kPaper = 0x000000;
constexpr std::uint32_t kInk = 0xFFFFFF;

// Rows are joined by '|', with '#' only where a pixel equals kInk exactly; any other value reads
// as paper.
std::string picture(const Surface& surface) {
    std::string s;
    for (int y = 0; y < surface.height(); ++y) {
        if (y) s += '|';
        for (int x = 0; x < surface.width(); ++x) s += surface.at(x, y) == kInk ? '#' : '.';
    }
    return s;
}

// Lays the case's rows onto the surface with their first cell at origin; cells above or left of
// it, below the last row or past a short row's end are paper. For example, with origin (2, 1),
// pixel (3, 1) reads rows[0][1].
std::string expected_picture(const WideDashCase& c) {
    std::string s;
    for (int y = 0; y < c.size; ++y) {
        if (y) s += '|';
        const int row = y - c.origin.y;
        for (int x = 0; x < c.size; ++x) {
            const int col = x - c.origin.x;
            const bool inside = row >= 0 && col >= 0 && row < static_cast<int>(c.rows.size()) &&
                                col < static_cast<int>(c.rows[static_cast<std::size_t>(row)].size());
            s += inside && c.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == '#' ? '#' : '.';
        }
    }
    return s;
}

// No dash array is passed, so the pattern comes from the style bits alone; the null brush leaves
// the ellipse's inside as paper, so only the stroke inks.
std::string draw(const WideDashCase& c) {
    Surface surface(c.size, c.size, kPaper);
    SetGraphicsMode(surface.dc(), GM_ADVANCED);
    const LOGBRUSH brush{BS_SOLID, RGB(255, 255, 255), 0};
    Owned<HPEN> pen(ExtCreatePen(PS_GEOMETRIC | c.style, c.width, &brush, 0, nullptr));
    EXPECT_NE(pen.get(), nullptr);
    const HGDIOBJ old_pen = SelectObject(surface.dc(), pen);
    const HGDIOBJ old_brush = SelectObject(surface.dc(), GetStockObject(NULL_BRUSH));
    // For an ellipse the first two points are the corners of its box.
    if (c.shape == Shape::ellipse)
        Ellipse(surface.dc(), c.points[0].x, c.points[0].y, c.points[1].x, c.points[1].y);
    else
        Polyline(surface.dc(), c.points.data(), static_cast<int>(c.points.size()));
    // Both are selected back before return, so the pen is no longer selected when its Owned handle
    // deletes it.
    SelectObject(surface.dc(), old_brush);
    SelectObject(surface.dc(), old_pen);
    return picture(surface);
}

class WideDash : public ::testing::TestWithParam<WideDashCase> {};

TEST_P(WideDash, EndsWhereThePlatformEndsIt) { EXPECT_EQ(draw(GetParam()), expected_picture(GetParam())); }

// Names are case0, case1 and so on by index, so reordering the cases renames the tests.
INSTANTIATE_TEST_SUITE_P(Cases, WideDash, ::testing::ValuesIn(wide_dash_cases()),
                         [](const ::testing::TestParamInfo<WideDashCase>& info) { return "case" + std::to_string(info.index); });

} // namespace
