#include "user/x11_wait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace layer::user {
namespace {

// SDL's connection to the X server: SDL2 tells it only for a window, so a hidden one is made
// and destroyed again. No other thread can be waking the display thread yet.
Display* sdl_x_display() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return nullptr;
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
    if (window == nullptr) return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    Display* display = nullptr;
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) display = info.info.x11.display;
    SDL_DestroyWindow(window);
    return display;
}

} // namespace

std::unique_ptr<X11Wait> X11Wait::make() {
    Display* display = sdl_x_display();
    if (display == nullptr) return nullptr;
    const int wake_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_fd < 0) return nullptr;
    return std::unique_ptr<X11Wait>(new X11Wait(display, wake_fd));
}

X11Wait::~X11Wait() { close(wake_fd_); }

void X11Wait::wake() {
    const std::uint64_t one = 1;
    // Fails only when the counter is about to overflow, and then a wake is pending anyway.
    [[maybe_unused]] const ssize_t written = write(wake_fd_, &one, sizeof one);
}

void X11Wait::wait(int timeout_ms) {
    Display* display = static_cast<Display*>(display_);
    // Flushes, then reads what the server has sent so far without blocking: events Xlib holds
    // would not make the connection readable.
    if (XEventsQueued(display, QueuedAfterFlush) > 0) return;
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    if (poll(fds, 2, timeout_ms) > 0 && (fds[1].revents & POLLIN) != 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read_back = read(wake_fd_, &count, sizeof count);
    }
}

} // namespace layer::user
