// The lock that takes the mouse-reading functions one at a time, whichever threads call them.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

namespace Pellux {

class MouseReaderLock {
public:
    void lock() {
        mutex_.lock();
        taken_.fetch_add(1, std::memory_order_relaxed);
    }
    void unlock() { mutex_.unlock(); }
    // How often the lock has been taken: shows that a reading function went through it.
    std::uint64_t times_taken() const { return taken_.load(std::memory_order_relaxed); }

private:
    std::mutex mutex_;
    std::atomic<std::uint64_t> taken_{0};
};

// The one lock of the mouse readers; never destroyed, since readers may run during process exit.
MouseReaderLock& mouse_reader_lock();

} // namespace Pellux
