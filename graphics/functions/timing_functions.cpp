// Timing helpers for animation loops.
#include <pellux/timing.h>

#include <chrono>
#include <thread>

// Blocks the calling thread for at least the given time.
void sleep_ms(unsigned milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// Steady clock: never goes backwards, but its zero is arbitrary, so only differences matter.
unsigned long long clock_ms() {
    using namespace std::chrono;
    return static_cast<unsigned long long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
