#include "mouse_input.h"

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

Pellux::Collections::FixedQueue<MOUSEMSG>* queue() {
    Pellux::GraphWnd* window = Pellux::window_object.load();
    return window ? &window->mouse_queue : nullptr;
}

} // namespace

bool mouse_wait_message(DWORD timeout_ms) {
    return Pellux::wait_for_input([](Pellux::GraphWnd& window) { return !window.mouse_queue.is_empty(); },
                                  MOUSE_WAIT_REQUEST, timeout_ms);
}

bool mouse_get_message(MOUSEMSG* message) {
    std::lock_guard<std::mutex> hold(reader());
    auto* mouse = queue();
    if (!mouse || mouse->is_empty()) return false;
    const MOUSEMSG record = mouse->pop();
    if (message) *message = record;
    return true;
}

bool mouse_peek_message(MOUSEMSG* message) {
    std::lock_guard<std::mutex> hold(reader());
    auto* mouse = queue();
    if (!mouse || mouse->is_empty()) return false;
    if (message) *message = mouse->peek();
    return true;
}

bool mouse_has_message() {
    auto* mouse = queue();
    return mouse && !mouse->is_empty();
}

void mouse_clear_messages() {
    std::lock_guard<std::mutex> hold(reader());
    if (auto* mouse = queue()) mouse->clear();
}
