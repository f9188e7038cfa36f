/*
 * Binds the imaging library's entry points by name into the process-wide binding, and starts and
 * stops the library around them. imaging_startup initialises COM, loads the module and binds every
 * entry. It starts the library only when all fourteen entries are found, and sets ready from the
 * start-up status. imaging_shutdown undoes only what start-up recorded as done, clearing each flag
 * first so that a second call does nothing.
 */
#include "imaging_binding.h"

ImagingBinding imaging_binding{};

namespace {

template <typename Entry>
void bind(Entry& field, HMODULE module, const char* name) {
    // A null module skips the lookup, so every field becomes null and every_entry_bound then
    // fails.
    const FARPROC address = module ? GetProcAddress(module, name) : nullptr;
    // Through a plain function-pointer type: the entry's real type is only known here.
    field = reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(address));
}

// A single missing entry keeps ready false, so no call goes through a null pointer.
bool every_entry_bound(const ImagingBinding& b) {
    return b.GdiplusStartup && b.GdiplusShutdown && b.GdipLoadImageFromStream && b.GdipGetImageWidth &&
           b.GdipGetImageHeight && b.GdipCreateFromHDC && b.GdipDrawImageRectI && b.GdipDisposeImage &&
           b.GdipDeleteGraphics && b.GdipGetImageEncodersSize && b.GdipGetImageEncoders &&
           b.GdipCreateBitmapFromGdiDib && b.GdipSaveImageToFile && b.GdipSaveImageToStream;
}

} // namespace

bool bind_imaging_entries(ImagingBinding& b, HMODULE module) {
    bind(b.GdiplusStartup, module, "GdiplusStartup");
    bind(b.GdiplusShutdown, module, "GdiplusShutdown");
    bind(b.GdipLoadImageFromStream, module, "GdipLoadImageFromStream");
    bind(b.GdipGetImageWidth, module, "GdipGetImageWidth");
    bind(b.GdipGetImageHeight, module, "GdipGetImageHeight");
    bind(b.GdipCreateFromHDC, module, "GdipCreateFromHDC");
    bind(b.GdipDrawImageRectI, module, "GdipDrawImageRectI");
    bind(b.GdipDisposeImage, module, "GdipDisposeImage");
    bind(b.GdipDeleteGraphics, module, "GdipDeleteGraphics");
    bind(b.GdipGetImageEncodersSize, module, "GdipGetImageEncodersSize");
    bind(b.GdipGetImageEncoders, module, "GdipGetImageEncoders");
    bind(b.GdipCreateBitmapFromGdiDib, module, "GdipCreateBitmapFromGdiDib");
    bind(b.GdipSaveImageToFile, module, "GdipSaveImageToFile");
    bind(b.GdipSaveImageToStream, module, "GdipSaveImageToStream");
    return every_entry_bound(b);
}

void imaging_startup() {
    ImagingBinding& b = imaging_binding;
    // SUCCEEDED also counts S_FALSE (COM already initialised on this thread), which still needs
    // its own CoUninitialize.
    b.com_initialized = SUCCEEDED(CoInitialize(nullptr));
    b.module = LoadLibraryW(Pellux::wide(u"gdiplus.dll"));
    // Cleared before binding, so a missing module or entry leaves ready false.
    b.ready = false;
    if (!bind_imaging_entries(b, b.module)) return;
    const Pellux::Imaging::StartupInput input{1, nullptr, FALSE, FALSE};
    // The token written here is the one GdiplusShutdown needs later.
    b.ready = b.GdiplusStartup(&b.token, &input, nullptr) == Pellux::Imaging::Ok;
}

void imaging_shutdown() {
    ImagingBinding& b = imaging_binding;
    // COM goes first, then the imaging library, as start-up's mirror image.
    if (b.com_initialized) {
        b.com_initialized = false;
        CoUninitialize();
    }
    if (b.ready) {
        b.ready = false;
        b.GdiplusShutdown(b.token);
    }
}
