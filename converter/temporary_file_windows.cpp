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

constexpr unsigned MAX_ATTEMPTS = 64;

// The file the handler removes. Written only while the handler does not read it (disarmed).
wchar_t armed_path[MAX_PATH * 4];
std::atomic<bool> armed{false};

// Ctrl+C, Ctrl+Break, the console's closing, logoff and shutdown all end the process unless a
// handler takes them; none does here.
BOOL WINAPI remove_on_console_event(DWORD) {
    if (armed.load()) DeleteFileW(armed_path);
    return FALSE;
}

bool arm(const fs::path& path) {
    const std::wstring text = path.wstring();
    if (text.size() >= sizeof armed_path / sizeof armed_path[0]) return false;
    static const bool installed = SetConsoleCtrlHandler(remove_on_console_event, TRUE) != FALSE;
    (void)installed;
    armed = false;
    std::wmemcpy(armed_path, text.c_str(), text.size() + 1);
    armed = true;
    return true;
}

void disarm() { armed = false; }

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
    for (unsigned attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
        const fs::path candidate = temporary_name(target, attempt);
        HANDLE handle = CreateFileW(candidate.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
            return nullptr;
        }
        FILE* stream = text_stream(handle);
        if (!stream) {
            DeleteFileW(candidate.c_str());
            return nullptr;
        }
        // Armed once the file is ours, so that the handler never removes a file of someone else's.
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
