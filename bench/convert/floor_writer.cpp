/*
 * Builds, from a JPEG, a C++ source text: an int array of every pixel's colour indexed [x][y],
 * followed by a loop that calls putpixel for each entry. decode fills a Decoded with top-down RGB
 * rows. write_floor_source then formats all the text into one Text buffer sized in advance and
 * writes it with a single fwrite. Text never checks its capacity, so the size worked out before
 * formatting must cover every byte put into it.
 */
#include "floor_writer.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <memory>

namespace {

// Holds the decoded picture; rgb stays empty when the picture does not decode to three components.
struct Decoded {
    int width = 0;
    int height = 0;
    std::unique_ptr<JSAMPLE[]> rgb;  // rows from the top, three samples a pixel
};

bool decode(const std::string& path, Decoded& picture) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    const bool rgb = info.output_components == 3;
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    const std::size_t stride = static_cast<std::size_t>(picture.width) * 3;
    if (rgb) picture.rgb = std::make_unique_for_overwrite<JSAMPLE[]>(stride * static_cast<std::size_t>(picture.height));
    while (rgb && info.output_scanline < info.output_height) {
        // Scanlines arrive one at a time from the top, so output_scanline is the row about to be
        // read. Row r starts at r * stride; for example, row 2 of a 4000-wide picture starts at
        // sample 24000.
        JSAMPROW rows[1] = {&picture.rgb[info.output_scanline * stride]};
        jpeg_read_scanlines(&info, rows, 1);
    }
    if (rgb) jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return rgb;
}

// Append-only character buffer: every put writes at end_ without a capacity check, so the caller
// must size it for the whole text up front.
class Text {
public:
    explicit Text(std::size_t capacity) : start_(std::make_unique_for_overwrite<char[]>(capacity)), end_(start_.get()) {}

    void put(const char* text) {
        const std::size_t length = std::strlen(text);
        std::memcpy(end_, text, length);
        end_ += length;
    }
    // Eleven characters hold the longest int, -2147483648, so to_chars always has room.
    void put(int value) { end_ = std::to_chars(end_, end_ + 11, value).ptr; }
    void back() { --end_; }
    const char* data() const { return start_.get(); }
    std::size_t size() const { return static_cast<std::size_t>(end_ - start_.get()); }

private:
    std::unique_ptr<char[]> start_;
    char* end_;
};

} // namespace

bool write_floor_source(const std::string& picture_path, const std::string& out_path) {
    Decoded picture;
    if (!decode(picture_path, picture)) return false;
    const int w = picture.width, h = picture.height;
    // " 16777215," is the longest entry; the rest is well under 512 bytes and 6 a column.
    Text text(static_cast<std::size_t>(w) * (static_cast<std::size_t>(h) * 10 + 6) + 512);
    text.put("int nImgInfo[");
    text.put(w);
    text.put("][");
    text.put(h);
    text.put("] = {\r\n");
    const std::size_t stride = static_cast<std::size_t>(w) * 3;
    // Each brace group holds one picture column. pixel walks down the rows by stride samples so
    // that the array reads nImgInfo[x][y].
    for (int x = 0; x < w; ++x) {
        text.put("{");
        const JSAMPLE* pixel = &picture.rgb[static_cast<std::size_t>(x) * 3];
        for (int y = 0; y < h; ++y, pixel += stride) {
            text.put(" ");
            // Red sits in the low byte: pure red gives 255, pure blue gives 16711680, and white
            // gives 16777215.
            text.put(pixel[0] | pixel[1] << 8 | pixel[2] << 16);  // the colour as 0x00BBGGRR
            text.put(",");
        }
        // Removes the comma after the column's last entry; when h == 0 it removes the brace just
        // put instead.
        text.back();
        text.put("},\r\n");
    }
    // The converter steps back over the last stored byte, the LF of the last CR LF.
    text.back();
    text.put("};\r\n\r\nfor (int x = 0; x < ");
    text.put(w);
    text.put("; x++)\r\n{\r\n\tfor (int y = 0; y < ");
    text.put(h);
    text.put("; y++)\r\n\t{\r\n\t\tputpixel(x, y, nImgInfo[x][y]);\r\n\t}\r\n}\r\n");
    FILE* out = std::fopen(out_path.c_str(), "wb");
    if (!out) return false;
    // The function succeeds only if every byte was written and the closing flush also succeeds.
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && written;
}
