// Runs a program as a process of its own in a given folder, for the end-to-end tests, and
// dismisses the message boxes it shows the way a user would (pressing OK).
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ProcessResult {
    int exit_status = -1;
    // The text of every message box the program showed, in order.
    std::vector<std::string> message_boxes;
    // Ctrl+C reached the program while the interruption's condition held.
    bool interrupted = false;
};

// A user pressing Ctrl+C at the program's console once ready() holds: the program is paused,
// and if ready() still holds it is sent Ctrl+C (SIGINT on Linux; on Windows through a console of
// the runner's own, which the program shares and the runner ignores Ctrl+C of from then on),
// then let go on.
struct Interruption {
    std::function<bool()> ready;
};

// program: a path of the build machine (a Unix path under Wine is translated). Waits at most
// timeout_ms; a program still running then is killed and reported with status -1, as is one
// ended by a signal.
ProcessResult run_process(const std::string& program, const std::string& folder, unsigned timeout_ms = 60000,
                          const Interruption* interruption = nullptr);
