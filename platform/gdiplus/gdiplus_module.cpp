// "gdiplus.dll" as a built-in module: the imaging entry points, reachable by name.
#include <layer/builtin_modules.h>

#include "flat_api.h"

namespace layer {

// The exports and module are function-local statics, built once on the first call, so every caller
// gets the same object and the addresses outlive the call. The 14 names are in ascending byte
// order.
const BuiltinModule& gdiplus_module() {
    using namespace gdiplus;
    static const BuiltinExport exports[] = {
        {"GdipCreateBitmapFromGdiDib", export_address(&GdipCreateBitmapFromGdiDib)},
        {"GdipCreateFromHDC", export_address(&GdipCreateFromHDC)},
        {"GdipDeleteGraphics", export_address(&GdipDeleteGraphics)},
        {"GdipDisposeImage", export_address(&GdipDisposeImage)},
        {"GdipDrawImageRectI", export_address(&GdipDrawImageRectI)},
        {"GdipGetImageEncoders", export_address(&GdipGetImageEncoders)},
        {"GdipGetImageEncodersSize", export_address(&GdipGetImageEncodersSize)},
        {"GdipGetImageHeight", export_address(&GdipGetImageHeight)},
        {"GdipGetImageWidth", export_address(&GdipGetImageWidth)},
        {"GdipLoadImageFromStream", export_address(&GdipLoadImageFromStream)},
        {"GdipSaveImageToFile", export_address(&GdipSaveImageToFile)},
        {"GdipSaveImageToStream", export_address(&GdipSaveImageToStream)},
        {"GdiplusShutdown", export_address(&GdiplusShutdown)},
        {"GdiplusStartup", export_address(&GdiplusStartup)},
    };
    // The count comes from std::size, so adding an entry to the table needs no other change here.
    static const BuiltinModule module{u"gdiplus.dll", exports, std::size(exports)};
    return module;
}

} // namespace layer
