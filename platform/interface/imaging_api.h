// The imaging library's flat entry points that the library binds by name, with the argument
// lists the imaging library publishes. The one declaration of their types: the library calls
// through these, and the layer's own imaging module defines its entry points with exactly these
// types, so that every call through a bound pointer reaches a function of the pointer's type.
#pragma once

#ifdef _WIN32
#include <windows.h>
#include <objbase.h>
#else
#include <win32.h>
#endif

namespace Pellux::Imaging {

// Status codes returned by every entry point except the shutdown.
enum Status : int {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20,
};

// Opaque objects of the imaging library; a bitmap is a kind of picture. Only an implementation
// of the library makes them (as bases of its own objects).
struct GpImage {
protected:
    GpImage() = default;
};
struct GpBitmap : GpImage {
protected:
    GpBitmap() = default;
};
struct GpGraphics {
protected:
    GpGraphics() = default;
};

using DebugEventProc = void(WINAPI*)(int level, char* message);
using NotificationHookProc = Status(WINAPI*)(ULONG_PTR* token);
using NotificationUnhookProc = void(WINAPI*)(ULONG_PTR token);

struct StartupInput {
    UINT GdiplusVersion;
    DebugEventProc DebugEventCallback;
    BOOL SuppressBackgroundThread;
    BOOL SuppressExternalCodecs;
};

struct StartupOutput {
    NotificationHookProc NotificationHook;
    NotificationUnhookProc NotificationUnhook;
};

struct ImageCodecInfo {
    CLSID Clsid;
    GUID FormatID;
    const WCHAR* CodecName;
    const WCHAR* DllName;
    const WCHAR* FormatDescription;
    const WCHAR* FilenameExtension;
    const WCHAR* MimeType;
    DWORD Flags;
    DWORD Version;
    DWORD SigCount;
    DWORD SigSize;
    const BYTE* SigPattern;
    const BYTE* SigMask;
};

struct EncoderParameter {
    GUID Guid;
    ULONG NumberOfValues;
    ULONG Type;
    void* Value;
};

struct EncoderParameters {
    UINT Count;
    EncoderParameter Parameter[1];
};

// The function type of each entry point; an implementation declares its entry points with them.
using GdiplusStartupEntry = Status WINAPI(ULONG_PTR* token, const StartupInput* input, StartupOutput* output);
using GdiplusShutdownEntry = void WINAPI(ULONG_PTR token);
using LoadImageFromStreamEntry = Status WINAPI(IStream* stream, GpImage** image);
using GetImageWidthEntry = Status WINAPI(GpImage* image, UINT* width);
using GetImageHeightEntry = Status WINAPI(GpImage* image, UINT* height);
using CreateFromHDCEntry = Status WINAPI(HDC dc, GpGraphics** graphics);
using DrawImageRectIEntry = Status WINAPI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width,
                                          INT height);
using DisposeImageEntry = Status WINAPI(GpImage* image);
using DeleteGraphicsEntry = Status WINAPI(GpGraphics* graphics);
using GetImageEncodersSizeEntry = Status WINAPI(UINT* count, UINT* size);
using GetImageEncodersEntry = Status WINAPI(UINT count, UINT size, ImageCodecInfo* encoders);
using CreateBitmapFromGdiDibEntry = Status WINAPI(const BITMAPINFO* info, void* bits, GpBitmap** bitmap);
using SaveImageToFileEntry = Status WINAPI(GpImage* image, const WCHAR* path, const CLSID* encoder,
                                           const EncoderParameters* parameters);
using SaveImageToStreamEntry = Status WINAPI(GpImage* image, IStream* stream, const CLSID* encoder,
                                             const EncoderParameters* parameters);

// The pointers the library binds.
using GdiplusStartupProc = GdiplusStartupEntry*;
using GdiplusShutdownProc = GdiplusShutdownEntry*;
using LoadImageFromStreamProc = LoadImageFromStreamEntry*;
using GetImageWidthProc = GetImageWidthEntry*;
using GetImageHeightProc = GetImageHeightEntry*;
using CreateFromHDCProc = CreateFromHDCEntry*;
using DrawImageRectIProc = DrawImageRectIEntry*;
using DisposeImageProc = DisposeImageEntry*;
using DeleteGraphicsProc = DeleteGraphicsEntry*;
using GetImageEncodersSizeProc = GetImageEncodersSizeEntry*;
using GetImageEncodersProc = GetImageEncodersEntry*;
using CreateBitmapFromGdiDibProc = CreateBitmapFromGdiDibEntry*;
using SaveImageToFileProc = SaveImageToFileEntry*;
using SaveImageToStreamProc = SaveImageToStreamEntry*;

} // namespace Pellux::Imaging
