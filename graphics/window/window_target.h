// The window's own ways of acting on the library state, for the window object and the free
// functions above it alike (the window never goes through the public functions).
#pragma once

namespace Pellux {

// Makes the window object the current target, with the window device as the current device.
void select_window_target();
// Whether the window device is the current device: only it can copy the surface to the screen.
bool window_device_current();

} // namespace Pellux
