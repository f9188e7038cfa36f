// The sizes a window may take. Like the platform, the layer keeps overlapped windows and windows
// with a sizing frame within the screen plus their sizing frames, whatever size they ask for,
// unless the window's procedure answers WM_GETMINMAXINFO with other limits. So a window never
// holds client-area pixels for more than about a screen.
#pragma once

#include "win32.h"
#include "user/window.h"

#include <memory>

namespace layer::user {

// The largest outer size a limited window takes without a wish of its own (SM_CXMAXTRACK,
// SM_CYMAXTRACK): the screen plus a sizing frame on each side.
SIZE max_track_size();

// Whether windows of a style are held to limits: a sizing frame, or neither popup nor child.
bool has_size_limits(DWORD style);

// The limits the layer offers a window of the given frame before asking it.
MINMAXINFO default_size_limits(const RECT& insets);

// The outer size a window takes when asked for `outer`. On the window's own thread its procedure
// is asked (WM_GETMINMAXINFO); from another thread the layer's limits apply, since the layer
// never waits for another thread's window procedure.
SIZE limited_size(const std::shared_ptr<Window>& window, SIZE outer);

} // namespace layer::user
