// Pictures: decoding from a stream, making one from a device-independent bitmap, their size,
// and disposal.
#include <cstring>
#include <new>
#include <vector>

#include "decoders.h"
#include "flat_api.h"
#include "picture.h"
#include "stream_bytes.h"

namespace layer::gdiplus {

namespace {

// Out-of-memory and too-large decodes both become OutOfMemory; unknown or corrupt data, and any
// other value, fall through to GenericError.
Status status_of(DecodeResult result) {
    switch (result) {
    case DecodeResult::ok: return Ok;
    case DecodeResult::out_of_memory:
    case DecodeResult::too_large: return OutOfMemory;
    case DecodeResult::unknown_format:
    case DecodeResult::corrupt: break;
    }
    // The reference answers every undecodable stream with the generic error.
    return GenericError;
}

// Returns null only when the Picture cannot be allocated; the raster is then not moved from, and
// the stream gets no reference. The AddRef here is balanced by the Release in GdipDisposeImage.
Picture* publish(Raster&& raster, IStream* source) {
    auto* picture = new (std::nothrow) Picture(std::move(raster), source);
    if (!picture) return nullptr;
    if (source) source->AddRef();
    live_pictures().add(picture);
    return picture;
}

// The header and colour table of a BITMAPINFO, read only as far as its own fields reach.
Bytes dib_header_of(const BITMAPINFO* info) {
    // The first DWORD is copied out rather than read through the struct, so an unaligned pointer
    // is read safely.
    const auto* start = reinterpret_cast<const std::uint8_t*>(info);
    DWORD header_size = 0;
    std::memcpy(&header_size, start, sizeof header_size);
    // The accepted sizes run from the 12-byte core header to the 124-byte fifth version; anything
    // else is refused before the header is read further.
    if (header_size < 12 || header_size > 124) return {};
    std::size_t known = header_size;
    // A 40-byte header with BI_BITFIELDS is followed by three DWORD masks, so 12 more bytes count
    // as readable: 40 + 12 = 52.
    if (header_size == 40 && info->bmiHeader.biCompression == BI_BITFIELDS) known += 12;
    // The full length, colour table included, comes from dib_header_bytes working on the known
    // bytes only; 0 means it refused them.
    const std::size_t whole = dib_header_bytes(Bytes(start, known));
    if (whole == 0) return {};
    return Bytes(start, whole);
}

} // namespace

// The bytes reach decode_picture inside the callback; the raster is published only on Ok, and
// *image is left untouched on any failure.
Status WINAPI GdipLoadImageFromStream(IStream* stream, GpImage** image) {
    if (!stream || !image) return InvalidParameter;
    try {
        Raster raster;
        const Status decoded =
            with_stream_bytes(stream, [&](Bytes bytes) { return status_of(decode_picture(bytes, raster)); });
        if (decoded != Ok) return decoded;
        // The stream is passed on so the picture holds a reference to it until it is disposed.
        Picture* picture = publish(std::move(raster), stream);
        if (!picture) return OutOfMemory;
        *image = picture;
        return Ok;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
}

Status WINAPI GdipGetImageWidth(GpImage* image, UINT* width) {
    const Picture* picture = image ? live_pictures().find(image) : nullptr;
    if (!picture || !width) return InvalidParameter;
    *width = static_cast<UINT>(picture->raster.width);
    return Ok;
}

Status WINAPI GdipGetImageHeight(GpImage* image, UINT* height) {
    const Picture* picture = image ? live_pictures().find(image) : nullptr;
    if (!picture || !height) return InvalidParameter;
    *height = static_cast<UINT>(picture->raster.height);
    return Ok;
}

// Removal comes first, so a second dispose of the same pointer finds nothing and returns
// InvalidParameter instead of deleting twice.
Status WINAPI GdipDisposeImage(GpImage* image) {
    Picture* picture = image ? live_pictures().remove(image) : nullptr;
    if (!picture) return InvalidParameter;
    if (picture->source) picture->source->Release();
    delete picture;
    return Ok;
}

// The pixel byte count comes from the validated header, so the caller's bits are read only that
// far; 0 means the header could not size them.
Status WINAPI GdipCreateBitmapFromGdiDib(const BITMAPINFO* info, void* bits, GpBitmap** bitmap) {
    if (!info || !bits || !bitmap) return InvalidParameter;
    const Bytes header = dib_header_of(info);
    if (header.empty()) return InvalidParameter;
    const std::size_t pixel_bytes = dib_pixel_bytes(header);
    if (pixel_bytes == 0) return InvalidParameter;
    try {
        Raster raster;
        // The caller's bits are copied: the picture does not depend on them afterwards.
        const DecodeResult result =
            decode_dib_parts(header, Bytes(static_cast<const std::uint8_t*>(bits), pixel_bytes), raster);
        // Only too_large maps to OutOfMemory; every other decode failure is blamed on the caller's
        // DIB as InvalidParameter.
        if (result != DecodeResult::ok) return result == DecodeResult::too_large ? OutOfMemory : InvalidParameter;
        // A picture made from a DIB has no source stream to hold.
        Picture* picture = publish(std::move(raster), nullptr);
        if (!picture) return OutOfMemory;
        *bitmap = picture;
        return Ok;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
}

} // namespace layer::gdiplus
