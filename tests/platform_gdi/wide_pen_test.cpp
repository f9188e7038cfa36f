// Wide geometric pens through Polyline and Polygon outlines: widths, ends, joins, dashes and
// world transforms, pixel for pixel against what the reference platform draws.
#include "gdi_test_support.h"
#include "wide_pen_cases.h"

#include <gtest/gtest.h>

namespace {

using namespace gdi_test;

constexpr std::uint32_t kPaper = 0x000000;
constexpr std::uint32_t kInk = 0xFFFFFF;

// Draws the case on its own surface and returns every pixel as '#' (pen) or '.' (paper).
std::string draw(const WidePenCase& c) {
    Surface surface(c.size, c.size, kPaper);
    SetGraphicsMode(surface.dc(), GM_ADVANCED);
    SetWorldTransform(surface.dc(), &c.xform);
    const LOGBRUSH brush{BS_SOLID, RGB(255, 255, 255), 0};
    const bool user = (c.style & PS_STYLE_MASK) == PS_USERSTYLE;
    Owned<HPEN> pen(ExtCreatePen(PS_GEOMETRIC | c.style, c.width, &brush, user ? static_cast<DWORD>(c.dashes.size()) : 0,
                                 user ? c.dashes.data() : nullptr));
    EXPECT_NE(pen.get(), nullptr);
    const HGDIOBJ old_pen = SelectObject(surface.dc(), pen);
    const HGDIOBJ old_brush = SelectObject(surface.dc(), GetStockObject(NULL_BRUSH));
    const int count = static_cast<int>(c.points.size());
    if (c.closed)
        Polygon(surface.dc(), c.points.data(), count);
    else
        Polyline(surface.dc(), c.points.data(), count);
    SelectObject(surface.dc(), old_brush);
    SelectObject(surface.dc(), old_pen);
    std::string s;
    for (int y = 0; y < c.size; ++y) {
        if (y) s += '|';
        for (int x = 0; x < c.size; ++x) s += surface.at(x, y) == kInk ? '#' : '.';
    }
    return s;
}

class WidePen : public ::testing::TestWithParam<WidePenCase> {};

TEST_P(WidePen, CoversThePixelsThePlatformCovers) { EXPECT_EQ(draw(GetParam()), expected_picture(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Cases, WidePen, ::testing::ValuesIn(wide_pen_cases()),
                         [](const ::testing::TestParamInfo<WidePenCase>& info) { return "case" + std::to_string(info.index); });

struct WidthCase {
    DWORD width;
    XFORM xform;
    int rows; // that a level line covers
};

// The pen width is measured along the transformed x axis on whole pixels; one pixel or less stays
// a thin line.
TEST(WidePenWidth, FollowsTheTransformedXAxisRoundedToWholePixels) {
    const WidthCase cases[] = {
        {0, {1, 0, 0, 1, 0, 0}, 1},       {1, {1, 0, 0, 1, 0, 0}, 1},       {1, {1.4f, 0, 0, 1.4f, 0, 0}, 1},
        {1, {1.5f, 0, 0, 1.5f, 0, 0}, 2}, {1, {1, 0, 0, 2, 0, 0}, 1},       {1, {2, 0, 0, 1, 0, 0}, 2},
        {2, {0.5f, 0, 0, 0.5f, 0, 0}, 1}, {3, {0.5f, 0, 0, 0.5f, 0, 0}, 2}, {7, {1, 0, 0, 1, 0, 0}, 7},
        {4, {0.8f, 0, 0, 0.8f, 0, 0}, 3}, {4, {0.9f, 0, 0, 0.9f, 0, 0}, 4},
    };
    const POINT line[] = {{2, 10}, {30, 10}};
    for (const WidthCase& c : cases) {
        Surface surface(48, 48, kPaper);
        SetGraphicsMode(surface.dc(), GM_ADVANCED);
        SetWorldTransform(surface.dc(), &c.xform);
        const LOGBRUSH brush{BS_SOLID, RGB(255, 255, 255), 0};
        Owned<HPEN> pen(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, c.width, &brush, 0, nullptr));
        const HGDIOBJ old = SelectObject(surface.dc(), pen);
        Polyline(surface.dc(), line, 2);
        SelectObject(surface.dc(), old);
        int rows = 0;
        for (int y = 0; y < surface.height(); ++y) rows += surface.at(8, y) == kInk ? 1 : 0;
        EXPECT_EQ(rows, c.rows) << "width " << c.width << " transform " << c.xform.eM11 << "," << c.xform.eM22;
    }
}

} // namespace
