// Pictures that the layer's decoders grow as their data arrives (in bands of rows, strips or
// tiles) come out exactly as the format's own library gives them decoded whole: the bands meet
// without a seam, whatever the layout, orientation and size, and a store that grows past the
// size where it is mapped keeps its pixels. Progressive JPEGs as cheap as they can be still fit
// the bound on what their data can carry.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <tiffio.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include "flat_imaging.h"

// After the platform's names: libjpeg defines TRUE and FALSE unless they are defined already.
#include <jpeglib.h>

namespace {

using namespace flat;
using Bytes = std::vector<std::uint8_t>;
using Pixels = std::vector<std::uint32_t>; // 0xAARRGGBB

// A deterministic value that differs by channel and wraps to 8 bits. For example, sample(1, 2, 0)
// = 3 + 10 + 3 * 7 = 34.
std::uint8_t sample(int x, int y, int channel) {
    return static_cast<std::uint8_t>(x * (3 + channel) + y * (5 + 2 * channel) + ((x ^ y) & 15) * 7);
}

// The picture's pixels as the layer decodes and draws them at their own size over black.
Pixels decoded(const Bytes& bytes, int width, int height) {
    Status status = Ok;
    PictureGuard picture(decode(bytes, &status));
    EXPECT_EQ(status, Ok);
    if (!picture.get()) return {};
    Surface surface(width, height, 0);
    EXPECT_EQ(surface.draw(picture.get(), 0, 0, width, height), Ok);
    return surface.pixels();
}

// The number of pixels that differ, and the first of them.
::testing::AssertionResult same_pixels(const Pixels& got, const Pixels& expected, int width) {
    if (got.size() != expected.size()) return ::testing::AssertionFailure() << "sizes " << got.size() << " and " << expected.size();
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i] != expected[i] && differing++ == 0) first = i;
    if (differing == 0) return ::testing::AssertionSuccess();
    char text[160];
    // Turns the flat index back into (x, y) using width.
    std::snprintf(text, sizeof text, "%zu pixels differ, the first at (%zu, %zu): %08X instead of %08X", differing,
                  first % width, first / width, got[first], expected[first]);
    return ::testing::AssertionFailure() << text;
}

Bytes file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TiffCase {
    const char* name;
    int width;
    int height;
    int compression;
    int rows_per_strip; // 0: tiled
    int tile;
    int planar;
    int orientation;
};

// An RGB TIFF of the pattern, written by libtiff.
Bytes tiff_of(const TiffCase& c) {
    // Goes through a temporary file because TIFFOpen writes to a path; the file is removed once
    // its bytes are read.
    const std::string path = (std::filesystem::path(testing::TempDir()) / "grown_decode.tif").string();
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff) return {};
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, c.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, c.height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    // JPEG-compressed cases are stored as YCbCr. JPEGCOLORMODE_RGB then lets RGB rows be handed to
    // libtiff for conversion.
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, c.compression == COMPRESSION_JPEG ? PHOTOMETRIC_YCBCR : PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, c.compression);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, c.planar);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, c.orientation);
    if (c.compression == COMPRESSION_JPEG) TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    const bool contiguous = c.planar == PLANARCONFIG_CONTIG;
    const int planes = contiguous ? 1 : 3;
    const int per_pixel = contiguous ? 3 : 1;
    // With contiguous planes the channel is the sample index within a pixel; with separate planes
    // it is the plane number.
    auto value = [&](int x, int y, int plane, int i) { return sample(x, y, contiguous ? i : plane); };
    if (c.tile) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, c.tile);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, c.tile);
        std::vector<std::uint8_t> buffer(static_cast<std::size_t>(TIFFTileSize(tiff)));
        for (int plane = 0; plane < planes; ++plane)
            for (int ty = 0; ty < c.height; ty += c.tile)
                for (int tx = 0; tx < c.width; tx += c.tile) {
                    // Fills the whole tile, including parts past the picture's right or bottom
                    // edge, with pattern values.
                    for (int y = 0; y < c.tile; ++y)
                        for (int x = 0; x < c.tile; ++x)
                            for (int i = 0; i < per_pixel; ++i)
                                buffer[(y * c.tile + x) * per_pixel + i] = value(tx + x, ty + y, plane, i);
                    TIFFWriteTile(tiff, buffer.data(), tx, ty, 0, static_cast<tsample_t>(plane));
                }
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, c.rows_per_strip);
        std::vector<std::uint8_t> row(static_cast<std::size_t>(c.width) * per_pixel);
        // Separate planes are written one whole plane after another, each as a full run of rows.
        for (int plane = 0; plane < planes; ++plane)
            for (int y = 0; y < c.height; ++y) {
                for (int x = 0; x < c.width; ++x)
                    for (int i = 0; i < per_pixel; ++i) row[x * per_pixel + i] = value(x, y, plane, i);
                TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), static_cast<tsample_t>(plane));
            }
    }
    TIFFClose(tiff);
    Bytes bytes = file_bytes(path);
    std::filesystem::remove(path);
    return bytes;
}

