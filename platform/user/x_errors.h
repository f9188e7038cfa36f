// The layer's handler of the errors an X display server reports. Xlib's own prints the error and
// ends the process from whichever thread happened to read it; the layer's windows come and go
// while other threads still draw, so an error about a window already gone must not end anything.
#pragma once

#include <cstdint>

namespace layer::user {

// Makes the layer's handler the process's X error handler, once. Called before SDL's video
// starts: SDL then puts a handler of its own in front, which passes every error on to this one.
void install_x_error_handler();

// Errors ignored because they name a resource the server no longer knows (a window already
// destroyed), and all the others, since the handler was installed.
std::uint64_t x_errors_on_gone_resources();
std::uint64_t x_errors_other();

} // namespace layer::user
