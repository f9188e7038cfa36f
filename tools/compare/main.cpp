// compare_scenes REFERENCE OTHER DIFFS [ALLOWANCES]: compares the scene pictures of two folders,
// prints the differing pixels per scene, writes difference pictures into DIFFS, and fails on any
// missing scene and on any difference beyond the scene's allowance (none unless listed in the
// ALLOWANCES file, "SCENE PIXELS REASON" a line).
#include <fstream>
#include <iostream>

#include "folder_compare.h"

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: compare_scenes REFERENCE_FOLDER OTHER_FOLDER DIFF_FOLDER [ALLOWANCES]\n";
        return 2;
    }
    compare::Allowances allowances;
    if (argc == 5) {
        std::ifstream file(argv[4]);
        std::string why;
        if (!file) why = "cannot read " + std::string(argv[4]);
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
