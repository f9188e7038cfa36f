// Linux: the file is made with O_CREAT | O_EXCL through the layer's "x" mode, which also refuses a
// link in its place; signal handlers remove it when the process is ended from outside.
#include "temporary_file.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>

#include <pthread.h>
#include <unistd.h>

#include "platform_api.h"

namespace fs = std::filesystem;

namespace {

constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

// What a handler removes. A file goes from made to armed with the ending signals blocked in the
// thread that makes it; a handler on another thread meanwhile waits for the arming, so that no
// signal finds a file made but not yet known.
enum Phase : int { idle, making, armed };
std::atomic<int> phase{idle};
char armed_path[4096];

extern "C" void remove_and_end(int signal_number) {
    while (phase.load() == making) {
        // The making thread cannot be interrupted by this signal: it is about to arm.
    }
    if (phase.load() == armed) unlink(armed_path);
    // The signal is blocked while its handler runs: ending the process the default way happens
    // right after the return.
    std::signal(signal_number, SIG_DFL);
    raise(signal_number);
}

sigset_t ending_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal_number : ENDING_SIGNALS) sigaddset(&set, signal_number);
    return set;
}

// Installed once, for the signals whose default action ends the process; a signal the process
// was told to ignore (nohup) stays ignored.
void install_handlers() {
    static const bool installed = [] {
        for (int signal_number : ENDING_SIGNALS) {
            struct sigaction current {};
            if (sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
            struct sigaction action {};
            action.sa_handler = remove_and_end;
            action.sa_mask = ending_signals();
            sigaction(signal_number, &action, nullptr);
        }
        return true;
    }();
    (void)installed;
}

// Makes the file exclusively and arms the handlers for it, as one step for the handlers.
// Returns the open() error (0 on success).
errno_t make_armed(const fs::path& path, FILE** stream) {
    const std::string text = path.string();
    if (text.size() >= sizeof armed_path) return ENAMETOOLONG;
    install_handlers();
    const sigset_t blocked = ending_signals();
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &blocked, &previous);
    phase = making;
    const errno_t error = fopen_s(stream, text.c_str(), "w+tx");
    if (error == 0 && *stream) {
        std::memcpy(armed_path, text.c_str(), text.size() + 1);
        phase = armed;
    } else {
        phase = idle;
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return error;
}

void disarm() { phase = idle; }

} // namespace

TemporaryFile::TemporaryFile(fs::path path, FILE* stream) : path_(std::move(path)), stream_(stream) {}

TemporaryFile::~TemporaryFile() { discard(); }

std::unique_ptr<TemporaryFile> TemporaryFile::create_beside(const fs::path& target) {
    for (unsigned attempt = 0; attempt < Pellux::MAX_TEMPORARY_ATTEMPTS; ++attempt) {
        const fs::path candidate = temporary_name(target, attempt);
        FILE* stream = nullptr;
        // Armed only once the file is ours, so that a handler never removes one of someone else's.
        const errno_t error = make_armed(candidate, &stream);
        if (error == EEXIST) continue;
        if (error != 0 || !stream) return nullptr;
        return std::unique_ptr<TemporaryFile>(new TemporaryFile(candidate, stream));
    }
    return nullptr;
}

bool TemporaryFile::replace(const fs::path& target) {
    FILE* stream = stream_;
    stream_ = nullptr;
    // Closing writes out what the stream still buffers; a full disk shows here.
    if (fclose(stream) != 0) {
        discard();
        return false;
    }
    std::error_code error;
    fs::rename(path_, target, error);
    if (error) {
        discard();
        return false;
    }
    disarm();
    path_.clear();
    return true;
}

void TemporaryFile::discard() {
    if (stream_) fclose(stream_);
    stream_ = nullptr;
    if (path_.empty()) return;
    std::error_code ignored;
    fs::remove(path_, ignored);
    disarm();
    path_.clear();
}
