#include "output_target.h"

#include <cstdio>
#include <system_error>

#include "platform_api.h"

namespace fs = std::filesystem;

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

// The rename would replace a file that the user has made read-only (and, for a privileged user,
// one that cannot be opened for writing): refuse what could not be written in place.
bool may_replace(const fs::path& path) {
    std::error_code error;
    const auto status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) return true;
    if (error || status.type() != fs::file_type::regular) return false;
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) return false;
    FILE* existing = nullptr;
    if (fopen_s(&existing, path.string().c_str(), "r+b") != 0 || !existing) return false;
    fclose(existing);
    return true;
}

} // namespace

std::optional<fs::path> output_target(const fs::path& path) {
    const auto target = follow_links(path);
    if (!target || !may_replace(*target)) return std::nullopt;
    return target;
}
