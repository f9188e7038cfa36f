// Window refresh benchmark: the cost of one refresh of a 1920 by 1080 window, the surface copied
// under the library lock onto the window (refresh_window, what the window thread runs every
// period), and on the layer also until the window's thread has presented the frame to the
// display (SDL on a display, counted only when headless).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "graph_state.h"
#include <pellux/pellux.h>
#include "window_thread.h"

#ifndef _WIN32
#include <layer/display.h>

#include <thread>
#endif

namespace {

using Clock = std::chrono::steady_clock;

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;
constexpr int ROUNDS = 60;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double milliseconds_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main() {
    if (!open_window(WIDTH, HEIGHT, 0)) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    Pellux::GraphWnd& window = *graph_state.window;
    DWORD* pixels = get_pixel_buffer(nullptr);
    std::vector<double> copies;
#ifndef _WIN32
    const HWND hwnd = window.hwnd.load();
    std::vector<double> presented;
#endif
    for (int round = 0; round < ROUNDS; ++round) {
        {
            LibraryLock lock;
            std::fill_n(pixels, WIDTH * HEIGHT, static_cast<DWORD>(round * 0x010203));
        }
#ifndef _WIN32
        const std::uint64_t before = layer::present_count(hwnd);
#endif
        const auto start = Clock::now();
        window.surface_changed = true;
        Pellux::refresh_window(window);
        copies.push_back(milliseconds_since(start));
#ifndef _WIN32
        // The window's thread presents what the copy marked; it may also have refreshed itself.
        while (layer::present_count(hwnd) == before) std::this_thread::yield();
        presented.push_back(milliseconds_since(start));
#endif
    }
    std::printf("window %d x %d, median of %d refreshes\n", WIDTH, HEIGHT, ROUNDS);
    std::printf("lock and copy onto the window:  %.2f ms\n", median(copies));
#ifndef _WIN32
    std::printf("until the frame is presented:    %.2f ms (%s display)\n", median(presented),
                layer::display_backend() == layer::DisplayBackend::sdl ? "SDL" : "headless");
    std::printf("frames given a new buffer:       %llu\n",
                static_cast<unsigned long long>(layer::frame_buffers_made(hwnd)));
#endif
    close_window();
    return 0;
}
