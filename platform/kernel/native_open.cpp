/*
 * Opens a path with POSIX calls to match a creation disposition and an access request, returning
 * the descriptor, whether the file already existed, or the errno. The open is done without
 * blocking, alternating a plain open with an exclusive create to cope with files that appear or
 * vanish meanwhile; then blocking mode is restored, folders and read-only files are refused where
 * the request forbids them, and the file is emptied when the disposition says so.
 */
#include "native_open.h"

#include <cerrno>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace layer {
namespace {

// Repeats the open for as long as it is interrupted by a signal.
int open_retrying(const std::string& path, int flags, mode_t mode) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags, mode);
    } while (fd == -1 && errno == EINTR);
    return fd;
}

NativeOpenResult failure(int error) {
    NativeOpenResult result;
    result.error = error;
    return result;
}

} // namespace

// "NUL" in any letter case, with or without the "//./" prefix, becomes /dev/null; every other
// path, the prefix included, is returned unchanged.
std::string map_device_name(const std::string& path) {
    std::string name = path;
    if (name.rfind("//./", 0) == 0) name = name.substr(4);
    if (strcasecmp(name.c_str(), "NUL") == 0) return "/dev/null";
    return path;
}

NativeOpenResult open_native(const std::string& requested_path, const NativeOpenRequest& request) {
    const std::string path = map_device_name(requested_path);
    if (path.empty()) return failure(ENOENT);

    int access = O_RDONLY;
    if (request.write) access = request.read ? O_RDWR : O_WRONLY;
    // Opened without waiting: a FIFO without a writer would otherwise block the open for ever.
    // Reads and writes wait as usual once it is open.
    int flags = access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (request.append) flags |= O_APPEND;
    const mode_t mode = request.read_only_file ? 0444 : 0666;

    const bool may_create = request.disposition != Disposition::open_existing &&
                            request.disposition != Disposition::truncate_existing;
    const bool must_create = request.disposition == Disposition::create_new;
    const bool truncate = request.disposition == Disposition::create_always ||
                    request.disposition == Disposition::truncate_existing;

    NativeOpenResult result;
    bool created = false;
    // Each round tries the existing file first and then an exclusive create, so a file removed or
    // made by another process between the two calls sends the loop round again; after eight rounds
    // EEXIST is reported.
    for (int attempt = 0; attempt < 8 && result.fd == -1; ++attempt) {
        if (!must_create) {
            result.fd = open_retrying(path, flags, 0);
            if (result.fd != -1) {
                result.existed = true;
                break;
            }
            if (errno != ENOENT || !may_create) return failure(errno);
        }
        result.fd = open_retrying(path, flags | O_CREAT | O_EXCL, mode);
        if (result.fd != -1) {
            created = true;
            break;
        }
        // Someone made the file in between: open it as an existing one.
        if (errno != EEXIST || must_create) return failure(errno);
    }
    if (result.fd == -1) return failure(EEXIST);

    struct stat info{};
    const int status_flags = fcntl(result.fd, F_GETFL);
    if (status_flags == -1 || fcntl(result.fd, F_SETFL, status_flags & ~O_NONBLOCK) == -1 ||
        fstat(result.fd, &info) != 0) {
        const int error = errno;
        ::close(result.fd);
        return failure(error);
    }
    const bool refused_folder = S_ISDIR(info.st_mode) && !request.allow_directory;
    // A file this call created is exempt, so a file created with mode 0444 can still be written
    // through the new handle.
    const bool read_only = S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0 && !created;
    if (refused_folder || (read_only && (request.write || truncate))) {
        ::close(result.fd);
        return failure(EACCES);
    }
    // A handle without write access still empties the file it replaces, as on the platform.
    const bool emptied = !truncate || !S_ISREG(info.st_mode) || info.st_size == 0 ||
                         (request.write ? ftruncate(result.fd, 0) : ::truncate(path.c_str(), 0)) == 0;
    if (!emptied) {
        const int error = errno;
        ::close(result.fd);
        return failure(error);
    }
    return result;
}

} // namespace layer
