#include "replaceable_target.h"

#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace Pellux {

namespace {

// As many links as the system itself follows before it gives up.
constexpr int MAX_LINK_HOPS = 40;

std::optional<fs::path> follow_links(fs::path path) {
    for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(path, error);
        if (error || !fs::is_symlink(status)) return path;
        const fs::path next = fs::read_symlink(path, error);
        if (error) return std::nullopt;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return std::nullopt;
}

// The rename would replace whatever is there: refuse what could not be written in place. The
// read-only attribute is looked at apart from the opening, which a privileged user passes.
bool may_replace(const fs::path& path) {
    const std::basic_string<WCHAR> name = wide_from_path(path);
    if (name.empty()) return false;
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // Nothing there yet (or no folder for it, which the temporary file then finds out).
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) return false;
    // Opened without being changed; a FIFO or a device opens without waiting and is told apart.
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool disk_file = GetFileType(file) == FILE_TYPE_DISK;
    CloseHandle(file);
    return disk_file;
}

} // namespace

std::optional<fs::path> replaceable_target(const fs::path& path) {
    if (path.empty()) return std::nullopt;
    const auto target = follow_links(path);
    // A name that ends in a separator names a folder, never a file to make.
    if (!target || !target->has_filename() || !may_replace(*target)) return std::nullopt;
    return target;
}

void take_permissions_of(const fs::path& target, const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (error || !fs::is_regular_file(status)) return;
    // Not through a link: the name is the writer's own, and stays so unless someone swapped it.
    fs::permissions(file, status.permissions(), fs::perm_options::replace | fs::perm_options::nofollow, error);
}

fs::path path_from_wide(const WCHAR* path) {
    if (!path) return {};
    try {
        // Native on Windows; converted into UTF-8 elsewhere, where a lone surrogate throws.
        return fs::path(std::basic_string_view<WCHAR>(path));
    } catch (const std::exception&) {
        return {};
    }
}

std::basic_string<WCHAR> wide_from_path(const fs::path& path) {
    try {
        return path.string<WCHAR>();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace Pellux