// The picture as libtiff reads it whole, top row first.
Pixels tiff_whole(const Bytes& bytes, int width, int height) {
    const std::string path = (std::filesystem::path(testing::TempDir()) / "grown_decode_read.tif").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Pixels pixels(static_cast<std::size_t>(width) * height);
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    // Asks for the top row first whatever orientation the file stores. The final 1 makes a
    // decoding error fail the read.
    const bool read = tiff && TIFFReadRGBAImageOriented(tiff, width, height, pixels.data(), ORIENTATION_TOPLEFT, 1);
    if (tiff) TIFFClose(tiff);
    std::filesystem::remove(path);
    if (!read) return {};
    // Repacks libtiff's raster words into 0xFFRRGGBB form, forcing alpha to opaque.
    for (std::uint32_t& p : pixels) p = 0xFF000000u | TIFFGetR(p) << 16 | TIFFGetG(p) << 8 | TIFFGetB(p);
    return pixels;
}

class GrownTiff : public testing::TestWithParam<TiffCase> {};

TEST_P(GrownTiff, MatchesTheWholePicture) {
    const TiffCase& c = GetParam();
    const Bytes bytes = tiff_of(c);
    ASSERT_FALSE(bytes.empty());
    const Pixels expected = tiff_whole(bytes, c.width, c.height);
    ASSERT_FALSE(expected.empty());
    // The layer's drawing over black must equal libtiff's whole decode pixel for pixel.
    EXPECT_TRUE(same_pixels(decoded(bytes, c.width, c.height), expected, c.width));
}

constexpr int contig = PLANARCONFIG_CONTIG;
constexpr int separate = PLANARCONFIG_SEPARATE;
constexpr int top_left = ORIENTATION_TOPLEFT;

