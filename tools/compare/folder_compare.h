// Comparing two folders of scene pictures, scene by scene.
#pragma once

#include <filesystem>
#include <istream>
#include <map>
#include <ostream>
#include <string>

namespace compare {

struct FolderSummary {
    int scenes = 0;      // scene names found in either folder
    int differing = 0;   // scenes present in both whose pictures differ
    int missing = 0;     // scenes missing from one folder, or unreadable
    int allowed = 0;     // scenes that differ, but by no more pixels than their allowance
    bool ok() const { return scenes > 0 && differing == 0 && missing == 0; }
};

// Known differences: the most differing pixels a scene may have, by scene name.
using Allowances = std::map<std::string, long long>;

// Reads allowance lines "SCENE PIXELS REASON...": blank lines and lines starting with # are
// skipped. False (with the line in why) on a line without a scene name and a count.
bool read_allowances(std::istream& in, Allowances& out, std::string& why);

// Compares every <scene>.png of the two folders, prints one line per scene to out, writes
// diff_folder/<scene>.png for each scene that differs and removes a stale one for each scene that
// now matches. No scene at all counts as a failure too: an empty run proves nothing.
FolderSummary compare_folders(const std::filesystem::path& reference, const std::filesystem::path& other,
                              const std::filesystem::path& diff_folder, std::ostream& out,
                              const Allowances& allowances = {});

} // namespace compare
