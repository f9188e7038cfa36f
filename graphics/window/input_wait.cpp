#include "input_wait.h"

#include "window_module.h"

namespace Pellux {

namespace {

// How often a wait looks at the queue and the window while it waits for the event.
constexpr DWORD wait_slice_ms = 10;

} // namespace

bool wait_for_input(bool (*queued)(GraphWnd& window), UINT request, DWORD timeout_ms) {
    const DWORD started = GetTickCount();
    bool requested = false;
    for (;;) {
        GraphWnd* window = window_object.load();
        if (!window) return false;
        if (queued(*window)) return true;
        HWND hwnd = window->hwnd.load();
        if (!hwnd) return false;  // closed, or an open under way: nothing to wait for
        const DWORD waited = GetTickCount() - started;
        if (timeout_ms != INFINITE && waited >= timeout_ms) return false;
        if (!requested) {
            // Posted, not sent: a busy window thread cannot hold the caller up.
            requested = PostMessageW(hwnd, request, 0, 0) != FALSE;
        }
        DWORD slice = wait_slice_ms;
        if (timeout_ms != INFINITE && timeout_ms - waited < slice) slice = timeout_ms - waited;
        // The event also serves open's handshake and the other kind of input, so a signal is only
        // a hint: the loop looks at the queue itself. Input queued before the request was handled
        // releases nobody and is found by the next look.
        if (WaitForSingleObject(window->event, slice) == WAIT_OBJECT_0) requested = false;
    }
}

} // namespace Pellux
