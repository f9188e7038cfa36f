// Waiting for the window thread to queue input, shared by the mouse and the keyboard readers.
#pragma once

#include "graph_wnd.h"

namespace Pellux {

// Waits until queued(window) holds, at most timeout_ms (INFINITE: no limit). The window procedure
// is asked once with request to signal the window's event on the next input of that kind.
// False when the time ran out or no window is open.
bool wait_for_input(bool (*queued)(GraphWnd& window), UINT request, DWORD timeout_ms);

} // namespace Pellux

// A thread asks the window procedure to release it with the next mouse message, or key press.
constexpr UINT MOUSE_WAIT_REQUEST = WM_USER + 1;
constexpr UINT KEY_WAIT_REQUEST = WM_USER + 2;
