// The window, target, batch and picture functions programs call.
#include <pellux/pictures.h>
#include <pellux/window.h>

#include "draw_on_img.h"
#include "draw_on_wnd.h"
#include "graph_state.h"
#include "graph_wnd.h"
#include "image_loading.h"
#include "utf8_text.h"
#include "window_target.h"

HWND open_window(int width, int height, int flags) { return graph_state.window_device->open_window(width, height, flags); }

void close_window() { graph_state.window_device->close_window(); }

void set_target_image(IMAGE* image) {
    if (!image) {
        Pellux::select_window_target();
        return;
    }
    LibraryLock lock;
    graph_state.target = image;
    graph_state.current_device = graph_state.image_device.get();
    graph_state.window_dc = nullptr;
    graph_state.target_dc = image->dc;
}

COLORREF get_pixel(int x, int y) {
    // Before any target has been chosen there is no device to ask: no pixel there.
    Pellux::DrawOnImg* device = graph_state.current_device;
    return device ? device->get_pixel(x, y) : CLR_INVALID;
}

// Only the window device has the batch operations; with an image as the target (or none) there is
// nothing on the screen that belongs to the target.
void begin_batch() {
    if (Pellux::window_device_current()) graph_state.window_device->begin_batch();
}

void flush_batch() {
    if (Pellux::window_device_current()) graph_state.window_device->flush_batch();
}

void flush_batch_rect(int left, int top, int right, int bottom) {
    if (Pellux::window_device_current()) graph_state.window_device->flush_batch_rect(left, top, right, bottom);
}

void end_batch() {
    if (Pellux::window_device_current()) graph_state.window_device->end_batch();
}

void end_batch_rect(int left, int top, int right, int bottom) {
    if (Pellux::window_device_current()) graph_state.window_device->end_batch_rect(left, top, right, bottom);
}

DWORD* get_pixel_buffer(IMAGE* image) {
    if (image) return image->buffer;
    Pellux::GraphWnd* window = graph_state.window.get();
    if (!window) return nullptr;
    // What the program writes through the pointer cannot be seen: refresh the screen every time.
    if (window->buffer) window->buffer_handed_out = true;
    return window->buffer;
}

void load_image(IMAGE* image, const WCHAR* path, int width, int height, bool resize) {
    Pellux::GraphWnd* window = graph_state.window.get();
    IMAGE* target = image ? image : window;
    if (!target) return;
    // Before any window was opened there is no window surface to load into (drawing does nothing
    // then either), and one made now would live on unseen until the program ends.
    if (!image && !window->bitmap && !window->hwnd.load()) return;
    load_image_into(target, path, width, height, resize);
}

void load_image(IMAGE* image, const char* path, int width, int height, bool resize) {
    // A name that is not UTF-8 would be read as another name.
    if (const auto wide_path = Pellux::utf16_from_valid_utf8(path))
        load_image(image, wide_path->c_str(), width, height, resize);
}

void put_image(int x, int y, const IMAGE* image, DWORD rop) {
    if (!image || !graph_state.target_dc) return;
    const int width = image->width;
    const int height = image->height;
    LibraryLock lock;
    BitBlt(graph_state.target_dc, x, y, width, height, image->dc, 0, 0, rop);
}
