// The library when memory runs out (Linux: the layer's allocation hook): a window whose backing
// store or surface cannot be made is not given out as open, nothing escapes the window thread,
// and a load whose surface cannot be made leaves its image as it was.
#include <string>

#include "layer/allocation_limit.h"
#include "window_test_support.h"

namespace {

using namespace window_test;

constexpr int WIDTH = 64, HEIGHT = 48;
constexpr std::size_t LARGE = WIDTH * HEIGHT * 4 - 1;

// Each test's library starts without a window surface, so that an open needs a new one.
class WindowOutOfMemory : public WindowTest {
protected:
    void TearDown() override {
        layer::refuse_allocations_above(0);
        WindowTest::TearDown();
    }
};

TEST_F(WindowOutOfMemory, WindowWithoutItsPixelsIsNotOpened) {
    // 0: the window's backing store is refused (on its thread); 1: the surface is.
    for (unsigned allowed : {0u, 1u}) {
        layer::refuse_allocations_above(LARGE, allowed);
        const HWND hwnd = open_window(WIDTH, HEIGHT, 0);
        layer::refuse_allocations_above(0);
        EXPECT_EQ(hwnd, nullptr) << allowed;
        EXPECT_EQ(window().hwnd.load(), nullptr) << allowed;
        close_window();
    }
    // With memory again, the same window opens with its pixels.
    const HWND hwnd = open_window(WIDTH, HEIGHT, 0);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(window().width, WIDTH);
    EXPECT_EQ(get_pixel(WIDTH - 1, HEIGHT - 1), RGB(0, 0, 0));
    close_window();
}

// A picture that cannot be given a surface of its size leaves the image as it was.
TEST_F(WindowOutOfMemory, LoadIntoAnImageThatCannotGrowLeavesItAsItWas) {
    IMAGE image(2, 2);
    image.buffer[0] = 0x123456;
    const std::string path = std::string(PELLUX_FIXTURES) + "/bmp_rgb24.bmp";
    WCHAR wide_path[512] = {};
    for (size_t i = 0; i < path.size() && i < 511; ++i) wide_path[i] = static_cast<WCHAR>(path[i]);
    // Decoding is let through; the new surface is refused.
    layer::refuse_allocations_above(2 * 2 * 4, 1);
    load_image(&image, wide_path, 0, 0, true);
    layer::refuse_allocations_above(0);
    EXPECT_EQ(image.get_width(), 2);
    EXPECT_EQ(image.get_height(), 2);
    EXPECT_EQ(image.buffer[0], 0x123456u);
}

} // namespace
