/*
 * Implements the layer's display queries and input injection on top of the user-level window
 * registry. Each query first looks the window up by handle and returns an empty result or 0 for an
 * unknown handle. Pixels can be read at three stages: the backing store's current content, the
 * last frame handed over for presentation, and what the display reads back. Injected input passes
 * straight to the user-level delivery functions.
 */
#include "layer/display.h"

#include "user/display.h"
#include "user/frame_pool.h"
#include "user/input.h"
#include "user/presenter.h"
#include "user/window.h"
#include "user/wm_lock.h"
#include "user/x_errors.h"

namespace layer {
namespace {

// A null frame gives an empty WindowPixels.
WindowPixels from_frame(const std::shared_ptr<const user::Frame>& frame) {
    WindowPixels out;
    if (frame) {
        out.width = frame->width;
        out.height = frame->height;
        out.pixels = frame->pixels;
    }
    return out;
}

} // namespace

DisplayBackend display_backend() {
    return user::display().is_headless() ? DisplayBackend::headless : DisplayBackend::sdl;
}

void keep_presented_frames(bool keep) { user::keep_frames(keep); }

WindowPixels backing_store_pixels(HWND hwnd) {
    WindowPixels out;
    // snapshot takes the store's own mutex, not the window-manager lock.
    if (auto window = user::find_window(hwnd)) out.pixels = window->store->snapshot(out.width, out.height);
    return out;
}

WindowPixels presented_pixels(HWND hwnd) {
    auto window = user::find_window(hwnd);
    if (!window) return {};
    std::shared_ptr<const user::Frame> frame;
    {
        // Only the shared_ptr copy happens under the window-manager lock. The pixels are copied
        // after the lock is released, and the shared_ptr keeps the frame alive in the meantime.
        std::lock_guard lock(user::wm_mutex());
        frame = window->presented;
    }
    return from_frame(frame);
}

WindowPixels displayed_pixels(HWND hwnd) {
    if (!user::find_window(hwnd)) return {};
    return from_frame(user::display().read_back(hwnd));
}

std::uint64_t present_count(HWND hwnd) {
    auto window = user::find_window(hwnd);
    if (!window) return 0;
    // present_count is read under the same lock that guards presented.
    std::lock_guard lock(user::wm_mutex());
    return window->present_count;
}

std::uint64_t frame_buffers_made(HWND hwnd) {
    auto window = user::find_window(hwnd);
    return window ? window->frames->buffers_made() : 0;
}

bool inject_mouse_move(HWND hwnd, int x, int y, WPARAM keys) {
    return user::deliver_mouse_move(hwnd, POINT{x, y}, keys);
}

bool inject_mouse_button(HWND hwnd, MouseButton button, bool down, int x, int y, WPARAM keys, int clicks) {
    return user::deliver_mouse_button(hwnd, static_cast<user::MouseButton>(button), down, clicks, POINT{x, y}, keys);
}

bool inject_mouse_wheel(HWND hwnd, int x, int y, int delta, WPARAM keys) {
    return user::deliver_mouse_wheel(hwnd, POINT{x, y}, delta, keys);
}

bool inject_key(HWND hwnd, UINT virtual_key, bool down, bool repeat) {
    return user::deliver_key(hwnd, virtual_key, down, repeat, 0);
}

bool inject_close(HWND hwnd) { return user::deliver_close(hwnd); }

// Two counts: X errors on resources that are already gone, and all other X errors.
XErrorCounts x_error_counts() { return XErrorCounts{user::x_errors_on_gone_resources(), user::x_errors_other()}; }

} // namespace layer
