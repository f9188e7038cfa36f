/*
 * Lists the .png scenes of two folders, pairs them by file stem, diffs each pair and prints one
 * line per scene while counting matches, allowances, differences and missing scenes into a
 * summary; read_allowances fills the map that compare_folders consults.
 */
#include "folder_compare.h"

#include <set>
#include <sstream>
#include <string>
#include <system_error>

#include "picture_diff.h"

namespace compare {
namespace {

std::set<std::string> scene_names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    // An absent or unreadable folder yields an empty set through error instead of throwing, so
    // every scene of the other folder counts as missing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".png") names.insert(entry.path().stem().string());
    return names;
}

} // namespace

bool read_allowances(std::istream& in, Allowances& out, std::string& why) {
    std::string line;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(" \t\r");
        // The \r in the set makes a line holding only a CRLF ending count as blank.
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        long long pixels = -1;
        if (!(fields >> name >> pixels) || pixels < 0) {
            why = "not an allowance: " + line;
            return false;
        }
        // Only the first two fields are read: "title 12 font hinting" gives title and 12, with the
        // reason ignored; a repeated name replaces its earlier count, so across files the last
        // line read wins.
        out[name] = pixels;
    }
    return true;
}

FolderSummary compare_folders(const std::filesystem::path& reference, const std::filesystem::path& other,
                              const std::filesystem::path& diff_folder, std::ostream& out, const Allowances& allowances) {
    FolderSummary summary;
    const std::set<std::string> in_reference = scene_names(reference);
    const std::set<std::string> in_other = scene_names(other);
    // The set union keeps each name once, even when it is in both folders, and the loop visits the
    // names in sorted order.
    std::set<std::string> all = in_reference;
    all.insert(in_other.begin(), in_other.end());
    summary.scenes = static_cast<int>(all.size());

    std::error_code error;
    // A creation error is swallowed, and the comparison still runs and prints its lines.
    std::filesystem::create_directories(diff_folder, error);

    for (const std::string& name : all) {
        const std::string file = name + ".png";
        const std::filesystem::path diff_path = diff_folder / file;
        if (!in_reference.count(name) || !in_other.count(name)) {
            ++summary.missing;
            out << name << ": missing from " << (in_reference.count(name) ? other : reference).string() << '\n';
            continue;
        }
        Picture a, b;
        std::string why;
        // The || skips the second read when the first one fails, so why holds the first failure.
        if (!read_png((reference / file).string(), a, why) || !read_png((other / file).string(), b, why)) {
            ++summary.missing;
            out << name << ": unreadable: " << why << '\n';
            continue;
        }
        const PictureDiff diff = diff_pictures(a, b);
        if (diff.differing == 0) {
            // A scene that now matches removes a diff picture left by an earlier run; when there
            // is none, only error is set.
            std::filesystem::remove(diff_path, error);
            out << name << ": 0 differing pixels\n";
            continue;
        }
        const auto allowance = allowances.find(name);
        // A size difference is never allowed: with allowance 50 and 30 differing pixels, the scene
        // counts as allowed only if both pictures have the same size.
        const bool within = allowance != allowances.end() && static_cast<long long>(diff.differing) <= allowance->second &&
                            !diff.size_differs;
        ++(within ? summary.allowed : summary.differing);
        out << name << ": " << diff.differing << " differing pixels";
        if (within) out << " (allowed up to " << allowance->second << ")";
        if (diff.size_differs)
            out << " (sizes " << a.width << "x" << a.height << " and " << b.width << "x" << b.height << ")";
        else if (diff.spare_only)
            out << " (" << diff.spare_only << " in the spare byte only)";
        if (write_png(diff_path.string(), diff.picture))
            out << ", see " << diff_path.string();
        out << '\n';
    }
    return summary;
}

} // namespace compare
