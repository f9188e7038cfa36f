/*
 * Turns display input into posted window messages while keeping two views of key state. The
 * process-wide view changes as input arrives. Each thread's own view changes only as it takes
 * messages, and that view is what GetKeyState reads. The cursor's screen position is packed into
 * one atomic word, so a reader gets x and y from the same event.
 */
#include "user/input.h"

#include "user/window.h"
#include "user/wm_lock.h"

#include <array>
#include <atomic>

namespace layer::user {
namespace {

// Allocated once and never freed, so the table stays usable even during static destruction.
std::array<std::atomic<bool>, 256>& key_states() {
    static auto* states = new std::array<std::atomic<bool>, 256>();
    return *states;
}

std::atomic<std::int64_t>& cursor_word() {
    static auto* word = new std::atomic<std::int64_t>(0);
    return *word;
}

void set_cursor(POINT screen) {
    // x fills the high 32 bits and y the low 32 as unsigned, so a negative y does not spill into
    // x; cursor_position undoes this.
    cursor_word() = (static_cast<std::int64_t>(screen.x) << 32) | static_cast<std::uint32_t>(screen.y);
}

LPARAM point_lparam(POINT p) {
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(p.x)), static_cast<WORD>(static_cast<SHORT>(p.y)));
}

// Posts an input message; the pointer position of the message is the screen point.
bool post_input(const std::shared_ptr<Window>& window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Time and position are read as the message is posted, so the position is the one the caller
    // has just set.
    const MSG msg{window->handle, message, wParam, lParam, message_time(), cursor_position()};
    return window->owner->post(msg);
}

POINT to_screen(const Window& window, POINT client) {
    std::lock_guard lock(wm_mutex());
    const POINT origin = window.client_origin();
    return POINT{client.x + origin.x, client.y + origin.y};
}

} // namespace

bool deliver_mouse_move(HWND hwnd, POINT client, WPARAM keys) {
    auto window = find_window(hwnd);
    if (!window) return false;
    set_cursor(to_screen(*window, client));
    return post_input(window, WM_MOUSEMOVE, keys, point_lparam(client));
}

bool deliver_mouse_button(HWND hwnd, MouseButton button, bool down, int clicks, POINT client, WPARAM keys) {
    auto window = find_window(hwnd);
    if (!window) return false;
    set_cursor(to_screen(*window, client));
    // Entries 0, 1 and 2 of these tables belong to the left, right and middle button.
    static constexpr UINT base[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static constexpr WPARAM flag[] = {MK_LBUTTON, MK_RBUTTON, MK_MBUTTON};
    static constexpr UINT vk[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
    const auto i = static_cast<std::size_t>(button);
    UINT message = base[i];
    // A release is the press message plus one and a double click the press plus two, e.g.
    // WM_LBUTTONUP and WM_LBUTTONDBLCLK. Without CS_DBLCLKS, a second click stays a plain press.
    if (!down) message += 1;
    else if (clicks == 2 && (window->cls->style & CS_DBLCLKS)) message += 2;
    // The state in wParam is the state after the event: a pressed button is in it, a released one not.
    keys = down ? (keys | flag[i]) : (keys & ~flag[i]);
    // The process-wide state changes now; a thread's own view waits until it takes the message.
    key_states()[vk[i]] = down;
    return post_input(window, message, keys, point_lparam(client));
}

bool deliver_mouse_wheel(HWND hwnd, POINT client, int delta, WPARAM keys) {
    auto window = find_window(hwnd);
    if (!window) return false;
    const POINT screen = to_screen(*window, client);
    set_cursor(screen);
    // The wheel delta is the signed high word of wParam, with the key flags in the low word.
    // Unlike the other mouse messages, lParam here holds the screen point.
    const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(keys), static_cast<WORD>(static_cast<SHORT>(delta)));
    return post_input(window, WM_MOUSEWHEEL, wParam, point_lparam(screen));
}

bool deliver_key(HWND hwnd, UINT vk, bool down, bool repeat, UINT scan_code) {
    auto window = find_window(hwnd);
    if (!window) return false;
    key_states()[vk & 0xFF] = down;
    // Sets a repeat count of 1 in the low word and the scan code in bits 16 to 23.
    LPARAM lParam = 1 | (static_cast<LPARAM>(scan_code & 0xFF) << 16);
    // A key release sets both the previous-state bit 30 and the transition bit 31; a repeated
    // press sets only bit 30.
    if (!down) lParam |= (1L << 30) | (1L << 31);
    else if (repeat) lParam |= 1L << 30;
    return post_input(window, down ? WM_KEYDOWN : WM_KEYUP, vk, lParam);
}

bool deliver_close(HWND hwnd) {
    auto window = find_window(hwnd);
    if (!window) return false;
    // Still returns true: the window exists, and only WM_CLOSE is withheld.
    if (window->cls->style & CS_NOCLOSE) return true; // the close command is disabled
    notify(window, WM_CLOSE, 0, 0);
    return true;
}

bool key_is_down(UINT vk) { return key_states()[vk & 0xFF]; }

namespace {

struct ThreadKeys {
    std::array<bool, 256> down{};
    std::array<bool, 256> toggled{};
};

ThreadKeys& thread_keys() {
    thread_local ThreadKeys keys;
    return keys;
}

void follow_key(UINT vk, bool down) {
    ThreadKeys& keys = thread_keys();
    // Only the low byte indexes the tables, so key codes above 255 share entries.
    const auto i = vk & 0xFF;
    // A press toggles; the keyboard's own repetition does not.
    if (down && !keys.down[i]) keys.toggled[i] = !keys.toggled[i];
    keys.down[i] = down;
}

} // namespace

// Called for each message a thread takes, so that thread's key state matches what it has seen.
// Double clicks count as presses.
void follow_taken_input(const MSG& msg) {
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: follow_key(static_cast<UINT>(msg.wParam), true); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: follow_key(static_cast<UINT>(msg.wParam), false); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: follow_key(VK_LBUTTON, true); break;
    case WM_LBUTTONUP: follow_key(VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: follow_key(VK_RBUTTON, true); break;
    case WM_RBUTTONUP: follow_key(VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: follow_key(VK_MBUTTON, true); break;
    case WM_MBUTTONUP: follow_key(VK_MBUTTON, false); break;
    default: break;
    }
}

bool thread_key_down(UINT vk) { return thread_keys().down[vk & 0xFF]; }

bool thread_key_toggled(UINT vk) { return thread_keys().toggled[vk & 0xFF]; }

POINT cursor_position() {
    const std::int64_t word = cursor_word();
    // The arithmetic shift restores x, and the low half read as signed 32 bits restores a negative
    // y.
    return POINT{static_cast<LONG>(word >> 32), static_cast<LONG>(static_cast<std::int32_t>(word & 0xFFFFFFFF))};
}

} // namespace layer::user

// Uses the calling thread's view only. Bit 0x8000 marks the key as down and bit 0 as toggled; e.g.
// a key both down and toggled gives 0x8001, a negative SHORT.
SHORT WINAPI GetKeyState(int vk) {
    const auto key = static_cast<UINT>(vk);
    unsigned state = layer::user::thread_key_down(key) ? 0x8000u : 0u;
    if (layer::user::thread_key_toggled(key)) state |= 1u;
    return static_cast<SHORT>(state);
}
