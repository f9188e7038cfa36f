// Replacing a file whole, shared by save_image and the converter's out.cpp: what is written goes
// to a temporary file of its own beside the file it replaces, which takes that file's place by a
// rename in one step once complete, so that a failure part-way leaves the old file as it was.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform_api.h"

namespace Pellux {

// How many temporary names a writer tries before it gives up: the names taken are planted or
// left by killed runs, each try an unrelated name.
constexpr unsigned MAX_TEMPORARY_ATTEMPTS = 64;

// The file that receives the content when path is named: path itself, or the file its chain of
// symbolic links leads to (which may not exist yet), so that the links stay links. Empty when the
// destination may not be replaced: it is read-only, a folder or another kind of file than a disk
// file (a FIFO, a device), a link chain that loops, or a name the platform cannot be given.
std::optional<std::filesystem::path> replaceable_target(const std::filesystem::path& path);

// The name of the attempt-th candidate for a temporary file beside target: target's own name, a
// part that differs from run to run and attempt to attempt, and ".part".
std::filesystem::path temporary_name(const std::filesystem::path& target, unsigned attempt);

// Gives a new file the permissions of the file it is to replace (when there is one), so that a
// private file stays private; before anything is written into it.
void take_permissions_of(const std::filesystem::path& target, const std::filesystem::path& file);

// A platform path as the file system library holds it; empty when the text cannot be a name on
// this system (UTF-16 with a surrogate out of its pair, where names are UTF-8).
std::filesystem::path path_from_wide(const WCHAR* path);
// And back, for the platform's W calls; empty when the name cannot be written as UTF-16.
std::basic_string<WCHAR> wide_from_path(const std::filesystem::path& path);

} // namespace Pellux
