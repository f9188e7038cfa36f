/*
 * Makes X requests that fail on the server, each on a fresh connection, so the errors reach
 * whatever error handler the process has installed. make_gone_resource_request opens a connection,
 * runs one entry of a table of requests that create and destroy a resource and then name it, and
 * calls XSync so the error arrives before it returns. make_unknown_atom_request does the same with
 * an atom lookup. A counting handler can be installed with XSetErrorHandler, and its count is read
 * back through program_handler_calls.
 */
#include "x_requests.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <atomic>
#include <functional>
#include <memory>

namespace x_requests {
namespace {

// Deleter so a Connection closes its display on every return path.
struct CloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using Connection = std::unique_ptr<Display, CloseDisplay>;

Window make_window(Display* display) {
    // A 10x10 borderless window on the root, made only to be destroyed and then named.
    return XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
}

struct GoneResourceRequest {
    const char* name;
    std::function<void(Display*)> request;
};

// Each entry destroys its resource on the same connection before naming it, so the server already
// treats the id as unknown when the failing request arrives.
const GoneResourceRequest gone_resource_requests[] = {
    // What SDL's wake of the display thread sends.
    {"XSendEvent to a destroyed window",
     [](Display* display) {
         const Window window = make_window(display);
         XDestroyWindow(display, window);
         XEvent event{};
         event.xclient.type = ClientMessage;
         event.xclient.window = window;
         event.xclient.format = 8;
         XSendEvent(display, window, False, NoEventMask, &event);
     }},
    {"XChangeProperty of a destroyed window",
     [](Display* display) {
         const Window window = make_window(display);
         XDestroyWindow(display, window);
         const unsigned char data[] = "x";
         XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace, data, 1);
     }},
    // An error in place of a reply.
    {"XGetGeometry of a destroyed window",
     [](Display* display) {
         const Window window = make_window(display);
         XDestroyWindow(display, window);
         Window root = 0;
         int x = 0, y = 0;
         unsigned width = 0, height = 0, border = 0, depth = 0;
         // XGetGeometry waits for a reply, so the error comes back in its place and the out values
         // keep their zeros.
         XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth);
     }},
    {"XCopyArea from a destroyed window",
     [](Display* display) {
         const Window window = make_window(display);
         XDestroyWindow(display, window);
         const Window root = DefaultRootWindow(display);
         // The GC is made on the root, which stays valid, so only the source drawable is gone.
         GC gc = XCreateGC(display, root, 0, nullptr);
         XCopyArea(display, window, root, gc, 0, 0, 4, 4, 0, 0);
         XFreeGC(display, gc);
     }},
    {"XFreePixmap of a freed pixmap",
     [](Display* display) {
         const Pixmap pixmap = XCreatePixmap(display, DefaultRootWindow(display), 4, 4, DefaultDepth(display, DefaultScreen(display)));
         XFreePixmap(display, pixmap);
         // The second free names an id the first has already released.
         XFreePixmap(display, pixmap);
     }},
};

std::atomic<int>& program_calls() {
    // Shared by program_handler and program_handler_calls; atomic because the handler may run on
    // another thread than the one reading the count.
    static std::atomic<int> calls{0};
    return calls;
}

int program_handler(Display*, XErrorEvent*) {
    program_calls().fetch_add(1);
    return 0;
}

} // namespace

std::size_t gone_resource_request_count() { return std::size(gone_resource_requests); }

// No bounds check: index must be below gone_resource_request_count().
std::string gone_resource_request_name(std::size_t index) { return gone_resource_requests[index].name; }

bool make_gone_resource_request(std::size_t index) {
    Connection display(XOpenDisplay(nullptr));
    if (!display) return false;
    gone_resource_requests[index].request(display.get());
    // XSync returns only once the server has handled every request sent, so the error has been
    // delivered by the time this returns true.
    XSync(display.get(), False);
    return true;
}

bool make_unknown_atom_request() {
    Connection display(XOpenDisplay(nullptr));
    if (!display) return false;
    // Only a name actually returned is freed.
    if (char* name = XGetAtomName(display.get(), static_cast<Atom>(0x1FFFFFFF))) XFree(name);
    XSync(display.get(), False);
    return true;
}

// Replaces the process-wide Xlib handler.
void set_program_handler() { XSetErrorHandler(program_handler); }

int program_handler_calls() { return program_calls().load(); }

} // namespace x_requests
