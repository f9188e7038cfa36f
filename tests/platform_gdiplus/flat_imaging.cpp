/*
 * Binds the imaging library's flat entry points once, starts the library, and provides the helpers
 * the tests feed it through. entries() loads everything on its first call, so every other helper
 * that draws or decodes depends on it. decode copies bytes into a memory stream over a global
 * block, passes the stream to the load call and gives up its own reference. Surface owns a
 * top-down 32-bit DIB section selected into a memory DC; draw makes a short-lived drawing context
 * over it for each call. hex turns pixels into text so that failed comparisons print readable
 * values.
 */
#include "flat_imaging.h"

#include <cstdio>
#include <cstring>

#include "png_writer.h"

namespace flat {

namespace {

template <typename Entry>
void bind(Entry& field, HMODULE module, const char* name) {
    // Goes through a plain function pointer type so the exported address converts to the field's
    // own pointer type. A name that is not found leaves the field null.
    field = reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

Entries load_entries() {
    // Initializes COM on the calling thread before any stream is created.
    CoInitialize(nullptr);
    Entries e;
    HMODULE module = LoadLibraryW(Pellux::wide(u"gdiplus.dll"));
    // If the module does not load, every field stays null.
    if (!module) return e;
    bind(e.GdiplusStartup, module, "GdiplusStartup");
    bind(e.GdiplusShutdown, module, "GdiplusShutdown");
    bind(e.GdipLoadImageFromStream, module, "GdipLoadImageFromStream");
    bind(e.GdipGetImageWidth, module, "GdipGetImageWidth");
    bind(e.GdipGetImageHeight, module, "GdipGetImageHeight");
    bind(e.GdipCreateFromHDC, module, "GdipCreateFromHDC");
    bind(e.GdipDrawImageRectI, module, "GdipDrawImageRectI");
    bind(e.GdipDisposeImage, module, "GdipDisposeImage");
    bind(e.GdipDeleteGraphics, module, "GdipDeleteGraphics");
    bind(e.GdipGetImageEncodersSize, module, "GdipGetImageEncodersSize");
    bind(e.GdipGetImageEncoders, module, "GdipGetImageEncoders");
    bind(e.GdipCreateBitmapFromGdiDib, module, "GdipCreateBitmapFromGdiDib");
    bind(e.GdipSaveImageToFile, module, "GdipSaveImageToFile");
    bind(e.GdipSaveImageToStream, module, "GdipSaveImageToStream");
    if (e.GdiplusStartup) {
        const StartupInput input{1, nullptr, FALSE, FALSE};
        ULONG_PTR token = 0;
        // The start-up status and the token are not checked; a failure only shows up in later
        // calls.
        e.GdiplusStartup(&token, &input, nullptr);
    }
    return e;
}

} // namespace

const Entries& entries() {
    // Built on the first call only; C++ guarantees the initialization runs once.
    static const Entries bound = load_entries();
    return bound;
}

IStream* stream_over(const std::vector<std::uint8_t>& bytes) {
    // A movable block, so CreateStreamOnHGlobal can take ownership of it.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!block) return nullptr;
    // With empty input there is nothing to copy, so locking the block is skipped.
    if (!bytes.empty()) {
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    IStream* stream = nullptr;
    // TRUE frees the block when the stream's last reference goes. If creating the stream fails,
    // the block is freed here instead.
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
        GlobalFree(block);
        return nullptr;
    }
    return stream;
}

std::vector<std::uint8_t> read_file(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    // A missing file gives an empty result, the same as an empty file.
    if (!f) return bytes;
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(f);
    return bytes;
}

std::vector<std::uint8_t> fixture(const std::string& name) {
    // Relative to the working directory.
    auto bytes = read_file("fixtures/" + name);
    EXPECT_FALSE(bytes.empty()) << "fixture " << name << " is missing";
    return bytes;
}

GpImage* decode(const std::vector<std::uint8_t>& bytes, Status* status) {
    IStream* stream = stream_over(bytes);
    GpImage* picture = nullptr;
    const Status result = entries().GdipLoadImageFromStream(stream, &picture);
    // The stream may be null if allocation failed, and the load call is then expected to refuse
    // it. The picture holds its own reference, so this release does not end the stream.
    if (stream) stream->Release();
    if (status) *status = result;
    // Hands back null on any status other than Ok, even if the library set picture.
    return result == Ok ? picture : nullptr;
}

std::vector<std::uint8_t> png_of(const std::vector<std::uint32_t>& argb, int width, int height) {
    // The writer keeps 255 minus the spare byte as alpha.
    std::vector<std::uint32_t> spare(argb.size());
    // Inverts alpha into the top byte. For example, 0xFF112233 becomes 0x00112233, and an alpha of
    // 0x80 becomes 0x7F.
    for (std::size_t i = 0; i < argb.size(); ++i) spare[i] = (argb[i] & 0xFFFFFF) | ((255 - (argb[i] >> 24)) << 24);
    return scenes::encode_png(spare.data(), width, height);
}

Surface::Surface(int width, int height, std::uint32_t fill) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so pixels_[y * width + x] is pixel (x, y).
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels_ = static_cast<std::uint32_t*>(bits);
    dc_ = CreateCompatibleDC(nullptr);
    // Keeps the DC's original bitmap so the destructor can select it back in before deleting this
    // one.
    replaced_ = SelectObject(dc_, bitmap_);
    for (int i = 0; i < width * height; ++i) pixels_[i] = fill;
}

Surface::~Surface() {
    // Deselects first, because a bitmap still selected into a DC cannot be deleted.
    SelectObject(dc_, replaced_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
}

Status Surface::draw(GpImage* picture, int x, int y, int w, int h) {
    const Entries& e = entries();
    GpGraphics* graphics = nullptr;
    const Status made = e.GdipCreateFromHDC(dc_, &graphics);
    if (made != Ok) return made;
    const Status drawn = e.GdipDrawImageRectI(graphics, picture, x, y, w, h);
    e.GdipDeleteGraphics(graphics);
    // Flushes GDI's batched output so the pixels are in memory before the caller reads them.
    GdiFlush();
    return drawn;
}

std::string hex(const std::vector<std::uint32_t>& pixels) {
    std::string out;
    char part[12];
    for (std::uint32_t p : pixels) {
        // Nine characters plus the terminator fit in the 12-byte buffer. For example, {0xFF000000,
        // 1} becomes "ff000000 00000001" after the trailing space is removed.
        std::snprintf(part, sizeof part, "%08x ", static_cast<unsigned>(p));
        out += part;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

} // namespace flat
