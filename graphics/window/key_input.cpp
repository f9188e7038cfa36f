/*
 * Gives the program its key presses from the key queue of whichever GraphWnd window_object names,
 * looked up again on each call, so with no window every reader returns false or does nothing.
 * Taking, peeking and clearing hold one process-wide mutex, so those readers never interleave.
 * Waiting goes through wait_for_input with KEY_WAIT_REQUEST.
 */
#include <pellux/input.h>

#include <mutex>

#include "graph_wnd.h"
#include "input_wait.h"
#include "window_module.h"

namespace {

// The queue has one reader at a time. Never destroyed: readers may run during process exit.
std::mutex& reader() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}

Pellux::Collections::FixedQueue<KEYMSG>* queue() {
    Pellux::GraphWnd* window = Pellux::window_object.load();
    return window ? &window->key_queue : nullptr;
}

} // namespace

bool key_wait_message(DWORD timeout_ms) {
    return Pellux::wait_for_input([](Pellux::GraphWnd& window) { return !window.key_queue.is_empty(); },
                                  KEY_WAIT_REQUEST, timeout_ms);
}

bool key_get_message(KEYMSG* message) {
    std::lock_guard<std::mutex> hold(reader());
    auto* keys = queue();
    if (!keys || keys->is_empty()) return false;
    // Popped into a local first, so the press is taken even when message is null.
    const KEYMSG record = keys->pop();
    if (message) *message = record;
    return true;
}

bool key_peek_message(KEYMSG* message) {
    std::lock_guard<std::mutex> hold(reader());
    auto* keys = queue();
    if (!keys || keys->is_empty()) return false;
    if (message) *message = keys->peek();
    return true;
}

bool key_has_message() {
    auto* keys = queue();
    return keys && !keys->is_empty();
}

void key_clear_messages() {
    std::lock_guard<std::mutex> hold(reader());
    if (auto* keys = queue()) keys->clear();
}
