// The image device's drawing state: colours, modes, origin, clipping and the current position.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "draw_on_img.h"
#include "graph_state.h"
#include <pellux/pellux.h>
#include "image_helpers.h"

namespace {

class ImageDevice : public testing::Test {
protected:
    void SetUp() override { set_target_image(&image); }
    void TearDown() override { set_target_image(nullptr); }
    Pellux::DrawOnImg& device() { return *graph_state.current_device; }
    IMAGE image{10, 8};
};

TEST_F(ImageDevice, ClearTargetFillsWithBackground) {
    const struct { COLORREF bk; DWORD pixel; } cases[] = {
        {0x00FFFFFF, 0xFFFFFFFF},  // greys fill byte by byte, the top byte included
        {0x00000000, 0x00000000},
        {0x00808080, 0x80808080},
        {RGB(255, 0, 0), 0x00FF0000},
        {RGB(1, 2, 3), 0x00010203},
    };
    for (auto c : cases) {
        device().set_bk_color(c.bk);
        device().move_to(4, 5);
        device().clear_target();
        for (int i = 0; i < 80; ++i) ASSERT_EQ(image.buffer[i], c.pixel) << std::hex << c.bk << " at " << i;
        EXPECT_EQ(device().get_x(), 0);
        EXPECT_EQ(device().get_y(), 0);
    }
}

TEST_F(ImageDevice, ClearTargetIgnoresClipRegion) {
    HRGN clip = CreateRectRgn(0, 0, 2, 2);
    device().set_clip_region(clip);
    DeleteObject(clip);
    device().set_bk_color(RGB(0, 0, 255));
    device().clear_target();
    for (int i = 0; i < 80; ++i) ASSERT_EQ(image.buffer[i], 0x0000FFu) << i;
}

TEST_F(ImageDevice, ClearClipRegionFillsOnlyTheRegion) {
    fill_pattern(image);
    const auto before = pixels_of(image);
    device().set_origin(50, 50);
    HRGN clip = CreateRectRgn(2, 1, 5, 3);  // device coordinates
    device().set_clip_region(clip);
    DeleteObject(clip);
    device().move_to(3, 3);
    device().set_bk_color(RGB(0, 255, 0));
    device().clear_clip_region();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            ASSERT_EQ(image.buffer[y * 10 + x] & 0xFFFFFF, inside ? 0x00FF00u : before[y * 10 + x]) << x << "," << y;
        }
    EXPECT_EQ(device().get_x(), 3);
    EXPECT_FLOAT_EQ(image.xform.eDx, 50.0f);
    XFORM now{};
    GetWorldTransform(image.dc, &now);
    EXPECT_FLOAT_EQ(now.eDx, 50.0f);
    EXPECT_FLOAT_EQ(now.eDy, 50.0f);
}

TEST_F(ImageDevice, ClearClipRegionWithoutRegionClearsAll) {
    fill_pattern(image);
    device().set_bk_color(RGB(9, 9, 9));
    device().move_to(3, 3);
    device().clear_clip_region();
    for (int i = 0; i < 80; ++i) ASSERT_EQ(image.buffer[i], 0x09090909u) << i;
    EXPECT_EQ(device().get_x(), 0);
}

// When the clip region cannot be read (GetClipRgn gives -1: here the DC is gone), nothing is
// known of what it protects: nothing is cleared.
TEST_F(ImageDevice, ClearClipRegionThatCannotBeReadChangesNothing) {
    fill_pattern(image);
    const auto before = pixels_of(image);
    device().set_bk_color(RGB(9, 9, 9));
    device().move_to(3, 3);
    const HDC own = graph_state.target_dc;
    graph_state.target_dc = nullptr;
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(graph_state.target_dc, probe), -1);
    DeleteObject(probe);
    device().clear_clip_region();
    graph_state.target_dc = own;
    EXPECT_EQ(pixels_of(image), before);
    EXPECT_EQ(device().get_x(), 3);
}

TEST_F(ImageDevice, OriginReplacesAndScaleKeepsIt) {
    device().set_origin(3, 4);
    device().set_origin(1, 2);
    EXPECT_FLOAT_EQ(image.xform.eDx, 1.0f);
    EXPECT_FLOAT_EQ(image.xform.eDy, 2.0f);
    device().set_aspect_ratio(2.0f, 0.5f);
    float sx = 0, sy = 0;
    device().get_aspect_ratio(&sx, &sy);
    EXPECT_FLOAT_EQ(sx, 2.0f);
    EXPECT_FLOAT_EQ(sy, 0.5f);
    EXPECT_FLOAT_EQ(image.xform.eDx, 1.0f);
    EXPECT_FLOAT_EQ(image.xform.eM12, 0.0f);
    // A pixel put at logical (1, 2) lands at device (2*1+1, 0.5*2+2) = (3, 3).
    device().put_pixel(1, 2, RGB(255, 0, 0));
    EXPECT_EQ(image.buffer[3 * 10 + 3], 0xFF0000u);
    EXPECT_EQ(device().get_pixel(1, 2), RGB(255, 0, 0));
    device().reset_defaults();
    device().get_aspect_ratio(&sx, &sy);
    EXPECT_FLOAT_EQ(sx, 1.0f);
    EXPECT_FLOAT_EQ(sy, 1.0f);
}

// Whether the platform takes a world transform whose scale is not a finite number. The layer
// refuses it as it refuses a transform without an inverse; Windows (Wine, which runs the Windows
// builds here) takes it, and then draws nothing with it.
#ifdef _WIN32
constexpr bool platform_takes_non_finite_scales = true;
#else
constexpr bool platform_takes_non_finite_scales = false;
#endif

