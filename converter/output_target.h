// The file that receives the text when out.cpp is named: out.cpp itself, or the file its chain of
// symbolic links leads to (which may not exist yet).
#pragma once

#include <filesystem>
#include <optional>

// Empty when the destination may not be replaced: it is read-only, not a regular file, or a link
// chain that loops.
std::optional<std::filesystem::path> output_target(const std::filesystem::path& path);
