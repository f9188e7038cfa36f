// The fourteen flat entry points of the imaging module, declared through the shared entry types
// so that a definition whose argument list differs is a compile error, not a call through a
// pointer of the wrong type.
#pragma once

#include "flat_types.h"

namespace layer::gdiplus {

GdiplusStartupEntry GdiplusStartup;
GdiplusShutdownEntry GdiplusShutdown;
LoadImageFromStreamEntry GdipLoadImageFromStream;
GetImageWidthEntry GdipGetImageWidth;
GetImageHeightEntry GdipGetImageHeight;
CreateFromHDCEntry GdipCreateFromHDC;
DrawImageRectIEntry GdipDrawImageRectI;
DisposeImageEntry GdipDisposeImage;
DeleteGraphicsEntry GdipDeleteGraphics;
GetImageEncodersSizeEntry GdipGetImageEncodersSize;
GetImageEncodersEntry GdipGetImageEncoders;
CreateBitmapFromGdiDibEntry GdipCreateBitmapFromGdiDib;
SaveImageToFileEntry GdipSaveImageToFile;
SaveImageToStreamEntry GdipSaveImageToStream;

} // namespace layer::gdiplus
