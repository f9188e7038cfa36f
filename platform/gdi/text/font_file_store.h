// The bytes of font files, read once and shared by every face opened on them, and the FreeType
// library they are opened with. Callers hold the GDI lock.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace layer::gdi {

using FontBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// The library every face of the layer is opened with.
FT_Library freetype_library();
// The contents of a font file, or null when it cannot be read.
FontBytes font_file_bytes(const std::string& path);

struct FaceFree {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
// A face opened on shared bytes, which it keeps alive.
struct OpenFace {
    FontBytes bytes;
    std::unique_ptr<FT_FaceRec_, FaceFree> face;
    FT_Face get() const { return face.get(); }
};
bool open_face(const std::string& path, int index, OpenFace& out);

} // namespace layer::gdi
