/*
 * Builds the two raw forms a pattern brush is made from: a monochrome bit array packed from an
 * image's pixel buffer, and a packed DIB copied from an image's bitmap into global memory. The DIB
 * is made in two GetDIBits passes on the screen DC. The first, with no bits pointer, fills in the
 * header and colour table. After the block is grown to hold the pixels, the second pass copies
 * them.
 */
#include "pattern_brush.h"

#include <cstring>

#include <pellux/image.h>

size_t monochrome_buffer_size(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    // Example: width 20 gives (20/16)*2+2 = 4 bytes a row, while the packed bits take 3 bytes
    // rounded up to 4, so a row never runs past its share.
    return static_cast<size_t>(height) * static_cast<size_t>((width / 16) * 2 + 2);
}

std::vector<BYTE> monochrome_pattern_bits(const IMAGE& image) {
    const int w = image.width, h = image.height;
    std::vector<BYTE> bits(monochrome_buffer_size(w, h), 0);
    if (bits.empty() || !image.buffer) return bits;
    size_t at = 0;
    const DWORD* pixel = image.buffer;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; x += 8) {
            BYTE byte = 0;
            for (int i = 0; i < 8 && x + i < w; ++i)
                if (pixel[x + i] == 0) byte |= static_cast<BYTE>(0x80 >> i);
            bits[at++] = byte;
        }
        pixel += w;
        at = (at + 1) & ~size_t{1};  // rows start on 16-bit boundaries
    }
    return bits;
}

namespace {

// The screen DC with the default palette realised, put back as it was when the scope ends.
class ScreenDc {
public:
    ScreenDc() : dc_(GetDC(nullptr)) {
        if (!dc_) return;
        old_palette_ = SelectPalette(dc_, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
        RealizePalette(dc_);
    }
    ~ScreenDc() {
        if (!dc_) return;
        if (old_palette_) SelectPalette(dc_, old_palette_, FALSE);
        ReleaseDC(nullptr, dc_);
    }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
    HPALETTE old_palette_ = nullptr;
};

} // namespace

HGLOBAL bitmap_to_packed_dib(const IMAGE* image) {
    if (!image || !image->bitmap) return nullptr;
    BITMAP description{};
    if (GetObjectW(image->bitmap, sizeof description, &description) == 0) return nullptr;

    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = description.bmWidth;
    header.biHeight = description.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(description.bmPlanes * description.bmBitsPixel);
    header.biCompression = BI_RGB;
    // Formats of 8 bits or fewer carry a table of 2^bits entries of 4 bytes each; a 1-bit bitmap
    // adds 8 bytes, while deeper formats add none.
    const size_t colors = header.biBitCount <= 8 ? size_t{1} << header.biBitCount : 0;
    const size_t head_bytes = sizeof(BITMAPINFOHEADER) + 4 * colors;

    ScreenDc screen;
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, head_bytes);
    if (!block) return nullptr;
    // Fixed memory: the handle leads straight to the block's start.
    std::memcpy(LockResource(block), &header, sizeof header);
    // With a null bits pointer GetDIBits only completes the header and colour table in the block;
    // the completed header is then read back.
    GetDIBits(screen.get(), image->bitmap, 0, static_cast<UINT>(description.bmHeight), nullptr,
              static_cast<BITMAPINFO*>(LockResource(block)), DIB_RGB_COLORS);
    std::memcpy(&header, LockResource(block), sizeof header);

    size_t pixel_bytes = header.biSizeImage;
    if (pixel_bytes == 0) {
        // biSizeImage may be 0 for BI_RGB, so rows are padded to 32 bits by hand: width 10 at 24
        // bits gives (240+31)&~31 = 256 bits, 32 bytes a row.
        const long long row = ((static_cast<long long>(header.biWidth) * header.biBitCount + 31) & ~31LL) / 8;
        pixel_bytes = static_cast<size_t>(row * (header.biHeight < 0 ? -header.biHeight : header.biHeight));
    }
    // If growing fails the original block is still valid and is freed here.
    HGLOBAL grown = GlobalReAlloc(block, head_bytes + pixel_bytes, GMEM_MOVEABLE);
    if (!grown) {
        GlobalFree(block);
        return nullptr;
    }
    block = grown;
    BYTE* start = static_cast<BYTE*>(LockResource(block));
    // The pixels go right after the header and colour table, which is what makes the block a
    // packed DIB.
    if (GetDIBits(screen.get(), image->bitmap, 0, static_cast<UINT>(header.biHeight < 0 ? -header.biHeight : header.biHeight),
                  start + header.biSize + 4 * colors, reinterpret_cast<BITMAPINFO*>(start), DIB_RGB_COLORS) == 0) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}
