// The library state: choosing the target and the free functions that go through the device.
#include <gtest/gtest.h>

#include "draw_on_wnd.h"
#include "graph_state.h"
#include <pellux/pellux.h>
#include "image_helpers.h"
#include "graph_wnd.h"

namespace {

class Target : public testing::Test {
protected:
    void TearDown() override { set_target_image(nullptr); }
};

TEST_F(Target, ImageThenWindow) {
    IMAGE image(4, 4);
    set_target_image(&image);
    EXPECT_EQ(graph_state.target, &image);
    EXPECT_EQ(graph_state.current_device, graph_state.image_device.get());
    EXPECT_EQ(graph_state.window_dc, nullptr);
    EXPECT_EQ(graph_state.target_dc, image.dc);

    set_target_image(nullptr);
    EXPECT_EQ(graph_state.target, graph_state.window.get());
    EXPECT_EQ(graph_state.current_device, static_cast<Pellux::DrawOnImg*>(graph_state.window_device.get()));
    EXPECT_EQ(graph_state.window_dc, graph_state.window->client_dc);
    EXPECT_EQ(graph_state.target_dc, graph_state.window->dc);
}

TEST_F(Target, GetPixelReadsTheTargetInColourOrder) {
    IMAGE image(3, 2);
    image.buffer[0] = 0xFF0000;  // red in pixel order
    image.buffer[1] = 0x0000FF;  // blue
    image.buffer[5] = 0x123456;
    set_target_image(&image);
    EXPECT_EQ(get_pixel(0, 0), 255u);
    EXPECT_EQ(get_pixel(1, 0), 16711680u);
    EXPECT_EQ(get_pixel(2, 1), 0x563412u);
    EXPECT_EQ(get_pixel(3, 0), CLR_INVALID);
    EXPECT_EQ(get_pixel(-1, 0), CLR_INVALID);
    EXPECT_EQ(get_pixel(0, 2), CLR_INVALID);
}

// Sets the one pixel of the default bitmap that every memory device context holds until a bitmap
// of its own is selected (the platform shares it between them all).
void set_shared_default_pixel(COLORREF color) {
    HDC probe = CreateCompatibleDC(nullptr);
    SetPixelV(probe, 0, 0, color);
    DeleteDC(probe);
}

// An image without a surface reads as the platform's memory device contexts do without a bitmap
// of their own: they hold a one-pixel default bitmap, black unless drawn on, so (0, 0) reads
// black and every other point is off the surface.
TEST_F(Target, GetPixelWithoutSurfaceReadsTheOnePixelDefault) {
    set_shared_default_pixel(RGB(0, 0, 0));
    const struct { int w, h; } sizes[] = {{0, 0}, {0, 7}, {7, 0}, {-1, 5}, {-4, -4}, {100000, 100000}, {1 << 20, 1}};
    const struct { int x, y; COLORREF expected; } points[] = {
        {0, 0, RGB(0, 0, 0)}, {5, 5, CLR_INVALID}, {1, 0, CLR_INVALID}, {0, 1, CLR_INVALID},
        {-1, 0, CLR_INVALID}, {0, -1, CLR_INVALID}, {-5, -5, CLR_INVALID}, {6, 0, CLR_INVALID},
    };
    for (auto size : sizes) {
        IMAGE image(size.w, size.h);
        ASSERT_EQ(image.buffer, nullptr);
        set_target_image(&image);
        for (auto p : points)
            EXPECT_EQ(get_pixel(p.x, p.y), p.expected) << size.w << "x" << size.h << " at " << p.x << ", " << p.y;
        // The origin moves the one pixel; a scale leaves it at (0, 0).
        set_origin(-3, -2);
        EXPECT_EQ(get_pixel(0, 0), CLR_INVALID) << size.w << "x" << size.h;
        EXPECT_EQ(get_pixel(3, 2), RGB(0, 0, 0)) << size.w << "x" << size.h;
        set_origin(0, 0);
        set_aspect_ratio(3, 3);
        EXPECT_EQ(get_pixel(0, 0), RGB(0, 0, 0)) << size.w << "x" << size.h;
        EXPECT_EQ(get_pixel(5, 5), CLR_INVALID) << size.w << "x" << size.h;
        set_target_image(nullptr);
    }
    // The pixel is the platform's, shared: what one device context leaves there, all read.
    set_shared_default_pixel(RGB(255, 255, 255));
    IMAGE image(0, 0);
    set_target_image(&image);
    EXPECT_EQ(get_pixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(get_pixel(0, 1), CLR_INVALID);
    set_shared_default_pixel(RGB(0, 0, 0));
    EXPECT_EQ(get_pixel(0, 0), RGB(0, 0, 0));
}

// With an image as the target there is no window copy to make: the image is left alone.
TEST_F(Target, FlushBatchWithImageTargetTouchesNothing) {
    IMAGE image(3, 3);
    fill_pattern(image);
    const auto before = pixels_of(image);
    set_target_image(&image);
    flush_batch();
    EXPECT_EQ(pixels_of(image), before);
    EXPECT_EQ(graph_state.target, &image);
}

TEST_F(Target, PixelBufferOfImagesAndWindow) {
    IMAGE image(2, 2);
    EXPECT_EQ(get_pixel_buffer(&image), image.buffer);
    EXPECT_EQ(get_pixel_buffer(nullptr), graph_state.window->buffer);
}

TEST_F(Target, PutImageWithoutWindowSurfaceIsHarmless) {
    // The window has not been opened in this program: its surface is empty.
    set_target_image(nullptr);
    ASSERT_EQ(graph_state.window->get_width(), 0);
    IMAGE image(2, 2);
    image.buffer[3] = 0x123456;
    put_image(0, 0, &image, SRCCOPY);
    // No surface was made for it: the window stays empty and has no pixel to read.
    EXPECT_EQ(graph_state.window->buffer, nullptr);
    EXPECT_EQ(graph_state.window->get_width(), 0);
    EXPECT_EQ(graph_state.window->get_height(), 0);
    EXPECT_EQ(get_pixel(1, 1), CLR_INVALID);
    EXPECT_EQ(image.buffer[3], 0x123456u);
    // The copy reached the one-pixel default bitmap of the surfaceless window's device context,
    // which every memory device context shares: it is left black, as it was found.
    set_shared_default_pixel(RGB(0, 0, 0));
    // The same call onto a surface copies: the one above was held back for want of a surface.
    IMAGE target(2, 2);
    set_target_image(&target);
    put_image(0, 0, &image, SRCCOPY);
    EXPECT_EQ(target.buffer[3], 0x123456u);
}

} // namespace
