// Whole files as bytes, for tests that write inputs and compare outputs exactly, and what else a
// folder holds.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

// The file's bytes; empty when it cannot be read.
inline std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Whether a test may make symbolic links here.
inline bool symbolic_links_work() {
#ifdef _WIN32
    return false;  // they need a privilege that test machines do not grant
#else
    return true;
#endif
}

// The names in a folder, to see what a writer left beside its file.
inline std::set<std::string> names_in(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}
