#include "process_runner.h"

#ifdef _WIN32
#include <windows.h>

#include <algorithm>
#include <optional>

namespace {

std::wstring widen(const std::string& text) {
    std::wstring wide(text.size() + 1, L'\0');
    int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    wide.resize(n > 0 ? n - 1 : 0);
    return wide;
}

std::string narrow(const wchar_t* text) {
    char buffer[2048] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer - 1, nullptr, nullptr);
    return buffer;
}

// Paths of the build machine arrive as Unix paths; Wine shows the root as drive Z:.
std::wstring host_path(const std::string& path) {
    std::wstring wide = widen(path);
    if (!wide.empty() && wide[0] == L'/') wide = L"Z:" + wide;
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    return wide;
}

struct BoxSearch {
    DWORD process_id;
    HWND box;
};

BOOL CALLBACK find_box(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<BoxSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t class_name[32] = {};
    GetClassNameW(window, class_name, 32);
    if (owner == search->process_id && lstrcmpW(class_name, L"#32770") == 0 && IsWindowVisible(window)) {
        search->box = window;
        return FALSE;
    }
    return TRUE;
}

// A console of this process's own for the programs it starts to share, so that Ctrl+C can be
// sent to them. Ctrl+C reaches every process of the console, this one too, which ignores it from
// then on: the event arrives on a thread of its own, at a time no one can wait for.
class SharedConsole {
public:
    SharedConsole() {
        FreeConsole();
        AllocConsole();
    }
    ~SharedConsole() {
        FreeConsole();
        AttachConsole(ATTACH_PARENT_PROCESS);
    }
    SharedConsole(const SharedConsole&) = delete;
    SharedConsole& operator=(const SharedConsole&) = delete;

    static bool send_ctrl_c() {
        SetConsoleCtrlHandler(nullptr, TRUE);
        return GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != FALSE;
    }
};

} // namespace

ProcessResult run_process(const std::string& program, const std::string& folder, unsigned timeout_ms,
                          const Interruption* interruption) {
    ProcessResult result;
    std::wstring command = L"\"" + host_path(program) + L"\"";
    const std::wstring directory = host_path(folder);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::optional<SharedConsole> console;
    if (interruption) console.emplace();
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, directory.c_str(), &startup, &process))
        return result;
    const DWORD start = GetTickCount();
    HWND answered = nullptr;
    bool pending = interruption != nullptr;
    // A pending interruption looks at its condition at every millisecond, not to miss a short state.
    while (WaitForSingleObject(process.hProcess, pending ? 1 : 50) == WAIT_TIMEOUT) {
        if (GetTickCount() - start > timeout_ms) {
            TerminateProcess(process.hProcess, 255);
            WaitForSingleObject(process.hProcess, INFINITE);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
            result.exit_status = -1;
            return result;
        }
        if (pending && interruption->ready()) {
            pending = false;
            SuspendThread(process.hThread);
            // Asking for the thread's registers waits until it has stopped.
            CONTEXT context{};
            context.ContextFlags = CONTEXT_CONTROL;
            GetThreadContext(process.hThread, &context);
            if (interruption->ready()) result.interrupted = SharedConsole::send_ctrl_c();
            ResumeThread(process.hThread);
        }
        BoxSearch search{process.dwProcessId, nullptr};
        EnumWindows(find_box, reinterpret_cast<LPARAM>(&search));
        if (search.box && search.box != answered) {
            wchar_t text[1024] = {};
            GetDlgItemTextW(search.box, 0xFFFF, text, 1024);  // the box's static text
            result.message_boxes.push_back(narrow(text));
            PostMessageW(search.box, WM_COMMAND, IDOK, 0);
            answered = search.box;
        }
    }
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    result.exit_status = static_cast<int>(status);
    return result;
}

#else
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

ProcessResult run_process(const std::string& program, const std::string& folder, unsigned timeout_ms,
                          const Interruption* interruption) {
    ProcessResult result;
    // Without a display the layer's message box writes its text to standard error and returns
    // at once, as if OK had been pressed.
    const std::string errors = folder + "/.stderr";
    const pid_t child = fork();
    if (child < 0) return result;
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(127);
        int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) dup2(fd, 2);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    bool pending = interruption != nullptr;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return result;
        }
        if (pending && interruption->ready()) {
            pending = false;
            kill(child, SIGSTOP);
            if (waitpid(child, &status, WUNTRACED) != child || !WIFSTOPPED(status)) break;  // it ended first
            if (interruption->ready()) result.interrupted = kill(child, SIGINT) == 0;
            kill(child, SIGCONT);
        }
        // A pending interruption looks at its condition often, not to miss a short state.
        std::this_thread::sleep_for(pending ? std::chrono::microseconds(200) : std::chrono::microseconds(10000));
    }
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    if (!text.empty()) result.message_boxes.push_back(text);
    unlink(errors.c_str());
    return result;
}
#endif
