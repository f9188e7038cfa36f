// The library's start-up and teardown: they make and end the window object and both devices,
// so they sit above the folders that define them.
#include <cstdlib>

#include "draw_on_wnd.h"
#include "graph_state.h"
#include "graph_wnd.h"
#include "imaging_binding.h"

namespace {

void teardown_at_exit() { library_teardown(); }

void unlock_nothing() {
    graph_state.lock = graph_state.unlock = Pellux::lock_nothing;
}

} // namespace

void library_startup() {
    InitializeCriticalSection(&graph_state.critical_section);
    graph_state.lock = EnterCriticalSection;
    graph_state.unlock = LeaveCriticalSection;
    GdiSetBatchLimit(1);
    imaging_startup();
    try {
        graph_state.window.construct();
        try {
            graph_state.image_device.construct();
            graph_state.window_device.construct();
        } catch (...) {
            graph_state.image_device.destroy();
            throw;
        }
    } catch (...) {
        graph_state.window.destroy();
        imaging_shutdown();
        DeleteCriticalSection(&graph_state.critical_section);
        unlock_nothing();
        throw;
    }
    // Once, however often the library is started again after a teardown.
    static const bool teardown_registered = std::atexit(teardown_at_exit) == 0;
    (void)teardown_registered;
}

void library_teardown() {
    if (!graph_state.window.alive()) return;  // never started, or already torn down
    graph_state.window_device.destroy();
    graph_state.image_device.destroy();
    graph_state.window.destroy();
    // Nothing is chosen any more: a start-up after this begins as the first did.
    forget_target();
    imaging_shutdown();
    DeleteCriticalSection(&graph_state.critical_section);
    unlock_nothing();
}
