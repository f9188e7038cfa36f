// MoveFileExW over rename(2): a rename within one file system, with the platform's refusals of
// what it will not replace.
#include "posix_errors.h"
#include "utf16.h"

#include <win32/kernel.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A name taken by a folder, or by a file without write permission (the platform's read-only
// file), is not replaced.
bool replaceable(const std::string& path) {
    struct stat info{};
    if (lstat(path.c_str(), &info) != 0) return true;
    return !S_ISDIR(info.st_mode) && !(S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0);
}

int rename_without_replacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system that cannot refuse by itself: look first.
    struct stat info{};
    if (lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

// The rename is on the disk once the folder that holds the new name is.
void sync_folder_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd == -1) return;
    fsync(fd);
    ::close(fd);
}

} // namespace

BOOL WINAPI MoveFileExW(LPCWSTR existing, LPCWSTR new_name, DWORD flags) {
    if (!existing || !new_name || (flags & ~(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string from = layer::to_native_path(existing);
    const std::string to = layer::to_native_path(new_name);
    if (from.empty() || to.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    struct stat source{};
    if (lstat(from.c_str(), &source) != 0) {
        SetLastError(layer::path_error_from_errno(errno, from));
        return FALSE;
    }
    const bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
    if (replace && !replaceable(to)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    const int result = replace ? ::rename(from.c_str(), to.c_str()) : rename_without_replacing(from, to);
    if (result != 0) {
        SetLastError(errno == EEXIST ? ERROR_ALREADY_EXISTS : layer::path_error_from_errno(errno, to));
        return FALSE;
    }
    if (flags & MOVEFILE_WRITE_THROUGH) sync_folder_of(to);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
