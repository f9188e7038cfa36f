// Running a program as a child process and measuring it as a whole: wall time, processor time
// and peak memory.
#pragma once

#include <string>
#include <vector>

struct Measured {
    int exit_status = -1;
    double wall_seconds = 0;
    double cpu_seconds = 0;  // user and system time
    long peak_kb = 0;        // largest resident set
};

// Runs arguments[0] with arguments in folder, without a display (so that a message box answers
// itself) and with standard error discarded.
Measured run_measured(const std::vector<std::string>& arguments, const std::string& folder);
