// TIFF through libtiff's RGBA interface, which reads every photometric kind and sample layout
// it knows; the first directory is the picture. libtiff hands back premultiplied colours for
// pictures with an alpha channel, which are turned back into straight ones here.
//
// The picture is read in bands of rows and grows as they arrive, so that a file declaring a large
// frame with little data is refused as damaged before the frame is reserved. A band of a picture
// stored in strips is part of a strip, decoded here from the strip's start up to the band's last
// row into a buffer that grows with the band (libtiff's own reader would reserve and clear the
// whole strip first); the bands within a strip end an eighth, a 64th, ... of the way through it,
// which keeps that work within 8/7 of a single pass and what is reserved within eight times what
// the data has filled. A picture stored in tiles or in separate planes goes through libtiff's reader a
// row of tiles or a strip at a time, each refused first when its stored bytes could not hold it.
#include <algorithm>
#include <cstring>
#include <vector>

#include <tiffio.h>

#include "decoders.h"
#include "picture_limits.h"

namespace layer::gdiplus {

namespace {

struct MemoryFile {
    Bytes bytes;
    toff_t position;
};

tsize_t read_proc(thandle_t handle, tdata_t out, tsize_t count) {
    auto* file = static_cast<MemoryFile*>(handle);
    if (count <= 0 || file->position >= file->bytes.size()) return 0;
    const toff_t left = file->bytes.size() - file->position;
    const toff_t n = static_cast<toff_t>(count) < left ? static_cast<toff_t>(count) : left;
    std::memcpy(out, file->bytes.data() + file->position, n);
    file->position += n;
    return static_cast<tsize_t>(n);
}

tsize_t write_proc(thandle_t, tdata_t, tsize_t) { return 0; }

toff_t seek_proc(thandle_t handle, toff_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(handle);
    toff_t base = 0;
    if (whence == SEEK_CUR) base = file->position;
    else if (whence == SEEK_END) base = file->bytes.size();
    file->position = base + offset;
    return file->position;
}

int close_proc(thandle_t) { return 0; }
toff_t size_proc(thandle_t handle) { return static_cast<MemoryFile*>(handle)->bytes.size(); }
int map_proc(thandle_t, tdata_t*, toff_t*) { return 0; }
void unmap_proc(thandle_t, tdata_t, toff_t) {}

int quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffFile {
    TIFF* tiff;
    ~TiffFile() {
        if (tiff) TIFFClose(tiff);
    }
};

std::uint32_t unpremultiply(std::uint32_t abgr) {
    const std::uint32_t a = TIFFGetA(abgr);
    std::uint32_t r = TIFFGetR(abgr), g = TIFFGetG(abgr), b = TIFFGetB(abgr);
    if (a != 0 && a != 255) {
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
        r = r > 255 ? 255 : r;
        g = g > 255 ? 255 : g;
        b = b > 255 ? 255 : b;
    }
    return argb(a, r, g, b);
}

struct RgbaReader {
    TIFFRGBAImage image{};
    bool begun = false;
    ~RgbaReader() {
        if (begun) TIFFRGBAImageEnd(&image);
    }
};

// Orientations whose first stored row is the picture's bottom row.
bool stored_bottom_up(std::uint16_t orientation) {
    return orientation == ORIENTATION_BOTRIGHT || orientation == ORIENTATION_BOTLEFT ||
           orientation == ORIENTATION_RIGHTBOT || orientation == ORIENTATION_LEFTBOT;
}

// The most bytes that one stored byte decompresses to, for the schemes where that is bounded
// (0: unbounded or unknown).
std::uint64_t expansion_bound(std::uint16_t compression) {
    switch (compression) {
    case COMPRESSION_NONE: return 1;
    case COMPRESSION_PACKBITS: return 64;        // a run of 128 bytes in two
    case COMPRESSION_LZW: return 4096 * 8 / 9;   // a string of at most 4096 bytes in a code of 9 bits or more
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE: return 1032;       // a copy of 258 bytes in two bits
    default: return 0;
    }
}

// libtiff's reader reserves a whole tile, or a whole strip of each plane, before reading it: one
// whose stored bytes cannot hold it is damaged, found before it is reserved.
bool pieces_can_be_held(TIFF* tiff, std::uint32_t y, std::uint32_t width, bool tiled, std::uint64_t file_size) {
    std::uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    const std::uint64_t bound = expansion_bound(compression);
    if (bound == 0) return true;
    auto held = [&](std::uint32_t piece, std::uint64_t size) {
        const std::uint64_t stored = std::min(TIFFGetStrileByteCount(tiff, piece), file_size);
        return size <= stored * bound + 1024;
    };
    if (!tiled) return held(TIFFComputeStrip(tiff, y, 0), static_cast<std::uint64_t>(TIFFStripSize64(tiff)));
    std::uint32_t tile_width = 0;
    TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tile_width);
    for (std::uint32_t x = 0; x < width; x += std::max<std::uint32_t>(tile_width, 1))
        if (!held(TIFFComputeTile(tiff, x, y, 0, 0), TIFFTileSize64(tiff))) return false;
    return true;
}

// Orientations whose rows are stored right to left.
bool stored_right_to_left(std::uint16_t orientation) {
    return orientation == ORIENTATION_TOPRIGHT || orientation == ORIENTATION_BOTRIGHT ||
           orientation == ORIENTATION_RIGHTTOP || orientation == ORIENTATION_RIGHTBOT;
}

// Rows y to end - 1 of a picture stored in strips of packed samples, into those rows of out.
bool read_strip_band(TIFFRGBAImage& image, std::vector<std::uint8_t>& buffer, std::uint32_t rows_per_strip,
                     std::uint32_t y, std::uint32_t end, Raster& out) {
    TIFF* tiff = image.tif;
    const std::uint32_t strip_start = y / rows_per_strip * rows_per_strip;
    std::uint16_t across = 1;
    std::uint16_t down = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_YCBCRSUBSAMPLING, &across, &down);
    const std::uint32_t rows = end - y;
    const std::uint32_t whole_blocks = (rows + down - 1) / down * down;
    const auto line = static_cast<std::size_t>(TIFFScanlineSize(tiff));
    const std::size_t wanted = (y - strip_start + whole_blocks) * line;
    if (line == 0) return false;
    if (buffer.size() < wanted) buffer.resize(wanted);
    if (TIFFReadEncodedStrip(tiff, TIFFComputeStrip(tiff, y, 0), buffer.data(), static_cast<tmsize_t>(wanted)) < 0)
        return false;
    std::uint32_t* target = out.row(static_cast<int>(y));
    image.put.contig(&image, target, 0, 0, image.width, rows, 0, 0, buffer.data() + (y - strip_start) * line);
    if (stored_right_to_left(image.orientation))
        for (std::uint32_t r = 0; r < rows; ++r) std::reverse(target + r * image.width, target + (r + 1) * image.width);
    return true;
}

