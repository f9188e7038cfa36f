// compare_scenes REFERENCE OTHER DIFFS [ALLOWANCES...]: compares the scene pictures of two
// folders, prints the differing pixels per scene, writes difference pictures into DIFFS, and fails
// on any missing scene and on any difference beyond the scene's allowance (none unless listed in
// an ALLOWANCES file, "SCENE PIXELS REASON" a line; a later file's line for a scene replaces an
// earlier one's).
#include <fstream>
#include <iostream>

#include "folder_compare.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: compare_scenes REFERENCE_FOLDER OTHER_FOLDER DIFF_FOLDER [ALLOWANCES...]\n";
        return 2;
    }
    compare::Allowances allowances;
    for (int i = 4; i < argc; ++i) {
        std::ifstream file(argv[i]);
        std::string why;
        if (!file) why = "cannot read " + std::string(argv[i]);
        if (!file || !compare::read_allowances(file, allowances, why)) {
            std::cerr << "compare_scenes: " << why << '\n';
            return 2;
        }
    }
    const compare::FolderSummary summary = compare::compare_folders(argv[1], argv[2], argv[3], std::cout, allowances);
    std::cout << summary.scenes << " scenes, " << summary.differing << " differ, " << summary.allowed
              << " within their allowance, " << summary.missing << " missing\n";
    return summary.ok() ? 0 : 1;
}
