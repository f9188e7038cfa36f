/*
 * Runs one decode-measure-draw round over a fuzzer's bytes through imaging entry points looked up
 * by name in gdiplus.dll. entries() binds these and starts the library on the first call only.
 * Each round then copies the bytes into a global memory stream, loads a picture from it, reads its
 * size, draws it three times onto a fresh 16 by 16 memory surface and disposes it.
 */
#include "picture_round.h"

#include <cstring>

namespace fuzz {

namespace {

using namespace Pellux::Imaging;

struct Entries {
    LoadImageFromStreamProc load = nullptr;
    GetImageWidthProc width = nullptr;
    GetImageHeightProc height = nullptr;
    CreateFromHDCProc create_graphics = nullptr;
    DrawImageRectIProc draw = nullptr;
    DeleteGraphicsProc delete_graphics = nullptr;
    DisposeImageProc dispose = nullptr;
};

template <typename Entry>
void bind(Entry& field, HMODULE module, const char* name) {
    // GetProcAddress returns a generic function pointer, and going through void(*)() converts it
    // to the entry's own pointer type; a name the module lacks leaves the field null.
    field = reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Bound and started once: the module keeps no state between pictures that a round could spoil.
const Entries& entries() {
    // A function-local static, so this initialiser runs once, on the first round, and later rounds
    // reuse the bound entries; the start-up token is not kept, so nothing here shuts the library
    // down.
    static const Entries bound = [] {
        Entries e;
        CoInitialize(nullptr);
        const HMODULE module = LoadLibraryW(reinterpret_cast<const WCHAR*>(u"gdiplus.dll"));
        GdiplusStartupProc startup = nullptr;
        bind(startup, module, "GdiplusStartup");
        bind(e.load, module, "GdipLoadImageFromStream");
        bind(e.width, module, "GdipGetImageWidth");
        bind(e.height, module, "GdipGetImageHeight");
        bind(e.create_graphics, module, "GdipCreateFromHDC");
        bind(e.draw, module, "GdipDrawImageRectI");
        bind(e.delete_graphics, module, "GdipDeleteGraphics");
        bind(e.dispose, module, "GdipDisposeImage");
        const StartupInput input{1, nullptr, FALSE, FALSE};
        ULONG_PTR token = 0;
        // Start-up is skipped when its entry could not be bound.
        if (startup) startup(&token, &input, nullptr);
        return e;
    }();
    return bound;
}

// A small 32-bit surface in a memory device context.
class Surface {
public:
    Surface() {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = side;
        // A negative height makes the rows run top-down.
        info.bmiHeader.biHeight = -side;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc_ = CreateCompatibleDC(nullptr);
        // The object the context held before is kept so the destructor can select it back before
        // the bitmap is deleted.
        replaced_ = SelectObject(dc_, bitmap_);
    }
    ~Surface() {
        SelectObject(dc_, replaced_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    HDC dc() const { return dc_; }
    static constexpr int side = 16;

private:
    HBITMAP bitmap_;
    HDC dc_;
    HGDIOBJ replaced_;
};

IStream* stream_over(const std::uint8_t* data, std::size_t size) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) return nullptr;
    if (size != 0) {
        std::memcpy(GlobalLock(block), data, size);
        GlobalUnlock(block);
    }
    IStream* stream = nullptr;
    // With TRUE the stream owns the block and frees it on its last release; only when no stream
    // was made does this function free the block itself.
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
        GlobalFree(block);
        return nullptr;
    }
    return stream;
}

} // namespace

PictureOutcome picture_round(const std::uint8_t* data, std::size_t size) {
    const Entries& e = entries();
    PictureOutcome outcome;
    IStream* stream = stream_over(data, size);
    if (!stream) return outcome;
    GpImage* picture = nullptr;
    outcome.decoded = e.load(stream, &picture);
    // The round's own reference to the stream is dropped right after the load, before the picture
    // is measured or drawn.
    stream->Release();
    // After a failed load, width, height and drawn keep their defaults, and nothing is disposed.
    if (outcome.decoded != Ok) return outcome;
    e.width(picture, &outcome.width);
    e.height(picture, &outcome.height);
    {
        Surface surface;
        GpGraphics* graphics = nullptr;
        outcome.drawn = e.create_graphics(surface.dc(), &graphics);
        if (outcome.drawn == Ok) {
            // Scaled down and up, and shifted past the surface's edge.
            e.draw(graphics, picture, 0, 0, Surface::side, Surface::side);
            e.draw(graphics, picture, -3, 5, 2 * Surface::side + 1, 3);
            // Only this third draw's status is kept. Its size follows the picture: a width of 100
            // gives 100 % 40 + 1 = 21 pixels, so any picture maps to 1 to 40 pixels a side.
            outcome.drawn = e.draw(graphics, picture, 1, 1, static_cast<INT>(outcome.width % 40) + 1,
                                   static_cast<INT>(outcome.height % 40) + 1);
            e.delete_graphics(graphics);
        }
    }
    e.dispose(picture);
    return outcome;
}

} // namespace fuzz
