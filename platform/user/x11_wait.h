// How the SDL backend's display thread waits on X11: for the display server's next event, or for
// a wake from another thread.
//
// SDL's own wait is woken by an X event that the waking thread sends, through a connection of
// SDL's own, to one of the display thread's windows. The display thread may destroy that window
// in the meantime, and the server can take the destroy (on SDL's main connection) before the
// wake: the wake then names a window the server no longer knows (BadWindow). Here the waking
// threads only write to an eventfd, and the display thread polls it beside SDL's connection.
#pragma once

#include <memory>

namespace layer::user {

class X11Wait {
public:
    // Called on the display thread once SDL's video has started, before any window is made (it
    // makes one of its own for a moment to find SDL's connection). Null when SDL's video is not
    // on X11.
    static std::unique_ptr<X11Wait> make();
    ~X11Wait();
    X11Wait(const X11Wait&) = delete;
    X11Wait& operator=(const X11Wait&) = delete;

    // Any thread: ends the display thread's wait, or its next one.
    void wake();
    // Display thread: returns once the server has sent something, a wake has come or timeout_ms
    // have passed; at once when Xlib already holds events that SDL has not taken yet. Requests
    // still in Xlib's buffer go to the server first.
    void wait(int timeout_ms);

private:
    X11Wait(void* display, int wake_fd) : display_(display), wake_fd_(wake_fd) {}
    void* display_;  // SDL's connection (Display*), used on the display thread only
    int wake_fd_;
};

} // namespace layer::user
