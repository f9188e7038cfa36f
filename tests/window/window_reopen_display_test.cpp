// The library's window on a real X display (the test program runs inside an X server of its own):
// opened and closed over and over while other threads draw on it, every window the display
// thread made is gone again at once, and the process must go on through whatever the display
// server says about those windows.
#include <layer/display.h>

#include <atomic>
#include <thread>
#include <vector>

#include "window_test_support.h"

namespace {

using namespace window_test;

constexpr int reopen_rounds = 100;
constexpr int drawing_threads = 2;

// Threads that draw on the window device until they are destroyed, counting their rounds.
class Drawers {
public:
    explicit Drawers(int count) {
        for (int seed = 1; seed <= count; ++seed) threads_.emplace_back([this, seed] { draw(seed); });
    }
    ~Drawers() {
        stop_ = true;
        for (auto& thread : threads_) thread.join();
    }
    int rounds() const { return rounds_.load(); }

private:
    void draw(int seed) {
        Pellux::DrawOnWnd& device = window_device();
        for (int round = 0; !stop_.load(); ++round) {
            const COLORREF color = RGB((round * 7 + seed) % 256, round * 13 % 256, seed * 40 % 256);
            device.put_pixel((round + seed) % 80, round % 60, color);
            device.set_fill_color(color);
            device.fill_rectangle(seed * 10, 0, seed * 10 + 8, round % 60);
            if (round % 16 == 0) device.flush_batch();
            rounds_.fetch_add(1);
        }
    }
    std::atomic<bool> stop_{false};
    std::atomic<int> rounds_{0};
    std::vector<std::thread> threads_;
};

using WindowOnDisplay = WindowTest;

TEST_F(WindowOnDisplay, ReopenedManyTimesWhileOtherThreadsDraw) {
    // The program brings its own display: without it the SDL backend would not be under test.
    ASSERT_EQ(layer::display_backend(), layer::DisplayBackend::sdl);
    const layer::XErrorCounts errors_before = layer::x_error_counts();
    // The first window makes the window the drawing target; the drawers then go on through every
    // close and open.
    ASSERT_NE(open_window(80, 60, 0), nullptr);
    {
        Drawers drawers(drawing_threads);
        for (int i = 0; i < reopen_rounds; ++i) {
            const HWND hwnd = open_window(80 + i % 7, 60 + i % 5, 0);
            ASSERT_NE(hwnd, nullptr) << "round " << i;
            // The drawers reach this window, and it has shown a frame, before it goes.
            const int drawn = drawers.rounds();
            EXPECT_TRUE(wait_until([&] { return drawers.rounds() > drawn + drawing_threads; })) << "round " << i;
            EXPECT_TRUE(wait_until([&] { return layer::present_count(hwnd) > 0; })) << "round " << i;
            close_window();
            // Its thread takes it down; close_window waits for that only so long.
            EXPECT_TRUE(wait_until([&] { return !IsWindow(hwnd); })) << "round " << i;
        }
    }

    // After all that the display still shows what is drawn.
    const HWND hwnd = open_window(90, 70, 0);
    ASSERT_NE(hwnd, nullptr);
    window_device().put_pixel(40, 30, RGB(10, 200, 30));
    EXPECT_TRUE(wait_until([&] {
        const layer::WindowPixels shown = layer::displayed_pixels(hwnd);
        return shown.width == 90 && shown.height == 70 && shown.at(40, 30) == 0x000AC81Eu;
    }));
    // The layer's handler would have let the process survive them, but no request may name a
    // window already gone: all of them go out on the display thread's one connection, in order.
    const layer::XErrorCounts errors_after = layer::x_error_counts();
    EXPECT_EQ(errors_after.gone_resources, errors_before.gone_resources);
    EXPECT_EQ(errors_after.other, errors_before.other);
}

} // namespace