constexpr std::uint32_t band_growth = 8;

// The row after the band that starts at row y: the end of its tile row, or in a strip the nearest
// point past y of those an eighth, a 64th, ... of the way from the strip's start to its end (and
// at least first rows from the start), on a multiple of 16 rows so that subsampled colours and
// compressed blocks are not cut.
std::uint32_t band_end(std::uint32_t y, std::uint32_t unit, bool tiled, std::uint32_t first, std::uint32_t height) {
    const std::uint32_t start = y / unit * unit;
    const std::uint32_t strip_rows = std::min(unit, height - start);
    if (tiled) return start + strip_rows;
    const std::uint32_t done = y - start;
    std::uint32_t reach = strip_rows;
    while (reach / band_growth > done && reach / band_growth >= first) reach /= band_growth;
    return start + std::min(strip_rows, (reach + 15) / 16 * 16);
}

} // namespace

DecodeResult decode_tiff(Bytes bytes, Raster& raster) {
    MemoryFile file{bytes, 0};
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options) return DecodeResult::out_of_memory;
    TIFFOpenOptionsSetErrorHandlerExtR(options, quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, quiet, nullptr);
    TiffFile tiff{TIFFClientOpenExt("picture", "rm", &file, read_proc, write_proc, seek_proc, close_proc, size_proc,
                                    map_proc, unmap_proc, options)};
    TIFFOpenOptionsFree(options);
    if (!tiff.tiff) return DecodeResult::corrupt;

    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (!TIFFGetField(tiff.tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff.tiff, TIFFTAG_IMAGELENGTH, &height))
        return DecodeResult::corrupt;
    if (!acceptable_size(width, height)) return width > 0 && height > 0 ? DecodeResult::too_large : DecodeResult::corrupt;
    char message[1024];
    if (!TIFFRGBAImageOK(tiff.tiff, message)) return DecodeResult::corrupt;

    std::uint16_t extra_count = 0;
    std::uint16_t* extra_kinds = nullptr;
    TIFFGetFieldDefaulted(tiff.tiff, TIFFTAG_EXTRASAMPLES, &extra_count, &extra_kinds);
    const bool alpha = extra_count > 0 && extra_kinds &&
                       (extra_kinds[0] == EXTRASAMPLE_ASSOCALPHA || extra_kinds[0] == EXTRASAMPLE_UNASSALPHA);

    RgbaReader reader;
    if (!TIFFRGBAImageBegin(&reader.image, tiff.tiff, 1, message)) return DecodeResult::corrupt;
    reader.begun = true;
    // Rows come in the order they are stored (left to right either way) and are turned over at
    // the end when the bottom row is stored first.
    const bool bottom_up = stored_bottom_up(reader.image.orientation);
    reader.image.req_orientation = bottom_up ? ORIENTATION_BOTLEFT : ORIENTATION_TOPLEFT;

    const bool tiled = TIFFIsTiled(tiff.tiff) != 0;
    std::uint32_t unit = 0;
    if (tiled) TIFFGetField(tiff.tiff, TIFFTAG_TILELENGTH, &unit);
    else TIFFGetFieldDefaulted(tiff.tiff, TIFFTAG_ROWSPERSTRIP, &unit);
    unit = std::clamp<std::uint32_t>(unit, 1, height);
    const std::uint32_t first_band = std::max<std::uint32_t>(16, (1u << 16) / width);

    Raster out;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.has_alpha = alpha;
    // Packed samples in strips are read here; tiles and separate planes through libtiff.
    const bool own_reader = !tiled && reader.image.isContig;
    std::vector<std::uint8_t> buffer;
    for (std::uint32_t y = 0; y < height;) {
        const std::uint32_t end = band_end(y, unit, tiled, first_band, height);
        if (!own_reader && !pieces_can_be_held(tiff.tiff, y, width, tiled, bytes.size())) return DecodeResult::corrupt;
        out.reach_row(static_cast<int>(end));
        if (own_reader) {
            if (!read_strip_band(reader.image, buffer, unit, y, end, out)) return DecodeResult::corrupt;
        } else {
            reader.image.row_offset = static_cast<int>(y);
            reader.image.col_offset = 0;
            if (!TIFFRGBAImageGet(&reader.image, out.row(static_cast<int>(y)), width, end - y))
                return DecodeResult::corrupt;
        }
        y = end;
    }
    if (bottom_up)
        for (int y = 0; y < out.height / 2; ++y)
            std::swap_ranges(out.row(y), out.row(y) + out.width, out.row(out.height - 1 - y));
    for (std::uint32_t& p : out.pixels) p = alpha ? unpremultiply(p) : (0xFF000000u | (argb(0, TIFFGetR(p), TIFFGetG(p), TIFFGetB(p))));
    raster = std::move(out);
    return DecodeResult::ok;
}

} // namespace layer::gdiplus
