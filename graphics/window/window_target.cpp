/*
 * Points the library state at the window object and its device, under the library lock, and lets
 * callers ask whether that device is current or mark the surface for the next refresh.
 */
#include "window_target.h"

#include "draw_on_wnd.h"
#include "graph_state.h"
#include "graph_wnd.h"

namespace Pellux {

void select_window_target() {
    LibraryLock lock;
    graph_state.window_dc = graph_state.window->client_dc;
    graph_state.target_dc = graph_state.window->dc;
    graph_state.target = graph_state.window.get();
    graph_state.current_device = graph_state.window_device.get();
}

bool window_device_current() {
    // The null check keeps this false before any device is chosen, even when no window device
    // exists yet either.
    return graph_state.current_device && graph_state.current_device == graph_state.window_device.get();
}

void mark_window_changed() {
    if (GraphWnd* window = graph_state.window.get()) window->surface_changed.store(true, std::memory_order_relaxed);
}

} // namespace Pellux
