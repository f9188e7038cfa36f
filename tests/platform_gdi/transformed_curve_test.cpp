// Rounded rectangles and ellipses through world transforms that scale, turn and slant: the
// platform draws them upright in the device box of their two corners, with corners whose size
// goes through the transform as a point, and falls back to the plain rectangle when the corners
// come out two pixels or less across. Each case is drawn twice, once through its transform and
// once as the platform should have turned it into device terms, and the pixels must agree.
#include "gdi_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

using namespace gdi_test;

namespace {

constexpr XFORM kIdentity{1, 0, 0, 1, 0, 0};
constexpr XFORM kTurned{0.8660254f, 0.5f, -0.5f, 0.8660254f, 30, 0};
constexpr XFORM kSlanted{1, 0, 0.4f, 1, 0, 0};

// One drawing: a transform and the calls made under it.
struct Drawing {
    XFORM xform;
    std::function<void(HDC)> draw;
};

struct EquivalentCase {
    const char* name;
    bool pen;
    Drawing transformed;
    Drawing device;
};

// A 90 by 90 surface in advanced mode with a solid brush of value 1 and, when asked, a thin pen
// of value 2.
class TransformedCurve : public ::testing::Test {
public:
    TransformedCurve() : surface_(90, 90), brush_(CreateSolidBrush(RGB(0, 0, 1))), pen_(CreatePen(PS_SOLID, 1, RGB(0, 0, 2))) {
        SetGraphicsMode(surface_.dc(), GM_ADVANCED);
        SelectObject(surface_.dc(), brush_);
    }
    ~TransformedCurve() override {
        SelectObject(surface_.dc(), GetStockObject(WHITE_BRUSH));
        SelectObject(surface_.dc(), GetStockObject(BLACK_PEN));
        ModifyWorldTransform(surface_.dc(), nullptr, MWT_IDENTITY);
    }

    // The surface's pixels after the drawing, on a cleared surface.
    std::vector<std::uint32_t> pixels(const Drawing& d, bool pen) {
        surface_.fill_all(0);
        SelectObject(surface_.dc(), pen ? static_cast<HGDIOBJ>(pen_) : GetStockObject(NULL_PEN));
        EXPECT_TRUE(SetWorldTransform(surface_.dc(), &d.xform));
        d.draw(surface_.dc());
        return {surface_.pixels(), surface_.pixels() + surface_.width() * surface_.height()};
    }

private:
    Surface surface_;
    Owned<HBRUSH> brush_;
    Owned<HPEN> pen_;
};

auto round_rect(int l, int t, int r, int b, int w, int h) {
    return [=](HDC dc) { EXPECT_TRUE(RoundRect(dc, l, t, r, b, w, h)); };
}
auto ellipse(int l, int t, int r, int b) {
    return [=](HDC dc) { EXPECT_TRUE(Ellipse(dc, l, t, r, b)); };
}
auto rectangle(int l, int t, int r, int b) {
    return [=](HDC dc) { EXPECT_TRUE(Rectangle(dc, l, t, r, b)); };
}

TEST_F(TransformedCurve, DrawsWhatItsDeviceFormDraws) {
    const EquivalentCase cases[] = {
        // The corner (0, 19) slants to (7.6, 19): rounded corners, though none was asked for
        // across.
        {"slanted corners", true, {kSlanted, round_rect(18, 4, 55, 40, 0, 19)}, {kIdentity, round_rect(20, 4, 71, 40, 8, 19)}},
        // The corner (10, 8) turns to (4.66, 11.93) from the origin's (20, 0).
        {"turned corners", true,
         {{0.8660254f, 0.5f, -0.5f, 0.8660254f, 20, 0}, round_rect(2, 2, 30, 20, 10, 8)},
         {kIdentity, round_rect(21, 3, 36, 32, 5, 12)}},
        // The corner is rounded as a point and the rounded origin taken off: 10.5 + 0.5 rounds
        // to 11, less the origin's 1.
        {"corner rounded with the translation", false,
         {{0.5f, 0, 0, 0.5f, 0.5f, 0}, round_rect(0, 0, 60, 40, 21, 30)},
         {kIdentity, round_rect(1, 0, 31, 20, 10, 15)}},
        // An ellipse is a rounded rectangle whose corner is the logical box: its size turns to
        // 19.38 by 20.43, a pixel narrower than the device box of its corners.
        {"turned ellipse", false, {kTurned, ellipse(16, 3, 43, 11)}, {kIdentity, round_rect(42, 11, 62, 31, 19, 20)}},
        {"slanted ellipse", true, {kSlanted, ellipse(1, 8, 6, 34)}, {kIdentity, round_rect(4, 8, 20, 34, 15, 26)}},
        // Corners one pixel across: the logical rectangle, turned.
        {"narrow turned ellipse", true, {kTurned, ellipse(17, 0, 32, 24)}, {kTurned, rectangle(17, 0, 32, 24)}},
        {"narrow turned corners", true, {kTurned, round_rect(16, 17, 35, 53, 13, 16)}, {kTurned, rectangle(16, 17, 35, 53)}},
        // Corners of no height, slanted.
        {"flat slanted corners", true, {kSlanted, round_rect(14, 6, 26, 14, 9, 0)}, {kSlanted, rectangle(14, 6, 26, 14)}},
    };
    for (const EquivalentCase& c : cases) {
        const std::vector<std::uint32_t> transformed = pixels(c.transformed, c.pen);
        const std::vector<std::uint32_t> device = pixels(c.device, c.pen);
        EXPECT_TRUE(std::any_of(device.begin(), device.end(), [](std::uint32_t v) { return v != 0; })) << c.name;
        const auto differing = std::mismatch(transformed.begin(), transformed.end(), device.begin());
        const long long count = std::inner_product(transformed.begin(), transformed.end(), device.begin(), 0LL, std::plus<>(),
                                                   [](std::uint32_t a, std::uint32_t b) { return a != b ? 1LL : 0LL; });
        EXPECT_EQ(count, 0) << c.name << ", first at pixel " << (differing.first - transformed.begin());
    }
}

} // namespace
