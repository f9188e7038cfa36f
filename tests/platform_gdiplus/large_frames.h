// Small picture files of each format whose headers declare a frame of the largest size the
// imaging module accepts while their pixel data stops after a few bytes. A decoder that holds
// memory as its data arrives refuses them as damaged without reserving the frame.
#pragma once

#include <cstdint>
#include <vector>

namespace large_frames {

using Bytes = std::vector<std::uint8_t>;

// The largest picture: 32768 by 8192 pixels (WebP frames, whose sides stop at 16384, are square).
constexpr std::uint32_t wide_side = 32768;
constexpr std::uint32_t tall_side = 8192;

// 35 bytes: a two-colour screen and frame of the largest size, and two bytes of image data.
Bytes gif();
// An RGBA header and a compressed stream that holds one filter byte.
Bytes png(bool interlaced);
// The same 65 bytes with a header of any size and sample layout (colour type 0 grey, 2 RGB,
// 6 RGBA; bit depth 8 or 16).
Bytes png_declaring(std::uint32_t width, std::uint32_t height, std::uint8_t bit_depth, std::uint8_t colour_type,
                    bool interlaced = false);
// A real JPEG (baseline or progressive) whose frame header is changed to the largest size, cut a
// few bytes into its first scan.
Bytes jpeg(const Bytes& real);

enum class TiffLayout { strip_deflate, strip_plain, tile_deflate, strips_deflate };
// A grey TIFF of the largest size stored as one strip, one tile or many strips, whose stored
// data is a few bytes long.
Bytes tiff(TiffLayout layout);

// A lossy WebP whose key frame declares 16383 by 16383 pixels, from a real one's data.
Bytes webp_lossy(const Bytes& real);
// A lossless WebP of 16384 by 16384 pixels with a prefix code of two symbols for green (one bit
// a pixel) and pixel data for 128 pixels.
Bytes webp_lossless();

// An 8-bit run-length BMP of the largest size holding a few ends of lines, and no end of bitmap.
Bytes bmp_rle8();

} // namespace large_frames
