// GraphState: the one record of the library's shared state, and the library lock.
#pragma once

#include "deferred.h"
#include "platform_api.h"

class IMAGE;

// The window object and the two devices belong to the folders above this one.
namespace Pellux {
class GraphWnd;
class DrawOnImg;
class DrawOnWnd;
} // namespace Pellux

using LockFunction = void(WINAPI*)(LPCRITICAL_SECTION);

struct GraphState {
    BITMAPINFO bitmap_info;
    LockFunction lock;
    LockFunction unlock;
    CRITICAL_SECTION critical_section;
    HDC window_dc;
    HDC target_dc;
    Deferred<Pellux::GraphWnd> window;
    IMAGE* target;
    Deferred<Pellux::DrawOnImg> image_device;
    Deferred<Pellux::DrawOnWnd> window_device;
    Pellux::DrawOnImg* current_device;
    XFORM identity_xform;
};

extern GraphState graph_state;

namespace Pellux {
// The lock's function before start-up and after teardown: returns at once.
void WINAPI lock_nothing(LPCRITICAL_SECTION);
// Marks the window surface as changed since the window thread's last copy to the screen, when
// the window object exists. Provided by the window.
void mark_window_changed();
} // namespace Pellux

// Holds the library lock for one scope. Before start-up and after teardown the lock does nothing.
//
// A holder may change the window surface, so releasing this lock marks the surface as changed:
// the window thread copies it to the screen only when it has changed since its last copy (a
// reader such as get_pixel then never waits behind a copy of an unchanged surface).
class LibraryLock {
public:
    LibraryLock() { graph_state.lock(&graph_state.critical_section); }
    ~LibraryLock() {
        Pellux::mark_window_changed();
        graph_state.unlock(&graph_state.critical_section);
    }
    LibraryLock(const LibraryLock&) = delete;
    LibraryLock& operator=(const LibraryLock&) = delete;
};

// The library lock for operations that only read surfaces and state: the window surface is not
// marked as changed.
class ReadingLock {
public:
    ReadingLock() { graph_state.lock(&graph_state.critical_section); }
    ~ReadingLock() { graph_state.unlock(&graph_state.critical_section); }
    ReadingLock(const ReadingLock&) = delete;
    ReadingLock& operator=(const ReadingLock&) = delete;
};

// Leaves the library with no target, as before the first was chosen: drawing does nothing and
// queries answer "no target". Called with the library lock held, or where no other thread draws.
void forget_target();

// Start-up and teardown; run by the library itself around the program's entry point (the
// static initialiser of this folder calls the start-up, which the top of the library provides).
void library_startup();
void library_teardown();
