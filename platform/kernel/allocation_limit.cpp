#include "layer/allocation_limit.h"

#include <atomic>
#include <mutex>

namespace layer {
namespace {

struct Limit {
    std::mutex mutex;
    std::size_t bytes = 0;
    unsigned allowed = 0;
};

// Never destroyed: allocations may happen during process exit.
Limit& limit() {
    static Limit* instance = new Limit;
    return *instance;
}

// Read without the mutex on every allocation: the common case is no limit at all.
std::atomic<bool> limited{false};

} // namespace

void refuse_allocations_above(std::size_t bytes, unsigned allowed) {
    Limit& current = limit();
    std::lock_guard lock(current.mutex);
    current.bytes = bytes;
    current.allowed = allowed;
    limited = bytes != 0;
}

bool allocation_allowed(std::size_t bytes) {
    if (!limited.load(std::memory_order_acquire)) return true;
    Limit& current = limit();
    std::lock_guard lock(current.mutex);
    if (current.bytes == 0 || bytes <= current.bytes) return true;
    if (current.allowed == 0) return false;
    --current.allowed;
    return true;
}

} // namespace layer
