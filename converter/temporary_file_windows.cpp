// Windows: the file is made with CREATE_NEW (which refuses any name already taken, links
// included) and shared for deletion, so that a console control handler can remove it while the
// main thread still writes; the system deletes it once the ending process lets go of it.
#include "temporary_file.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <atomic>
#include <cwchar>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// What the handler removes. The handler runs on a thread of its own: while another thread is
// between making a file and arming it, the handler waits for the arming, so that no event finds a
// file made but not yet known.
enum Phase : int { idle, making, armed };
std::atomic<int> phase{idle};
wchar_t armed_path[MAX_PATH * 4];

// Ctrl+C, Ctrl+Break, the console's closing, logoff and shutdown all end the process unless a
// handler takes them; none does here.
BOOL WINAPI remove_on_console_event(DWORD) {
    while (phase.load() == making) Sleep(0);
    if (phase.load() == armed) DeleteFileW(armed_path);
    return FALSE;
}

void install_handler() {
    static const bool installed = SetConsoleCtrlHandler(remove_on_console_event, TRUE) != FALSE;
    (void)installed;
}

void disarm() { phase = idle; }

// A text-mode stream for update over a handle; null (the handle closed) on failure.
FILE* text_stream(HANDLE handle) {
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_TEXT);
    if (descriptor == -1) {
        CloseHandle(handle);
        return nullptr;
    }
    FILE* stream = _fdopen(descriptor, "w+t");
    if (!stream) _close(descriptor);
    return stream;
}

} // namespace

TemporaryFile::TemporaryFile(fs::path path, FILE* stream) : path_(std::move(path)), stream_(stream) {}

TemporaryFile::~TemporaryFile() { discard(); }

std::unique_ptr<TemporaryFile> TemporaryFile::create_beside(const fs::path& target) {
    install_handler();
    for (unsigned attempt = 0; attempt < Pellux::MAX_TEMPORARY_ATTEMPTS; ++attempt) {
        const fs::path candidate = temporary_name(target, attempt);
        const std::wstring name = candidate.wstring();
        if (name.size() >= sizeof armed_path / sizeof armed_path[0]) return nullptr;
        phase = making;
        HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            phase = idle;
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
            return nullptr;
        }
        // Armed only once the file is ours, so that the handler never removes one of someone else's.
        std::wmemcpy(armed_path, name.c_str(), name.size() + 1);
        phase = armed;
        FILE* stream = text_stream(handle);
        if (!stream) {
            disarm();
            DeleteFileW(name.c_str());
            return nullptr;
        }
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
    if (!MoveFileExW(path_.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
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
    DeleteFileW(path_.c_str());
    disarm();
    path_.clear();
}