// A scale of 0 makes a transform the platform refuses: drawing goes on with the transform in force
// before. Every scale given is recorded and read back all the same, the refused ones included.
TEST_F(ImageDevice, RefusedScalesAreRecordedWhileTheOldTransformStays) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct { float x, y; } cases[] = {{0, 0}, {0, 3}, {3, 0}, {nan, 1}, {1, nan}, {inf, 1}, {1, -inf}, {nan, inf}};
    auto same = [](float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        device().reset_defaults();
        device().clear_target();
        device().set_aspect_ratio(2, 3);
        device().set_aspect_ratio(c.x, c.y);
        float sx = 0, sy = 0;
        device().get_aspect_ratio(&sx, &sy);
        EXPECT_TRUE(same(sx, c.x)) << sx;
        EXPECT_TRUE(same(sy, c.y)) << sy;

        const bool taken = platform_takes_non_finite_scales && !(std::isfinite(c.x) && std::isfinite(c.y));
        XFORM in_force{};
        GetWorldTransform(image.dc, &in_force);
        EXPECT_TRUE(same(in_force.eM11, taken ? c.x : 2.0f)) << in_force.eM11;
        EXPECT_TRUE(same(in_force.eM22, taken ? c.y : 3.0f)) << in_force.eM22;
        // Logical (1, 2) lands at device (2, 6) as before; under a transform taken, nowhere.
        device().put_pixel(1, 2, RGB(255, 0, 0));
        int drawn = 0;
        for (int i = 0; i < image.width * image.height; ++i) drawn += image.buffer[i] != 0;
        EXPECT_EQ(drawn, taken ? 0 : 1);
        if (!taken) {
            EXPECT_EQ(image.buffer[6 * 10 + 2], 0xFF0000u);
        }
    }
    device().reset_defaults();
}

TEST_F(ImageDevice, ModesGoToThePlatform) {
    device().set_bk_mode(TRANSPARENT);
    EXPECT_EQ(device().get_bk_mode(), TRANSPARENT);
    device().set_rop2(R2_XORPEN);
    EXPECT_EQ(device().get_rop2(), R2_XORPEN);
    device().set_poly_fill_mode(WINDING);
    EXPECT_EQ(device().get_poly_fill_mode(), WINDING);
    device().set_text_color(RGB(1, 2, 3));
    EXPECT_EQ(device().get_text_color(), RGB(1, 2, 3));
    EXPECT_EQ(GetTextColor(image.dc), RGB(1, 2, 3));
    device().set_bk_color(RGB(4, 5, 6));
    EXPECT_EQ(GetBkColor(image.dc), RGB(4, 5, 6));
}

TEST_F(ImageDevice, PixelsAndPosition) {
    device().put_pixel(9, 7, RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(device().get_pixel(9, 7), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(image.buffer[79], 0x123456u);
    EXPECT_EQ(device().get_pixel(10, 7), CLR_INVALID);
    device().put_pixel(10, 7, RGB(1, 1, 1));  // outside: nothing happens
    device().move_to(2, 3);
    device().move_rel(-5, 4);
    EXPECT_EQ(device().get_x(), -3);
    EXPECT_EQ(device().get_y(), 7);
    POINT platform{};
    GetCurrentPositionEx(image.dc, &platform);
    EXPECT_EQ(platform.x, -3);
    EXPECT_EQ(platform.y, 7);
    EXPECT_EQ(device().get_width(), 10);
    EXPECT_EQ(device().get_height(), 8);
}

TEST_F(ImageDevice, ClipRegionHidesPixels) {
    HRGN clip = CreateRectRgn(0, 0, 5, 5);
    device().set_clip_region(clip);
    DeleteObject(clip);  // the device context keeps its own copy
    device().put_pixel(6, 6, RGB(255, 255, 255));
    EXPECT_EQ(image.buffer[6 * 10 + 6], 0u);
    device().put_pixel(4, 4, RGB(255, 255, 255));
    EXPECT_EQ(device().get_pixel(4, 4), RGB(255, 255, 255));
    device().set_clip_region(nullptr);
    EXPECT_EQ(device().get_pixel(6, 6), 0u);
}

// The platform and the layer answer CLR_INVALID outside the clip region.
TEST_F(ImageDevice, ClipRegionHidesPixelsFromReading) {
#ifdef _WIN32
    GTEST_SKIP() << "Wine, which runs the Windows builds here, reads through the clip region";
#endif
    HRGN clip = CreateRectRgn(0, 0, 5, 5);
    device().set_clip_region(clip);
    DeleteObject(clip);
    EXPECT_EQ(device().get_pixel(6, 6), CLR_INVALID);
    EXPECT_EQ(device().get_pixel(4, 4), 0u);
    device().set_clip_region(nullptr);
}

TEST_F(ImageDevice, StyleGettersCopyTheRecords) {
    image.line_style.style = 7;
    const DWORD lengths[] = {4, 2};
    image.line_style.copy_pattern(lengths, 2);
    image.fill_style.style = 3;
    image.fill_style.copy_pattern(IMAGE(2, 2));
    LINESTYLE line;
    FILLSTYLE fill;
    device().get_line_style(&line);
    device().get_fill_style(&fill);
    ASSERT_NE(line.user_pattern, nullptr);
    EXPECT_NE(line.user_pattern, image.line_style.user_pattern);
    EXPECT_EQ(line.user_pattern[0], 4u);
    ASSERT_NE(fill.pattern_image, nullptr);
    EXPECT_NE(fill.pattern_image, image.fill_style.pattern_image);
    EXPECT_EQ(fill.pattern_image->get_width(), 2);
}

} // namespace
