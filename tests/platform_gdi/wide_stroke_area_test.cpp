// The layer's wide-pen area on its own, before any drawing call: the same cases the platform
// drew, and which pens the transform leaves thin.
#include "gdi/handle_table.h"
#include "gdi/stroke/wide_stroke.h"
#include "gdi_test_support.h"
#include "wide_pen_cases.h"

#include <gtest/gtest.h>

namespace {

using namespace gdi_test;
using namespace layer::gdi;

HPEN make_pen(DWORD style, DWORD width, const std::vector<DWORD>& dashes) {
    const LOGBRUSH brush{BS_SOLID, RGB(255, 255, 255), 0};
    const bool user = (style & PS_STYLE_MASK) == PS_USERSTYLE;
    return ExtCreatePen(style, width, &brush, user ? static_cast<DWORD>(dashes.size()) : 0, user ? dashes.data() : nullptr);
}

class WideStrokeArea : public ::testing::TestWithParam<WidePenCase> {};

TEST_P(WideStrokeArea, IsThePlatformsPixels) {
    const WidePenCase& c = GetParam();
    Owned<HPEN> pen(make_pen(PS_GEOMETRIC | c.style, c.width, c.dashes));
    ASSERT_NE(pen.get(), nullptr);
    std::vector<PointF> points;
    for (const POINT& p : c.points) points.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    std::string picture;
    {
        GdiGuard guard(gdi_mutex());
        const Pen* record = find<Pen>(pen.get());
        ASSERT_NE(record, nullptr);
        ASSERT_TRUE(draws_wide(*record, c.xform));
        const RegionSet area = wide_stroke_area(*record, c.xform, points, c.closed);
        for (int y = 0; y < c.size; ++y) {
            if (y) picture += '|';
            for (int x = 0; x < c.size; ++x) picture += area.contains(x, y) ? '#' : '.';
        }
    }
    EXPECT_EQ(picture, expected_picture(c));
}

INSTANTIATE_TEST_SUITE_P(Cases, WideStrokeArea, ::testing::ValuesIn(wide_pen_cases()),
                         [](const ::testing::TestParamInfo<WidePenCase>& info) { return "case" + std::to_string(info.index); });

struct WidthCase {
    DWORD style;
    DWORD width;
    XFORM xform;
    bool wide;
};

// The device width is the length of the pen width's step along the transformed x axis, that step
// carried to whole pixels and the length cut to a whole number; above one pixel the pen draws
// wide. Cosmetic pens never do.
TEST(DrawsWide, WhenTheRoundedDeviceWidthExceedsOnePixel) {
    const WidthCase cases[] = {
        {PS_GEOMETRIC, 1, {1, 0, 0, 1, 0, 0}, false},
        {PS_GEOMETRIC, 0, {1, 0, 0, 1, 0, 0}, false},
        {PS_GEOMETRIC, 2, {1, 0, 0, 1, 0, 0}, true},
        {PS_GEOMETRIC, 1, {1.4f, 0, 0, 1.4f, 0, 0}, false},
        {PS_GEOMETRIC, 1, {1.5f, 0, 0, 1.5f, 0, 0}, true},
        {PS_GEOMETRIC, 2, {0.5f, 0, 0, 0.5f, 0, 0}, false},
        {PS_GEOMETRIC, 3, {0.5f, 0, 0, 0.5f, 0, 0}, true},
        {PS_GEOMETRIC, 1, {2, 0, 0, 1, 0, 0}, true},  // x axis doubled
        {PS_GEOMETRIC, 1, {1, 0, 0, 2, 0, 0}, false}, // y axis only
        {PS_GEOMETRIC, 1, {1, 0, 1, 1, 0, 0}, false}, // sheared along x
        {PS_GEOMETRIC, 2, {0.866025f, 0.5f, -0.5f, 0.866025f, 0, 0}, true}, // a step of (2, 1)
        {PS_COSMETIC, 1, {4, 0, 0, 4, 0, 0}, false},
    };
    for (const WidthCase& c : cases) {
        Owned<HPEN> pen(make_pen(c.style | PS_SOLID, c.width, {}));
        ASSERT_NE(pen.get(), nullptr);
        GdiGuard guard(gdi_mutex());
        EXPECT_EQ(draws_wide(*find<Pen>(pen.get()), c.xform), c.wide)
            << "width " << c.width << " transform " << c.xform.eM11 << "," << c.xform.eM12 << "," << c.xform.eM21 << ","
            << c.xform.eM22;
    }
}

} // namespace
