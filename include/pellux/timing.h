// Timing for animation loops.
#pragma once

// Sleeps for the given number of milliseconds.
void sleep_ms(unsigned milliseconds);
// Milliseconds on a clock that only goes forward; its start is arbitrary.
unsigned long long clock_ms();
