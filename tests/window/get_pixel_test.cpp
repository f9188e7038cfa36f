// get_pixel reads the surface directly where it can; whatever the DC's state, it must answer
// exactly what GetPixel on the target's device context answers, on and off the surface.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graph_state.h"
#include <pellux/pellux.h>
#include "graph_wnd.h"
#include "draw_on_wnd.h"
#include "window_test_support.h"

namespace {

constexpr int W = 37;
constexpr int H = 23;
constexpr int MARGIN = 3;  // how far beyond the surface the comparison reaches

// Every pixel a different value, the spare top byte included.
void fill_with_pattern(DWORD* pixels) {
    for (unsigned i = 0; i < static_cast<unsigned>(W * H); ++i) pixels[i] = i * 2654435761u ^ (i << 7) ^ 0x5A000000u;
}

Pellux::DrawOnImg& device() { return *graph_state.current_device; }

void select_rectangle_clip(int left, int top, int right, int bottom) {
    HRGN region = CreateRectRgn(left, top, right, bottom);
    device().set_clip_region(region);
    DeleteObject(region);
}

struct StateCase {
    const char* name;
    std::function<void()> apply;
};

const std::vector<StateCase>& state_cases() {
    static const std::vector<StateCase> cases{
        {"identity", [] {}},
        {"moved origin", [] { device().set_origin(3, -2); }},
        {"origin moved and back", [] {
             device().set_origin(4, 5);
             device().set_origin(0, 0);
         }},
        {"scaled", [] { device().set_aspect_ratio(2.0f, 0.5f); }},
        {"mirrored", [] { device().set_aspect_ratio(-1.0f, 1.0f); }},
        {"clip region", [] { select_rectangle_clip(4, 3, 20, 15); }},
        {"clip region removed", [] {
             select_rectangle_clip(4, 3, 20, 15);
             device().set_clip_region(nullptr);
         }},
        {"clip region and origin", [] {
             select_rectangle_clip(0, 0, 9, 30);
             device().set_origin(-1, 0);
         }},
        {"defaults after a clip region", [] {
             select_rectangle_clip(2, 2, 5, 5);
             device().reset_defaults();
         }},
    };
    return cases;
}

// Compares get_pixel with GetPixel on dc at every point of the surface and around it, under
// the library lock (the window thread changes the window DC's transform while it refreshes).
void expect_same_as_platform(HDC dc) {
    int differing = 0;
    std::string first;
    for (int y = -MARGIN; y < H + MARGIN; ++y)
        for (int x = -MARGIN; x < W + MARGIN; ++x) {
            ReadingLock lock;
            const COLORREF expected = GetPixel(dc, x, y);
            const COLORREF read = get_pixel(x, y);
            if (read != expected && differing++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(read) + " instead of " +
                        std::to_string(expected);
        }
    EXPECT_EQ(differing, 0) << "first at " << first;
}

class GetPixelMatchesPlatform : public window_test::WindowTest {
protected:
    void TearDown() override {
        device().reset_defaults();
        WindowTest::TearDown();
    }
};

TEST_F(GetPixelMatchesPlatform, OnAnImage) {
    IMAGE image(W, H);
    set_target_image(&image);
    for (const StateCase& state : state_cases()) {
        SCOPED_TRACE(state.name);
        device().reset_defaults();
        fill_with_pattern(get_pixel_buffer(&image));
        state.apply();
        expect_same_as_platform(image.dc);
    }
    device().reset_defaults();
    set_target_image(nullptr);
}

TEST_F(GetPixelMatchesPlatform, OnTheWindow) {
    open_window(W, H, 0);
    // Written directly rather than through get_pixel_buffer, which would make every later
    // refresh of this process copy the surface, changed or not.
    DWORD* surface = graph_state.window->buffer;
    ASSERT_NE(surface, nullptr);
    for (const StateCase& state : state_cases()) {
        SCOPED_TRACE(state.name);
        device().reset_defaults();
        {
            LibraryLock lock;
            fill_with_pattern(surface);
        }
        state.apply();
        expect_same_as_platform(graph_state.window->dc);
    }
}

// Without a surface there is nothing to read directly: the platform's answer stands.
TEST_F(GetPixelMatchesPlatform, OnAnImageWithoutSurface) {
    IMAGE image(0, 0);
    set_target_image(&image);
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) EXPECT_EQ(get_pixel(x, y), GetPixel(image.dc, x, y)) << x << ", " << y;
    set_target_image(nullptr);
}

} // namespace
