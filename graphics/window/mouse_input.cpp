/*
 * Gives the program mouse messages from the queue of the GraphWnd that window_object names at each
 * call; with no window, every reader returns false or does nothing. Each look at the queue holds
 * the MouseReaderLock from mouse_reader_lock, including the emptiness test that the wait repeats.
 * That lock lives in Pellux, outside the anonymous namespace.
 */
#include <pellux/input.h>

#include <mutex>

#include "graph_wnd.h"
#include "input_wait.h"
#include "mouse_reader_lock.h"
#include "window_module.h"

namespace Pellux {

MouseReaderLock& mouse_reader_lock() {
    static MouseReaderLock* lock = new MouseReaderLock;
    return *lock;
}

} // namespace Pellux

namespace {

using Pellux::mouse_reader_lock;
using ReaderHold = std::lock_guard<Pellux::MouseReaderLock>;

// Every look at the queue happens under the readers' lock: the queue has one reader at a time.
bool queue_has_message(Pellux::GraphWnd& window) {
    // Tests the window that wait_for_input hands over rather than looking up window_object again.
    ReaderHold hold(mouse_reader_lock());
    return !window.mouse_queue.is_empty();
}

Pellux::Collections::FixedQueue<MOUSEMSG>* queue() {
    Pellux::GraphWnd* window = Pellux::window_object.load();
    return window ? &window->mouse_queue : nullptr;
}

} // namespace

bool mouse_wait_message(DWORD timeout_ms) {
    return Pellux::wait_for_input(queue_has_message, MOUSE_WAIT_REQUEST, timeout_ms);
}

bool mouse_get_message(MOUSEMSG* message) {
    ReaderHold hold(mouse_reader_lock());
    auto* mouse = queue();
    if (!mouse || mouse->is_empty()) return false;
    const MOUSEMSG record = mouse->pop();
    if (message) *message = record;
    return true;
}

bool mouse_peek_message(MOUSEMSG* message) {
    ReaderHold hold(mouse_reader_lock());
    auto* mouse = queue();
    if (!mouse || mouse->is_empty()) return false;
    if (message) *message = mouse->peek();
    return true;
}

// Unlike key_has_message, this takes the readers' lock.
bool mouse_has_message() {
    ReaderHold hold(mouse_reader_lock());
    auto* mouse = queue();
    return mouse && !mouse->is_empty();
}

void mouse_clear_messages() {
    ReaderHold hold(mouse_reader_lock());
    if (auto* mouse = queue()) mouse->clear();
}
