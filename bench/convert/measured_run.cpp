/*
 * Launches a program as a child process in a given folder and reports its wall time, processor
 * time, peak resident size and exit status. Wall time is measured around the fork and the wait,
 * while processor time and peak size come from wait4's usage record for that child.
 */
#include "measured_run.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6; }

} // namespace

Measured run_measured(const std::vector<std::string>& arguments, const std::string& folder) {
    Measured result;
    std::vector<char*> argv;
    // execv takes non-const pointers. The strings are only read and stay alive in arguments until
    // the call returns.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    // A failed fork returns the default exit_status of -1, which callers treat as failure.
    if (child < 0) return result;
    if (child == 0) {
        // Exit 127 is the child's only way to report a failed chdir or exec.
        if (chdir(folder.c_str()) != 0) _exit(127);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 2);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // ru_maxrss is in kilobytes on Linux, and a child killed by a signal gets -1.
    if (wait4(child, &status, 0, &usage) != child) return result;
    result.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.cpu_seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    result.peak_kb = usage.ru_maxrss;
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
