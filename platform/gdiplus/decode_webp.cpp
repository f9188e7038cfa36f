// WebP through libwebp: lossy, lossless and with alpha; the first frame of an animation is not
// read (the plain decoder refuses animations, which then count as damaged).
//
// A lossy picture is decoded in bands of rows, each a crop of the picture, and grows as they
// arrive, so that a file declaring a large frame with little data is refused as damaged before
// the frame is reserved. Every crop is decoded from the picture's top, so the bands end an eighth,
// a 64th, ... of the way down the picture: that keeps the work within 8/7 of a single pass, and
// what is reserved within eight times what the data has filled. A crop's first and last rows are not the
// picture's (their colours are spread from its own rows alone), so each crop reaches two rows
// beyond its band either way and only the band is kept. A lossless picture is decoded whole:
// libwebp holds every pixel of it while it decodes, however the output is cut.
#include <algorithm>
#include <vector>

#include <webp/decode.h>

#include "decoders.h"
#include "picture_limits.h"

namespace layer::gdiplus {

namespace {

constexpr int crop_margin = 2;
constexpr int band_growth = 8;

// Decodes rows top to bottom - 1 of the picture into those rows of out, which must exist.
bool decode_crop(Bytes bytes, Raster& out, int top, int bottom) {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) return false;
    config.options.use_cropping = 1;
    config.options.crop_left = 0;
    config.options.crop_top = top;
    config.options.crop_width = out.width;
    config.options.crop_height = bottom - top;
    const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
    config.output.colorspace = MODE_BGRA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = reinterpret_cast<std::uint8_t*>(out.row(top));
    config.output.u.RGBA.stride = static_cast<int>(stride);
    config.output.u.RGBA.size = stride * static_cast<std::size_t>(bottom - top);
    const VP8StatusCode status = WebPDecode(bytes.data(), bytes.size(), &config);
    WebPFreeDecBuffer(&config.output);
    return status == VP8_STATUS_OK;
}

// The row after the band that starts at row y: the nearest point past y of those an eighth, a
// 64th, ... of the way down the picture (and at least first rows down), on an even row, where a
// crop's colours line up with the picture's.
int band_end(int y, int height, int first) {
    int reach = height;
    while (reach / band_growth > y && reach / band_growth >= first) reach /= band_growth;
    return std::min(height, (reach + 1) / 2 * 2);
}

bool decode_lossy_in_bands(Bytes bytes, Raster& out) {
    const int first = std::max(16, (1 << 16) / out.width);
    std::vector<std::uint32_t> kept;
    for (int y = 0; y < out.height;) {
        const int end = band_end(y, out.height, first);
        const int top = std::max(0, y - crop_margin);
        const int bottom = std::min(out.height, end + crop_margin);
        out.reach_row(bottom);
        kept.assign(out.row(top), out.row(y));
        if (!decode_crop(bytes, out, top, bottom)) return false;
        std::copy(kept.begin(), kept.end(), out.row(top));
        y = end;
    }
    return true;
}

} // namespace

DecodeResult decode_webp(Bytes bytes, Raster& raster) {
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK) return DecodeResult::corrupt;
    if (!acceptable_size(features.width, features.height)) return DecodeResult::too_large;
    if (features.has_animation) return DecodeResult::corrupt;

    Raster out;
    out.width = features.width;
    out.height = features.height;
    out.has_alpha = features.has_alpha != 0;
    constexpr int lossy = 1;
    if (features.format == lossy) {
        if (!decode_lossy_in_bands(bytes, out)) return DecodeResult::corrupt;
    } else {
        out.pixels.allocate(static_cast<std::size_t>(out.width) * out.height);
        const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
        if (!WebPDecodeBGRAInto(bytes.data(), bytes.size(), reinterpret_cast<std::uint8_t*>(out.pixels.data()),
                                stride * out.height, static_cast<int>(stride)))
            return DecodeResult::corrupt;
    }
    raster = std::move(out);
    return DecodeResult::ok;
}

} // namespace layer::gdiplus
