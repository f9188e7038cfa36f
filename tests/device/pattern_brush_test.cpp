// The monochrome bits of a pattern image and the packed DIB of an image's bitmap.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <pellux/pellux.h>
#include "image_helpers.h"
#include "pattern_brush.h"

namespace {

void set_pixels(IMAGE& image, const std::vector<DWORD>& pixels) { std::copy(pixels.begin(), pixels.end(), image.buffer); }

TEST(MonochromeBits, RowsPackedToSixteenBits) {
    const struct {
        int w, h;
        std::vector<DWORD> pixels;
        size_t size;
        std::vector<std::pair<size_t, BYTE>> bytes;  // offset, value
    } cases[] = {
        // Black gives 1, anything else 0; each one-byte row is followed by a padding byte.
        {3, 2, {0, 0xFF, 0, 0xFFFFFF, 0, 0}, 4, {{0, 0xA0}, {2, 0x60}}},
        // Eleven black pixels and a white one: two bytes, no padding.
        {12, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFF}, 2, {{0, 0xFF}, {1, 0xE0}}},
        // Seventeen pixels: three bytes, padded to four; a top byte alone makes a pixel non-black.
        {17, 2, std::vector<DWORD>(34, 0xFF000000u), 8, {{0, 0}, {1, 0}, {2, 0}, {4, 0}, {6, 0}}},
    };
    for (const auto& c : cases) {
        IMAGE image(c.w, c.h);
        set_pixels(image, c.pixels);
        const std::vector<BYTE> bits = monochrome_pattern_bits(image);
        EXPECT_EQ(bits.size(), c.size) << c.w;
        for (auto [at, value] : c.bytes) EXPECT_EQ(bits.at(at), value) << c.w << " at " << at;
    }
}

TEST(MonochromeBits, EightByEightPattern) {
    std::vector<DWORD> pixels(64, 0);
    pixels[0] = pixels[63] = 0xFFFFFF;
    IMAGE image(8, 8);
    set_pixels(image, pixels);
    const std::vector<BYTE> bits = monochrome_pattern_bits(image);
    ASSERT_EQ(bits.size(), 16u);
    const BYTE rows[8] = {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE};
    for (int y = 0; y < 8; ++y) EXPECT_EQ(bits[static_cast<size_t>(y) * 2], rows[y]) << y;
}

TEST(PackedDib, ThirtyTwoBitSurface) {
    IMAGE image(8, 8);
    fill_pattern(image);
    HGLOBAL block = bitmap_to_packed_dib(&image);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 40u + 256u);
    const auto* bytes = static_cast<const unsigned char*>(LockResource(block));
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes, sizeof header);
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 8);
    EXPECT_EQ(header.biHeight, 8);
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, 32);
    EXPECT_EQ(header.biCompression, BI_RGB);
    // No colour table: the pixels follow the header, rows from the bottom up (a positive height).
    for (int row = 0; row < 8; ++row)
        for (int x = 0; x < 8; ++x) {
            DWORD value;
            std::memcpy(&value, bytes + 40 + (row * 8 + x) * 4, 4);
            ASSERT_EQ(value, image.buffer[(7 - row) * 8 + x]) << row << "," << x;
        }
    GlobalFree(block);
}

TEST(PackedDib, NothingForImagesWithoutBitmap) {
    IMAGE empty;
    EXPECT_EQ(bitmap_to_packed_dib(nullptr), nullptr);
    EXPECT_EQ(bitmap_to_packed_dib(&empty), nullptr);
}

} // namespace