// Each case's name field becomes the test name, so names must stay unique and valid as
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Layouts, GrownTiff,
    testing::Values(
        // One strip holding several bands (the first at least 65536 pixels, the next eight times as
        // far), compressed and plain.
        TiffCase{"one_strip_lzw", 100, 12000, COMPRESSION_LZW, 12000, 0, contig, top_left},
        TiffCase{"one_strip_deflate", 1500, 700, COMPRESSION_ADOBE_DEFLATE, 700, 0, contig, top_left},
        TiffCase{"one_strip_plain", 301, 517, COMPRESSION_NONE, 517, 0, contig, top_left},
        TiffCase{"one_strip_packbits", 37, 30001, COMPRESSION_PACKBITS, 30001, 0, contig, top_left},
        // Strips shorter and longer than a band, and not a multiple of its rows.
        TiffCase{"strips_of_1", 333, 77, COMPRESSION_LZW, 1, 0, contig, top_left},
        TiffCase{"strips_of_7", 333, 517, COMPRESSION_ADOBE_DEFLATE, 7, 0, contig, top_left},
        TiffCase{"strips_of_100", 333, 517, COMPRESSION_NONE, 100, 0, contig, top_left},
        TiffCase{"strips_of_333", 700, 1001, COMPRESSION_LZW, 333, 0, contig, top_left},
        TiffCase{"planes_in_strips", 333, 517, COMPRESSION_LZW, 517, 0, separate, top_left},
        TiffCase{"jpeg_strips", 333, 517, COMPRESSION_JPEG, 32, 0, contig, top_left},
        TiffCase{"jpeg_one_strip", 64, 16000, COMPRESSION_JPEG, 16000, 0, contig, top_left},
        TiffCase{"jpeg_one_short_strip", 333, 517, COMPRESSION_JPEG, 528, 0, contig, top_left},
        // Tiles smaller and larger than the picture.
        TiffCase{"tiles_of_16", 333, 517, COMPRESSION_ADOBE_DEFLATE, 0, 16, contig, top_left},
        TiffCase{"tiles_of_256", 333, 517, COMPRESSION_NONE, 0, 256, contig, top_left},
        TiffCase{"one_tile", 333, 400, COMPRESSION_LZW, 0, 512, contig, top_left},
        TiffCase{"planes_in_tiles", 333, 517, COMPRESSION_NONE, 0, 64, separate, top_left},
        TiffCase{"jpeg_tiles", 333, 517, COMPRESSION_JPEG, 0, 128, contig, top_left},
        // Stored from another corner.
        TiffCase{"bottom_left", 200, 3000, COMPRESSION_LZW, 3000, 0, contig, ORIENTATION_BOTLEFT},
        TiffCase{"bottom_right_strips", 333, 517, COMPRESSION_NONE, 5, 0, contig, ORIENTATION_BOTRIGHT},
        TiffCase{"bottom_left_tiles", 333, 517, COMPRESSION_NONE, 0, 64, contig, ORIENTATION_BOTLEFT},
        TiffCase{"top_right", 333, 517, COMPRESSION_LZW, 100, 0, contig, ORIENTATION_TOPRIGHT},
        TiffCase{"left_bottom", 1, 3000, COMPRESSION_LZW, 3000, 0, contig, ORIENTATION_LEFTBOT},
        TiffCase{"one_row_bottom_left", 777, 1, COMPRESSION_NONE, 1, 0, contig, ORIENTATION_BOTLEFT}),
    [](const testing::TestParamInfo<TiffCase>& info) { return std::string(info.param.name); });

struct WebpCase {
    const char* name;
    int width;
    int height;
    bool alpha;
    bool lossless;
};

Bytes webp_of(const WebpCase& c) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(c.width) * c.height * 4);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            // Indexes in size_t so that large cases do not overflow int.
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * c.width + x) * 4];
            p[0] = sample(x, y, 0);
            p[1] = static_cast<std::uint8_t>((x / 7 + y / 5) * 9);
            p[2] = sample(x / 3, y / 2, 2);
            // Alpha ramps from 0 at the left edge to 255 at the right. A one-pixel-wide picture
            // divides by 1 to avoid dividing by zero.
            p[3] = c.alpha ? static_cast<std::uint8_t>(x * 255 / (c.width > 1 ? c.width - 1 : 1)) : 255;
        }
    std::uint8_t* out = nullptr;
    const int stride = c.width * 4;
    const std::size_t size = c.lossless ? WebPEncodeLosslessRGBA(rgba.data(), c.width, c.height, stride, &out)
                                        : WebPEncodeRGBA(rgba.data(), c.width, c.height, stride, 80, &out);
    // Copies out of libwebp's buffer and then frees it with libwebp's own call.
    Bytes bytes(out, out + size);
    WebPFree(out);
    return bytes;
}

// What libwebp's whole picture becomes over black, as the layer draws it.
Pixels webp_whole_over_black(const Bytes& bytes, int width, int height) {
    Pixels pixels(static_cast<std::size_t>(width) * height);
    const int stride = width * 4;
    // Decodes into BGRA byte order, which on a little-endian machine reads back as 0xAARRGGBB
    // words.
    if (!WebPDecodeBGRAInto(bytes.data(), bytes.size(), reinterpret_cast<std::uint8_t*>(pixels.data()),
                            pixels.size() * 4, stride))
        return {};
    for (std::uint32_t& p : pixels) {
        const std::uint32_t a = p >> 24;
        std::uint32_t out = a << 24;
        // Premultiplies each colour channel by alpha with rounding, as drawing over black gives.
        // For example, 200 at alpha 128 gives (25600 + 127) / 255 = 100.
        for (int shift = 0; shift <= 16; shift += 8) out |= ((((p >> shift) & 0xFF) * a + 127) / 255) << shift;
        p = out;
    }
    return pixels;
}

