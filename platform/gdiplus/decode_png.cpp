// PNG through libpng. Every layout (palette, grey, 16-bit, with or without alpha or a
// transparent colour, interlaced) comes out as 8-bit BGRA, 16-bit samples keeping their high
// byte. libpng reports errors by longjmp: the decoding frame holds no object with a destructor
// that a jump could skip.
#include <csetjmp>
#include <cstring>

#include <png.h>

#include "decoders.h"
#include "picture_limits.h"

namespace layer::gdiplus {

namespace {

struct MemoryInput {
    Bytes bytes;
    std::size_t position;
};

void read_from_memory(png_structp png, png_bytep out, png_size_t count) {
    auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
    if (count > input->bytes.size() - input->position) png_error(png, "truncated");
    std::memcpy(out, input->bytes.data() + input->position, count);
    input->position += count;
}

void on_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void on_warning(png_structp, png_const_charp) {}

// The three stages of a decoding, each run under its own setjmp: the header alone (libpng
// reserves nothing for the rows yet), then, once the size has been accepted, the transforms
// (whose update reserves row buffers of the declared width), then the rows.
enum class PngStage { header, transforms, rows };

// Reads the header (width, height, alpha), sets up the transforms, or decodes the rows into out,
// each pass in turn, out growing as the rows arrive. Returns false on any error that libpng
// reports.
bool run_png(png_structp png, png_infop info, PngStage stage, png_uint_32& width, png_uint_32& height, bool& alpha,
             Raster* out) {
    if (setjmp(png_jmpbuf(png))) return false;
    switch (stage) {
    case PngStage::header: {
        png_read_info(png, info);
        width = png_get_image_width(png, info);
        height = png_get_image_height(png, info);
        const int type = png_get_color_type(png, info);
        alpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
        return true;
    }
    case PngStage::transforms:
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_bgr(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        return true;
    case PngStage::rows: break;
    }
    const int passes = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7 ? PNG_INTERLACE_ADAM7_PASSES : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < out->height; ++y) {
            out->reach_row(y + 1);
            png_read_row(png, reinterpret_cast<png_bytep>(out->row(y)), nullptr);
        }
    }
    png_read_end(png, nullptr);
    return true;
}

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngReader() {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, on_error, on_warning);
        if (png) info = png_create_info_struct(png);
    }
    ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
};

} // namespace

DecodeResult decode_png(Bytes bytes, Raster& raster) {
    PngReader reader;
    if (!reader.png || !reader.info) return DecodeResult::out_of_memory;
    MemoryInput input{bytes, 0};
    png_set_read_fn(reader.png, &input, read_from_memory);
    // Limits of libpng's own for the header, set above ours so that ours decide.
    png_set_user_limits(reader.png, 0x7FFFFFFF, 0x7FFFFFFF);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool alpha = false;
    if (!run_png(reader.png, reader.info, PngStage::header, width, height, alpha, nullptr)) return DecodeResult::corrupt;
    // Before the transforms: their update has libpng reserve rows of the declared width (six
    // bytes a pixel for 16-bit RGB), gigabytes for a header that declares 2^31 - 1 pixels a row.
    if (!acceptable_size(width, height)) return DecodeResult::too_large;
    if (!run_png(reader.png, reader.info, PngStage::transforms, width, height, alpha, nullptr))
        return DecodeResult::corrupt;

    Raster out;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.has_alpha = alpha;
    if (!run_png(reader.png, reader.info, PngStage::rows, width, height, alpha, &out)) return DecodeResult::corrupt;
    raster = std::move(out);
    return DecodeResult::ok;
}

} // namespace layer::gdiplus
