// Waiting for the window thread to queue input, shared by the mouse and the keyboard readers.
#pragma once

#include "graph_wnd.h"

namespace Pellux {

// Waits until queued(window) holds, at most timeout_ms (INFINITE: no limit). The window procedure
// is asked once with request to signal the window's event on the next input of that kind.
// False when the time ran out or no window is open.
bool wait_for_input(bool (*queued)(GraphWnd& window), UINT request, DWORD timeout_ms);

} // namespace Pellux
