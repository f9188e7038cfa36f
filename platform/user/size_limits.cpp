/*
 * Works out the outer size a window may take. By default that is the screen plus a sizing frame on
 * each side, or else whatever limits the window's procedure writes into MINMAXINFO when it is
 * asked on its own thread. limited_size reads the style and insets under the wm lock, releases it,
 * builds the defaults, lets the procedure change them and clamps each dimension.
 */
#include "user/size_limits.h"

#include "user/display.h"
#include "user/metrics.h"
#include "user/thread_queue.h"
#include "user/wm_lock.h"

#include <algorithm>

namespace layer::user {

SIZE max_track_size() {
    const SIZE screen = display().screen_size();
    // With size_frame 4 and padded_border 4 this gives 16, so a 1920 by 1080 screen yields 1936 by
    // 1096.
    const int frames = 2 * (metrics::size_frame + metrics::padded_border);
    return SIZE{screen.cx + frames, screen.cy + frames};
}

bool has_size_limits(DWORD style) { return (style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD)); }

MINMAXINFO default_size_limits(const RECT& insets) {
    const SIZE screen = display().screen_size();
    const SIZE track = max_track_size();
    // Maximised, the side frames lie just beyond the screen's edges.
    const LONG side = insets.left;
    MINMAXINFO info{};
    // Only the left inset is used for every side: with a left inset of 8 on a 1920 by 1080 screen
    // the maximised size is 1936 by 1096 at (-8, -8).
    info.ptMaxSize = POINT{screen.cx + 2 * side, screen.cy + 2 * side};
    info.ptMaxPosition = POINT{-side, -side};
    info.ptMinTrackSize = POINT{0, 0};
    info.ptMaxTrackSize = POINT{track.cx, track.cy};
    return info;
}

SIZE limited_size(const std::shared_ptr<Window>& window, SIZE outer) {
    DWORD style;
    RECT insets;
    {
        // The fields are copied and the lock is dropped before the procedure is called, so the
        // procedure may itself call functions that take wm_mutex().
        std::lock_guard lock(wm_mutex());
        style = window->style;
        insets = window->insets;
    }
    if (!has_size_limits(style)) return outer;
    MINMAXINFO info = default_size_limits(insets);
    if (is_owner_thread(*window)) call_window(window->handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // A smallest size above the largest wins, as on the platform.
    const auto clamp = [](LONG value, LONG low, LONG high) { return std::max(std::min(value, high), low); };
    return SIZE{clamp(outer.cx, info.ptMinTrackSize.x, info.ptMaxTrackSize.x),
                clamp(outer.cy, info.ptMinTrackSize.y, info.ptMaxTrackSize.y)};
}

} // namespace layer::user
