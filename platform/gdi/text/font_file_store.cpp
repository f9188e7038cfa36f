/*
 * Keeps one FreeType library for the process and, per path, the bytes of each font file it reads,
 * then opens faces on those bytes in memory. open_face goes through both, and the OpenFace it
 * fills holds a share of the bytes, because FreeType reads a memory face's buffer for as long as
 * the face lives.
 */
#include "font_file_store.h"

#include <fstream>
#include <iterator>
#include <map>

namespace layer::gdi {

namespace {

struct LibraryFree {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};

} // namespace

FT_Library freetype_library() {
    static const std::unique_ptr<FT_LibraryRec_, LibraryFree> library = [] {
        FT_Library l = nullptr;
        // A failed initialisation leaves the library null for good, and open_face then refuses
        // every face.
        return std::unique_ptr<FT_LibraryRec_, LibraryFree>(FT_Init_FreeType(&l) == 0 ? l : nullptr);
    }();
    return library.get();
}

FontBytes font_file_bytes(const std::string& path) {
    static std::map<std::string, FontBytes> files;
    auto it = files.find(path);
    if (it != files.end()) return it->second;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                             std::istreambuf_iterator<char>());
    files.emplace(path, bytes);
    return bytes;
}

bool open_face(const std::string& path, int index, OpenFace& out) {
    FT_Library library = freetype_library();
    FontBytes bytes = font_file_bytes(path);
    if (!library || !bytes || bytes->empty()) return false;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, bytes->data(), static_cast<FT_Long>(bytes->size()), index, &face) != 0)
        return false;
    out.bytes = std::move(bytes);
    out.face.reset(face);
    return true;
}

} // namespace layer::gdi
