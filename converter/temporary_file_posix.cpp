// Linux: the file is made with O_CREAT | O_EXCL through the layer's "x" mode, which also refuses a
// link in its place; signal handlers remove it when the process is ended from outside.
#include "temporary_file.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>
#include <unistd.h>

#include "platform_api.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned MAX_ATTEMPTS = 64;
constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

// The file a handler removes. Written only while no handler may read it (disarmed).
char armed_path[4096];
std::atomic<bool> armed{false};

extern "C" void remove_and_end(int signal_number) {
    if (armed.load()) unlink(armed_path);
    // The signal is blocked while its handler runs: ending the process the default way happens
    // right after the return.
    std::signal(signal_number, SIG_DFL);
    raise(signal_number);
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
            sigemptyset(&action.sa_mask);
            for (int other : ENDING_SIGNALS) sigaddset(&action.sa_mask, other);
            sigaction(signal_number, &action, nullptr);
        }
        return true;
    }();
    (void)installed;
}

bool arm(const fs::path& path) {
    const std::string text = path.string();
    if (text.size() >= sizeof armed_path) return false;
    install_handlers();
    armed = false;
    std::memcpy(armed_path, text.c_str(), text.size() + 1);
    armed = true;
    return true;
}

void disarm() { armed = false; }

} // namespace

TemporaryFile::TemporaryFile(fs::path path, FILE* stream) : path_(std::move(path)), stream_(stream) {}

TemporaryFile::~TemporaryFile() { discard(); }

std::unique_ptr<TemporaryFile> TemporaryFile::create_beside(const fs::path& target) {
    for (unsigned attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
        const fs::path candidate = temporary_name(target, attempt);
        FILE* stream = nullptr;
        const errno_t error = fopen_s(&stream, candidate.string().c_str(), "w+tx");
        if (error == EEXIST) continue;
        if (error != 0 || !stream) return nullptr;
        // Armed once the file is ours, so that a handler never removes a file of someone else's.
        std::unique_ptr<TemporaryFile> made(new TemporaryFile(candidate, stream));
        if (!arm(candidate)) return nullptr;
        return made;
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
