// JPEG through libjpeg (libjpeg-turbo): baseline and progressive, grey, YCbCr and CMYK (also as
// the inverted CMYK that some writers store). A stream that ends early is damaged, not a
// picture: the decoder's "premature end" warning counts as an error. libjpeg reports errors by
// longjmp: the decoding frame holds no object with a destructor that a jump could skip.
//
// A baseline picture is decoded a row at a time and grows as its rows arrive. A progressive (or
// otherwise many-scanned) one is first gathered whole as coefficients, which libjpeg reserves
// before reading any scan: such a frame is refused as damaged unless the file is long enough to
// carry it. Every block of every component costs at least one bit in the scans that give the
// blocks their first values (a Huffman code is at least a bit long), and at most 32768 of an
// arithmetic coder's decisions fit in a bit (its interval, kept between 0x8000 and 0x10000,
// shrinks by at least one a decision and is doubled, taking a bit, when it falls below 0x8000).
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "decoders.h"
#include "picture_limits.h"

namespace layer::gdiplus {

namespace {

struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void on_error(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1); }

void on_message(j_common_ptr info, int level) {
    // Level -1 is a warning about damaged data (a stream that ends early among them).
    if (level < 0) std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1);
}

void quiet(j_common_ptr) {}

// How much of each colour the paper shows through the inks; inverted writers store that directly.
std::uint32_t from_cmyk(const JSAMPLE* p, bool inverted) {
    auto paper = [&](int i) { return inverted ? static_cast<std::uint32_t>(p[i]) : 255u - p[i]; };
    const std::uint32_t k = paper(3);
    auto channel = [&](int i) { return (paper(i) * k + 127) / 255; };
    return argb(255, channel(0), channel(1), channel(2));
}

struct Decoder {
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
};

// Whether the bytes left after the header could hold every block of a picture that libjpeg
// gathers whole before its output.
bool blocks_fit_in_data(const jpeg_decompress_struct& info) {
    std::uint64_t blocks = 0;
    for (int i = 0; i < info.num_components; ++i)
        blocks += std::uint64_t{info.comp_info[i].width_in_blocks} * info.comp_info[i].height_in_blocks;
    const std::uint64_t bits = std::uint64_t{info.src->bytes_in_buffer} * 8;
    const std::uint64_t blocks_a_bit = info.arith_code ? 32768 : 1;
    return blocks <= bits * blocks_a_bit;
}

// Reads the header (rows null) or the pixels (rows given); false on any error. fits says whether
// the data left after the header could hold the picture.
bool run_jpeg(Decoder& d, Bytes bytes, int& width, int& height, bool& fits, Raster* out, std::vector<JSAMPLE>* scratch) {
    if (setjmp(d.trap.jump)) return false;
    if (!out) {
        jpeg_mem_src(&d.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&d.info, TRUE);
        width = static_cast<int>(d.info.image_width);
        height = static_cast<int>(d.info.image_height);
        fits = !jpeg_has_multiple_scans(&d.info) || blocks_fit_in_data(d.info);
        return true;
    }
    const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    d.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&d.info);
    while (d.info.output_scanline < d.info.output_height) {
        const int y = static_cast<int>(d.info.output_scanline);
        out->reach_row(y + 1);
        if (cmyk) {
            JSAMPROW row = scratch->data();
            jpeg_read_scanlines(&d.info, &row, 1);
            std::uint32_t* target = out->row(y);
            const bool inverted = d.info.saw_Adobe_marker != 0;
            for (int x = 0; x < out->width; ++x) target[x] = from_cmyk(scratch->data() + 4 * x, inverted);
        } else {
            JSAMPROW row = reinterpret_cast<JSAMPROW>(out->row(y));
            jpeg_read_scanlines(&d.info, &row, 1);
        }
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

struct DecompressGuard {
    Decoder& d;
    ~DecompressGuard() { jpeg_destroy_decompress(&d.info); }
};

} // namespace

DecodeResult decode_jpeg(Bytes bytes, Raster& raster) {
    Decoder d;
    d.info.err = jpeg_std_error(&d.trap.manager);
    d.trap.manager.error_exit = on_error;
    d.trap.manager.emit_message = on_message;
    d.trap.manager.output_message = quiet;
    jpeg_create_decompress(&d.info);
    DecompressGuard guard{d};

    int width = 0;
    int height = 0;
    bool fits = false;
    if (!run_jpeg(d, bytes, width, height, fits, nullptr, nullptr)) return DecodeResult::corrupt;
    if (!acceptable_size(width, height)) return DecodeResult::too_large;
    if (!fits) return DecodeResult::corrupt;

    Raster out;
    out.width = width;
    out.height = height;
    std::vector<JSAMPLE> scratch(static_cast<std::size_t>(width) * 4);
    if (!run_jpeg(d, bytes, width, height, fits, &out, &scratch)) return DecodeResult::corrupt;
    raster = std::move(out);
    return DecodeResult::ok;
}

} // namespace layer::gdiplus
