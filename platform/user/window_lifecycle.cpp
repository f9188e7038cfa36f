// CreateWindowExW, DestroyWindow, ShowWindow and the queries of a window's existence.
#include "user/display.h"
#include "user/frame_pool.h"
#include "user/icons.h"
#include "user/size_limits.h"
#include "user/text.h"
#include "user/window.h"
#include "user/wm_lock.h"

#include <new>

namespace layer::user {

// thread_id is set once at creation from the owner queue, so this compares the creator's id with
// the caller's.
bool is_owner_thread(const Window& window) { return window.thread_id == GetCurrentThreadId(); }

void notify(const std::shared_ptr<Window>& window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (is_owner_thread(*window)) {
        call_window(window->handle, message, wParam, lParam);
        return;
    }
    // From another thread the message goes to the owner's queue and this returns at once, with no
    // result for the caller.
    auto sent = std::make_shared<SentMessage>();
    sent->hwnd = window->handle;
    sent->message = message;
    sent->wParam = wParam;
    sent->lParam = lParam;
    window->owner->deliver(std::move(sent));
}

} // namespace layer::user

using namespace layer::user;

namespace {

// Windows with the default position cascade down from the top-left corner of the screen.
POINT next_default_position() {
    static int count = 0;
    std::lock_guard lock(wm_mutex());
    // The offset cycles through eight steps of 26: the first window sits at (26, 26), the eighth
    // at (208, 208) and the ninth at (26, 26) again; count is only touched under the lock.
    const int step = 26 * (count++ % 8);
    return POINT{26 + step, 26 + step};
}

LPARAM point_lparam(int x, int y) {
    // Each coordinate is cut to a signed 16-bit word, so -8 becomes 0xFFF8 and keeps its sign when
    // read back as a short.
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y)));
}

// Takes a window out of the table after its last message.
void retire_window(const std::shared_ptr<Window>& window) {
    {
        std::lock_guard lock(wm_mutex());
        window->gone = true;
        window->visible = false;
        // This balances the ++window_count made in CreateWindowExW; the table, display and queue
        // are updated after the lock is released.
        --window->cls->window_count;
    }
    remove_window(window->handle);
    display().destroy(window->handle);
    window->owner->purge(window->handle);
}

} // namespace

HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    auto cls = find_class(className);
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    const bool message_only = parent == HWND_MESSAGE;
    // Only x is tested for CW_USEDEFAULT, yet y is replaced too; likewise width alone decides
    // whether height is replaced.
    if (x == CW_USEDEFAULT) {
        const POINT p = next_default_position();
        x = p.x;
        y = p.y;
    }
    if (width == CW_USEDEFAULT) {
        const SIZE screen = display().screen_size();
        // A 1920 by 1080 screen gives 1440 by 810.
        width = screen.cx * 3 / 4;
        height = screen.cy * 3 / 4;
    }
    // Negative sizes become 0, so the rectangle starts with right >= left and bottom >= top.
    width = std::max(0, width);
    height = std::max(0, height);

    auto window = std::make_shared<Window>();
    window->handle = new_handle();
    window->cls = cls;
    window->owner = current_queue();
    window->thread_id = window->owner->thread_id();
    window->message_only = message_only;
    window->proc = cls->proc;
    // WS_VISIBLE is held back from the stored style; the caller's style decides at the end whether
    // ShowWindow runs.
    window->style = style & ~WS_VISIBLE;
    window->ex_style = exStyle;
    window->rect = RECT{x, y, x + width, y + height};
    window->insets = frame_insets(style, exStyle, false);
    try {
        // No pixels yet: the window's size is settled first (WM_GETMINMAXINFO, before WM_NCCREATE).
        window->store = std::make_shared<BackingStore>(0, 0);
        window->frames = std::make_shared<FramePool>();
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::weak_ptr<ThreadQueue> owner = window->owner;
    // The callback holds the queue weakly, so the store keeps no queue alive; once the queue is
    // gone, a modification wakes nothing.
    window->store->on_modified([owner] {
        if (auto queue = owner.lock()) queue->wake();
    });
    {
        std::lock_guard lock(wm_mutex());
        ++cls->window_count;
    }
    // The window is counted and entered in the table before any message, so find_window works
    // inside WM_GETMINMAXINFO and the creation messages.
    add_window(window);
    const SIZE size = limited_size(window, SIZE{width, height});
    if (!find_window(window->handle)) return nullptr; // destroyed by its own WM_GETMINMAXINFO
    int client_width, client_height;
    {
        std::lock_guard lock(wm_mutex());
        // Only right and bottom move; the chosen position stays.
        window->rect.right = x + size.cx;
        window->rect.bottom = y + size.cy;
        client_width = window->client_width();
        client_height = window->client_height();
    }
    // The store takes the client size, which is the limited outer size minus the insets, with 0 as
    // the floor.
    if (!window->store->resize(client_width, client_height)) {
        // No memory for the client area's pixels: no window.
        retire_window(window);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    const HWND hwnd = window->handle;

    // The aggregate follows the struct's field order (cy before cx, y before x) and carries the
    // caller's size, not the limited one.
    CREATESTRUCTW cs{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style), windowName,
                     className, exStyle};
    // A refused creation ends with WM_NCDESTROY alone: the window never fully existed, so
    // WM_DESTROY is not sent (the platform does the same).
    if (!call_window(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        call_window(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        call_window(hwnd, WM_NCDESTROY, 0, 0);
        retire_window(window);
        return nullptr;
    }
    if (!find_window(hwnd)) return nullptr; // destroyed by its own creation messages

    std::u16string title;
    RECT client{};
    {
        std::lock_guard lock(wm_mutex());
        // The title and client rectangle are read only after the creation messages, which may have
        // changed them.
        title = window->title;
        const POINT origin = window->client_origin();
        client = RECT{origin.x, origin.y, origin.x + window->client_width(), origin.y + window->client_height()};
    }
    if (!message_only) {
        auto icon = icon_image(cls->icon);
        display().create(hwnd, title, client, icon.get());
    }
    // WM_SIZE carries the client size and WM_MOVE the client origin in screen coordinates.
    call_window(hwnd, WM_SIZE, SIZE_RESTORED,
                point_lparam(client.right - client.left, client.bottom - client.top));
    call_window(hwnd, WM_MOVE, 0, point_lparam(client.left, client.top));
    if ((style & WS_VISIBLE) && !message_only) ShowWindow(hwnd, SW_SHOW);
    // The procedure may destroy the window during WM_SIZE, WM_MOVE or the show, so the handle is
    // checked once more.
    return find_window(hwnd) ? hwnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
    auto window = find_window(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Only the thread that created a window may destroy it.
    if (!is_owner_thread(*window)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    bool was_visible;
    {
        std::lock_guard lock(wm_mutex());
        if (window->destroying) return TRUE; // already on its way out: no second destruction
        window->destroying = true;
        was_visible = window->visible;
        window->visible = false;
        // A pending invalid area is dropped so that no paint is asked of a dying window.
        window->has_update = false;
    }
    if (was_visible) display().show(hwnd, false);
    call_window(hwnd, WM_DESTROY, 0, 0);
    call_window(hwnd, WM_NCDESTROY, 0, 0);
    // Retiring comes after WM_NCDESTROY, so find_window still finds the window inside both
    // messages.
    retire_window(window);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) {
    auto window = find_window(hwnd);
    return window ? TRUE : FALSE;
}

BOOL WINAPI ShowWindow(HWND hwnd, int command) {
    auto window = find_window(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Every command except SW_HIDE counts as showing.
    const bool show = command != SW_HIDE;
    bool was;
    {
        std::lock_guard lock(wm_mutex());
        // A dying or message-only window keeps its state, and FALSE is returned without a message.
        if (window->destroying || window->message_only) return FALSE;
        was = window->visible;
        window->visible = show;
        if (!show) window->has_update = false;
    }
    // Only a change of state sends WM_SHOWWINDOW and reaches the display; showing an already shown
    // window does neither.
    if (was != show) {
        // From another thread this is queued, so the display changes without waiting for the
        // procedure.
        notify(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        display().show(hwnd, show);
        if (show) {
            // A window that appears needs painting, and its store must reach the display.
            window->store->mark_dirty();
            invalidate(*window, nullptr);
        }
    }
    // The result reports the earlier visibility, not whether the call succeeded.
    return was ? TRUE : FALSE;
}

BOOL WINAPI IsWindowVisible(HWND hwnd) {
    auto window = find_window(hwnd);
    if (!window) return FALSE;
    std::lock_guard lock(wm_mutex());
    // DestroyWindow clears visible, so a window on its way out reads FALSE here.
    return window->visible ? TRUE : FALSE;
}
