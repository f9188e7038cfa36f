/*
 * Helpers the window tests share: a polling wait with a time limit, a wait on the window thread's
 * loop counter, reading client pixels, clearing the mouse queue and its event, and creating plain
 * windows on the calling thread.
 */
#include "window_test_support.h"

#include <string>

namespace window_test {

bool wait_until(const std::function<bool()>& done, DWORD limit_ms) {
    const DWORD started = GetTickCount();
    while (!done()) {
        // Once past the limit, done() is asked one last time, so a condition met during the final
        // sleep still counts; the unsigned subtraction stays correct across a tick-count wrap.
        if (GetTickCount() - started > limit_ms) return done();
        Sleep(2);
    }
    return true;
}

void let_window_thread_pass(int passes) {
    // A snapshot of the counter: with passes 2 and seen 10, the wait ends once the counter reaches
    // 12.
    const std::uint64_t seen = window().loop_passes.load();
    EXPECT_TRUE(wait_until([&] { return window().loop_passes.load() >= seen + static_cast<std::uint64_t>(passes); }))
        << "the window thread stopped";
}

COLORREF client_pixel(HWND hwnd, int x, int y) {
    HDC dc = GetDC(hwnd);
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return color;
}

void reset_mouse_state() {
    mouse_clear_messages();
    Pellux::mouse_waiting = false;
    while (WaitForSingleObject(window().event, 0) == WAIT_OBJECT_0) {
    }
}

HWND make_test_window(WNDPROC procedure) {
    // One class per procedure: the class name carries the procedure's address.
    const std::wstring name = L"PelluxTest" + std::to_wstring(reinterpret_cast<std::uintptr_t>(procedure));
    std::basic_string<WCHAR> class_name(name.begin(), name.end());
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = class_name.c_str();
    RegisterClassExW(&wc);  // already registered by an earlier test: that registration serves
    return CreateWindowExW(0, class_name.c_str(), class_name.c_str(), WS_CAPTION | WS_SYSMENU, 10, 10, 120, 90,
                           nullptr, nullptr, wc.hInstance, nullptr);
}

} // namespace window_test