class GrownWebp : public testing::TestWithParam<WebpCase> {};

TEST_P(GrownWebp, MatchesTheWholePicture) {
    const WebpCase& c = GetParam();
    const Bytes bytes = webp_of(c);
    ASSERT_FALSE(bytes.empty());
    const Pixels expected = webp_whole_over_black(bytes, c.width, c.height);
    ASSERT_FALSE(expected.empty());
    // Compares the layer's drawing with libwebp's whole decode pixel for pixel.
    EXPECT_TRUE(same_pixels(decoded(bytes, c.width, c.height), expected, c.width));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, GrownWebp,
    testing::Values(WebpCase{"one_row", 333, 1, false, false}, WebpCase{"two_rows", 333, 2, false, false},
                    WebpCase{"three_rows", 333, 3, true, false}, WebpCase{"odd_height", 333, 35, false, false},
                    WebpCase{"one_band", 333, 517, false, false}, WebpCase{"two_bands", 333, 1700, false, false},
                    WebpCase{"two_bands_alpha", 333, 1700, true, false},
                    WebpCase{"narrow_and_tall", 40, 16001, false, false}, WebpCase{"wide", 2001, 301, true, false},
                    WebpCase{"lossless", 333, 517, true, true}),
    [](const testing::TestParamInfo<WebpCase>& info) { return std::string(info.param.name); });

// A PNG of the pattern, large enough that its rows grow past the size where the store is mapped
// and then again.
TEST(GrownPng, KeepsItsPixelsWhileTheStoreGrowsPastBeingMapped) {
    // 1500 by 1200 pixels is 7,200,000 bytes at four bytes a pixel.
    constexpr int width = 1500;
    constexpr int height = 1200;
    Pixels expected(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            expected[static_cast<std::size_t>(y) * width + x] =
                0xFF000000u | std::uint32_t{sample(x, y, 0)} << 16 | std::uint32_t{sample(x, y, 1)} << 8 | sample(x, y, 2);
    // Every pixel is opaque, so png_of writes them unchanged apart from storing the alpha
    // inverted.
    const Bytes bytes = png_of(expected, width, height);
    EXPECT_TRUE(same_pixels(decoded(bytes, width, height), expected, width));
}

struct CheapJpegCase {
    const char* name;
    int components;
    bool arithmetic;
};

// A progressive JPEG of one flat grey: a bit or two a block, the least a picture can take.
Bytes flat_progressive_jpeg(const CheapJpegCase& c, int width, int height) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer; it is freed below with std::free.
    jpeg_mem_dest(&info, &memory, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = c.components;
    info.in_color_space = c.components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    // Progression and arithmetic coding are set after jpeg_set_defaults, which would otherwise
    // reset them.
    jpeg_simple_progression(&info);
    info.arith_code = c.arithmetic ? TRUE : FALSE;
    jpeg_start_compress(&info, TRUE);
    // Every sample is 128, so each block holds the same flat value.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * c.components, 128);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    Bytes bytes(memory, memory + size);
    std::free(memory);
    jpeg_destroy_compress(&info);
    return bytes;
}

class CheapJpeg : public testing::TestWithParam<CheapJpegCase> {};

TEST_P(CheapJpeg, IsDecoded) {
    constexpr int width = 2048;
    constexpr int height = 1024;
    const Bytes bytes = flat_progressive_jpeg(GetParam(), width, height);
    // Grey 128 decodes to 0x80 in every channel, with full alpha.
    const Pixels expected(static_cast<std::size_t>(width) * height, 0xFF808080u);
    EXPECT_TRUE(same_pixels(decoded(bytes, width, height), expected, width));
}

INSTANTIATE_TEST_SUITE_P(Codings, CheapJpeg,
                         testing::Values(CheapJpegCase{"grey", 1, false}, CheapJpegCase{"colour", 3, false},
                                         CheapJpegCase{"grey_arithmetic", 1, true},
                                         CheapJpegCase{"colour_arithmetic", 3, true}),
                         [](const testing::TestParamInfo<CheapJpegCase>& info) { return std::string(info.param.name); });

} // namespace
