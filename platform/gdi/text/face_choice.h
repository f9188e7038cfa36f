// Which installed font file a LOGFONTW asks for, chosen as the platform chooses: a face of the
// asked name when one is installed, otherwise a face of the asked character set and family.
#pragma once

#include "win32.h"

#include <string>
#include <vector>

namespace layer::gdi {

struct FaceFile {
    std::string path;
    int index = 0;            // face within a collection file
    std::u16string name;      // what GetTextFaceW reports
    bool embolden = false;    // bold asked of a face with no bold file
    bool slant = false;       // italic asked of a face with no italic file
    bool monospaced = false;
    BYTE family = FF_SWISS;   // FF_ROMAN, FF_SWISS, FF_MODERN
};

FaceFile choose_face(const LOGFONTW& log);
// Faces to try, in order, for a character the chosen face lacks.
std::vector<FaceFile> faces_with_character(char32_t c, const LOGFONTW& log);

} // namespace layer::gdi
