#include "user/x_errors.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>

// Xlib's own handler, the one that ends the process. Its header (Xlibint.h) is Xlib's private
// one and defines min and max as macros, so only this declaration is taken from it.
extern "C" int _XDefaultError(Display* display, XErrorEvent* error);

namespace layer::user {
namespace {

// Xlib calls the handler with the display and the error only: what it keeps lives here.
struct HandlerState {
    std::atomic<XErrorHandler> previous{nullptr};
    std::atomic<std::uint64_t> gone{0};
    std::atomic<std::uint64_t> other{0};
    std::atomic<bool> told{false};
};

HandlerState& handler_state() {
    static HandlerState state;
    return state;
}

// Errors whose resource id names something the server does not know (any more): what a request
// for a window destroyed a moment before, by another thread or connection, runs into.
bool names_a_gone_resource(unsigned char code) {
    switch (code) {
    case BadWindow:
    case BadDrawable:
    case BadPixmap:
    case BadGC:
    case BadCursor:
    case BadColor:
    case BadFont:
        return true;
    default:
        return false;
    }
}

int on_x_error(Display* display, XErrorEvent* error) {
    HandlerState& state = handler_state();
    if (names_a_gone_resource(error->error_code)) {
        state.gone.fetch_add(1);
        return 0;
    }
    state.other.fetch_add(1);
    // A handler the program set before the layer's keeps hearing of the errors that are not about
    // gone resources: what it does with them is the program's choice. Xlib's own is never
    // called: it ends the process, running the exit handlers on whichever thread read the error
    // while the others go on drawing into what those handlers tear down. One failed request
    // leaves the connection as usable as before, so the first such error is told, as Xlib
    // tells it, and the process carries on.
    const XErrorHandler previous = state.previous.load();
    if (previous != nullptr) return previous(display, error);
    if (!state.told.exchange(true)) {
        char text[160] = {};
        XGetErrorText(display, error->error_code, text, sizeof text);
        std::fprintf(stderr,
                     "X error: %s (request %d.%d, resource 0x%lx); carrying on, later X errors are not shown\n",
                     text, error->request_code, error->minor_code, error->resourceid);
    }
    return 0;
}

} // namespace

void install_x_error_handler() {
    static const bool installed = [] {
        const XErrorHandler previous = XSetErrorHandler(on_x_error);
        if (previous != _XDefaultError && previous != on_x_error) handler_state().previous = previous;
        return true;
    }();
    (void)installed;
}

std::uint64_t x_errors_on_gone_resources() { return handler_state().gone.load(); }

std::uint64_t x_errors_other() { return handler_state().other.load(); }

} // namespace layer::user
