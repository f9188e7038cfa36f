/*
 * Builds small GIF, PNG, JPEG, TIFF, WebP and BMP files whose headers declare the large frame
 * sizes set in the header's constants, while their picture data stops after a few bytes. Endian
 * writers append integers, put_chunk frames PNG chunks with their CRC, LowFirstBits packs the
 * lossless WebP bit stream, and riff_webp and tiff_file wrap a payload in its container. The JPEG
 * and lossy WebP builders instead copy a caller's real file and patch its size fields in place. No
 * function keeps state between calls.
 */
#include "large_frames.h"

#include <algorithm>
#include <utility>

namespace large_frames {

namespace {

void put16le(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32le(Bytes& b, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put32be(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Standard CRC-32 as PNG uses it: the register starts all ones, each byte is folded in low bit
// first against the reflected polynomial, and the result is inverted at the end.
std::uint32_t crc32_of(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1u) is all ones only when the low bit is set, so the polynomial is applied
        // without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// start is taken after the length so the CRC covers the type and data only; an empty IEND comes
// out as 12 bytes.
void put_chunk(Bytes& b, const char* type, const Bytes& data) {
    put32be(b, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = b.size();
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    put32be(b, crc32_of(b.data() + start, b.size() - start));
}

// Bits written from the lowest of each byte up, as WebP's lossless streams are read.
class LowFirstBits {
public:
    // used_ counts the bits already filled in the last byte, and at 0 a fresh byte starts; put(5,
    // 3) then put(1, 1) gives the single byte 0x0D.
    void put(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            if (used_ == 0) bytes_.push_back(0);
            bytes_.back() |= static_cast<std::uint8_t>(((value >> i) & 1u) << used_);
            used_ = (used_ + 1) % 8;
        }
    }
    Bytes take() { return std::move(bytes_); }

private:
    Bytes bytes_;
    int used_ = 0;
};

// The RIFF size counts WEBP, the chunk header and the payload padded to even length: a 5-byte
// payload gives 4 + 8 + 6 = 18 plus one zero pad byte, while the chunk's own size field still says
// 5.
Bytes riff_webp(const char* chunk, const Bytes& data) {
    Bytes b{'R', 'I', 'F', 'F'};
    const std::uint32_t padded = static_cast<std::uint32_t>(data.size() + (data.size() & 1));
    put32le(b, 4 + 8 + padded);
    b.insert(b.end(), {'W', 'E', 'B', 'P'});
    b.insert(b.end(), chunk, chunk + 4);
    put32le(b, static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    if (data.size() & 1) b.push_back(0);
    return b;
}

struct TiffEntry {
    std::uint16_t tag;
    std::uint16_t type; // 3 short, 4 long
    std::vector<std::uint32_t> values;
};

// A little-endian TIFF: its data first, then the values that do not fit in their entries, then
// one directory.
Bytes tiff_file(const Bytes& data, std::vector<TiffEntry> entries) {
    // Bytes 4 to 7 hold the directory offset, patched once the directory's place is known; the
    // data therefore starts at offset 8, which is where tiff() points its strips and tiles.
    Bytes b{'I', 'I', 42, 0, 0, 0, 0, 0};
    b.insert(b.end(), data.begin(), data.end());
    // Entries must appear in ascending tag order, and value_at follows the sorted order.
    std::sort(entries.begin(), entries.end(), [](const TiffEntry& a, const TiffEntry& c) { return a.tag < c.tag; });
    std::vector<std::uint32_t> value_at(entries.size(), 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TiffEntry& e = entries[i];
        // Values over four bytes, such as a list of 512 longs, go here ahead of the directory;
        // out-of-line offsets are at least 8, so 0 in value_at marks an inline value.
        if (e.values.size() * (e.type == 3 ? 2 : 4) <= 4) continue;
        value_at[i] = static_cast<std::uint32_t>(b.size());
        for (const std::uint32_t v : e.values) e.type == 3 ? put16le(b, v) : put32le(b, v);
    }
    const auto directory = static_cast<std::uint32_t>(b.size());
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<std::uint8_t>(directory >> (8 * i));
    put16le(b, static_cast<std::uint32_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TiffEntry& e = entries[i];
        put16le(b, e.tag);
        put16le(b, e.type);
        put32le(b, static_cast<std::uint32_t>(e.values.size()));
        if (value_at[i] != 0) {
            put32le(b, value_at[i]);
            continue;
        }
        Bytes inline_value;
        for (const std::uint32_t v : e.values) e.type == 3 ? put16le(inline_value, v) : put32le(inline_value, v);
        // A lone short is padded to the four bytes of an entry's value field.
        inline_value.resize(4, 0);
        b.insert(b.end(), inline_value.begin(), inline_value.end());
    }
    put32le(b, 0);
    return b;
}

} // namespace

// Signature, screen sides, ten bytes ending in the image separator, the frame's position and
// sides, then seven closing bytes: 6 + 4 + 10 + 8 + 7 = 35.
Bytes gif() {
    Bytes b{'G', 'I', 'F', '8', '9', 'a'};
    put16le(b, wide_side);
    put16le(b, tall_side);
    b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255, ','});
    put16le(b, 0);
    put16le(b, 0);
    put16le(b, wide_side);
    put16le(b, tall_side);
    b.insert(b.end(), {0, 2, 2, 0x4C, 0x01, 0, ';'});
    return b;
}

// IHDR holds width, height, depth, colour type, two zero method bytes and the interlace flag; with
// the fixed IDAT and the empty IEND the file is 8 + 25 + 20 + 12 = 65 bytes whatever the
// arguments.
Bytes png_declaring(std::uint32_t width, std::uint32_t height, std::uint8_t bit_depth, std::uint8_t colour_type,
                    bool interlaced) {
    Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32be(header, width);
    put32be(header, height);
    header.insert(header.end(), {bit_depth, colour_type, 0, 0, static_cast<std::uint8_t>(interlaced ? 1 : 0)});
    put_chunk(b, "IHDR", header);
    put_chunk(b, "IDAT", {0x78, 0x01, 0x01, 0x01, 0x00, 0xFE, 0xFF, 0x00});
    put_chunk(b, "IEND", {});
    return b;
}

Bytes png(bool interlaced) { return png_declaring(wide_side, tall_side, 8, 6, interlaced); }

// Height and width follow a baseline or progressive frame marker, its two-byte length and one
// precision byte, at offsets 5 to 8; the loop bound keeps i + 8 inside the buffer.
Bytes jpeg(const Bytes& real) {
    Bytes b = real;
    for (std::size_t i = 0; i + 9 < b.size(); ++i) {
        if (b[i] == 0xFF && (b[i + 1] == 0xC0 || b[i + 1] == 0xC2)) {
            b[i + 5] = static_cast<std::uint8_t>(tall_side >> 8);
            b[i + 6] = static_cast<std::uint8_t>(tall_side);
            b[i + 7] = static_cast<std::uint8_t>(wide_side >> 8);
            b[i + 8] = static_cast<std::uint8_t>(wide_side);
        }
        if (b[i] == 0xFF && b[i + 1] == 0xDA) {
            // The scan header's length counts itself but not the marker: a length of 12 at i =
            // 1000 gives scan 1014 and a cut at 1030. std::min stops a short file from growing,
            // and a file with no scan header keeps its full length.
            const std::size_t scan = i + 2 + (std::size_t{b[i + 2]} << 8 | b[i + 3]);
            b.resize(std::min(b.size(), scan + 16));
            break;
        }
    }
    return b;
}

Bytes tiff(TiffLayout layout) {
    // The first 13 bytes of a deflate stream of zero bytes: a few rows at most.
    const Bytes deflated{0x78, 0xDA, 0xED, 0xC1, 0x01, 0x01, 0x00, 0x00, 0x00, 0x82, 0x20, 0xFF, 0xAF};
    const auto count = static_cast<std::uint32_t>(deflated.size());
    std::vector<TiffEntry> entries{
        {256, 4, {wide_side}}, {257, 4, {tall_side}}, {258, 3, {8}}, {262, 3, {1}}, {277, 3, {1}},
    };
    switch (layout) {
    case TiffLayout::strip_deflate:
        entries.insert(entries.end(), {{259, 3, {8}}, {273, 4, {8}}, {278, 4, {tall_side}}, {279, 4, {count}}});
        return tiff_file(deflated, entries);
    case TiffLayout::strip_plain:
        entries.insert(entries.end(), {{259, 3, {1}}, {273, 4, {8}}, {278, 4, {tall_side}}, {279, 4, {64}}});
        return tiff_file(Bytes(64, 0x80), entries);
    case TiffLayout::tile_deflate:
        entries.insert(entries.end(), {{259, 3, {8}}, {322, 4, {wide_side}}, {323, 4, {tall_side}}, {324, 4, {8}},
                                       {325, 4, {count}}});
        return tiff_file(deflated, entries);
    case TiffLayout::strips_deflate:
        // A strip of 16 rows each, every strip stored as the same few bytes.
        entries.insert(entries.end(), {{259, 3, {8}},
                                       {273, 4, std::vector<std::uint32_t>(tall_side / 16, 8)},
                                       {278, 4, {16}},
                                       {279, 4, std::vector<std::uint32_t>(tall_side / 16, count)}});
        // 8192 / 16 = 512 strips, each at offset 8 and 13 bytes long, so every strip shares the
        // same stored bytes.
        return tiff_file(deflated, entries);
    }
    return {};
}

Bytes webp_lossy(const Bytes& real) {
    Bytes b = real;
    // The key frame's start code, then 14 bits of width and of height (and 2 of scaling each).
    for (std::size_t i = 0; i + 7 < b.size(); ++i) {
        if (b[i] == 0x9D && b[i + 1] == 0x01 && b[i + 2] == 0x2A) {
            // 0x3FFF little-endian is 16383 with both scaling bits zero; only the first start code
            // is patched, and without one the copy comes back unchanged.
            b[i + 3] = 0xFF;
            b[i + 4] = 0x3F;
            b[i + 5] = 0xFF;
            b[i + 6] = 0x3F;
            break;
        }
    }
    return b;
}

Bytes webp_lossless() {
    constexpr std::uint32_t side = 16384;
    Bytes data{0x2F};
    // Both sides are stored less one, width in bits 0 to 13 and height in bits 14 to 27: 16383 |
    // 16383 << 14 = 0x0FFFFFFF, leaving the top four bits zero.
    put32le(data, (side - 1) | (side - 1) << 14); // no alpha, version 0
    LowFirstBits bits;
    bits.put(0, 1); // no transform
    bits.put(0, 1); // no colour cache
    bits.put(0, 1); // one group of prefix codes for the whole picture
    // Green: a simple code of two 8-bit symbols, one bit a pixel.
    bits.put(1, 1);
    bits.put(1, 1);
    bits.put(1, 1);
    bits.put(0x00, 8);
    bits.put(0xFF, 8);
    // Red, blue, alpha, distance: one symbol each, no bits a pixel.
    for (const std::uint32_t symbol : {0u, 0u, 0xFFu, 0u}) {
        bits.put(1, 1);
        bits.put(0, 1);
        bits.put(1, 1);
        bits.put(symbol, 8);
    }
    // 16 × 8 = 128 bits at one bit per green pixel, against a frame of 16384 × 16384 pixels.
    for (int i = 0; i < 16; ++i) bits.put(0x5A, 8); // 128 pixels
    const Bytes stream = bits.take();
    data.insert(data.end(), stream.begin(), stream.end());
    return riff_webp("VP8L", data);
}

Bytes bmp_rle8() {
    const Bytes runs{0x02, 0x07, 0x00, 0x00, 0x03, 0x01, 0x00, 0x00, 0x01, 0x02, 0x00, 0x00};
    constexpr std::uint32_t palette_bytes = 256 * 4;
    // 14 + 40 + 1024 = 1078, so the file size field reads 1078 + 12 = 1090.
    constexpr std::uint32_t pixels_at = 14 + 40 + palette_bytes;
    Bytes b{'B', 'M'};
    put32le(b, pixels_at + static_cast<std::uint32_t>(runs.size()));
    put32le(b, 0);
    put32le(b, pixels_at);
    put32le(b, 40);
    put32le(b, wide_side);
    put32le(b, tall_side);
    put16le(b, 1);
    put16le(b, 8);
    put32le(b, 1); // run-length encoded, 8 bits
    put32le(b, static_cast<std::uint32_t>(runs.size()));
    put32le(b, 2835);
    put32le(b, 2835);
    put32le(b, 0);
    put32le(b, 0);
    // i * 0x010101 repeats i in blue, green and red, so entry 0x80 is the grey 0x00808080.
    for (std::uint32_t i = 0; i < 256; ++i) put32le(b, i * 0x010101u);
    b.insert(b.end(), runs.begin(), runs.end());
    return b;
}

} // namespace large_frames
