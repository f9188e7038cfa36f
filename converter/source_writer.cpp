#include "source_writer.h"

#include <charconv>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

// Text on its way to the stream: pieces are gathered here and handed to the stream in large
// writes, so that the stream's own work (its lock, its buffer, the line-end translation) is done
// per block of text instead of per number.
class SourceText {
public:
    explicit SourceText(FILE* stream) : stream_(stream), pending_(std::make_unique_for_overwrite<char[]>(BLOCK_SIZE)) {}

    void put(std::string_view text) {
        if (text.size() > BLOCK_SIZE - used_) pass_on();
        if (text.size() > BLOCK_SIZE) {
            if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) ok_ = false;
            return;
        }
        std::memcpy(pending_.get() + used_, text.data(), text.size());
        used_ += text.size();
    }
    // " value," as sprintf(" %d,") writes it.
    void put_entry(int value) {
        if (BLOCK_SIZE - used_ < ENTRY_SIZE) pass_on();
        char* out = pending_.get() + used_;
        *out++ = ' ';
        out = std::to_chars(out, out + INT_DIGITS, value).ptr;
        *out++ = ',';
        used_ = static_cast<std::size_t>(out - pending_.get());
    }
    void put_number(int value) {
        if (BLOCK_SIZE - used_ < INT_DIGITS) pass_on();
        char* out = pending_.get() + used_;
        used_ = static_cast<std::size_t>(std::to_chars(out, out + INT_DIGITS, value).ptr - pending_.get());
    }
    // Moves the stream's write position back over the last stored byte.
    void step_back() {
        pass_on();
        if (fseek(stream_, -1, SEEK_CUR) != 0) ok_ = false;
    }
    // Hands the rest to the stream; true when every write and seek succeeded.
    bool finish() {
        pass_on();
        return ok_ && !ferror(stream_);
    }

private:
    static constexpr std::size_t BLOCK_SIZE = 64 * 1024;
    static constexpr std::size_t INT_DIGITS = 11;  // "-2147483648"
    static constexpr std::size_t ENTRY_SIZE = INT_DIGITS + 2;

    void pass_on() {
        if (used_ > 0 && std::fwrite(pending_.get(), 1, used_, stream_) != used_) ok_ = false;
        used_ = 0;
    }

    FILE* stream_;
    std::unique_ptr<char[]> pending_;
    std::size_t used_ = 0;
    bool ok_ = true;
};

} // namespace

bool write_source(FILE* stream, int width, int height, const PixelReader& pixel) {
    SourceText text(stream);
    text.put("int nImgInfo[");
    text.put_number(width);
    text.put("][");
    text.put_number(height);
    text.put("] = {\n");
    for (int x = 0; x < width; x++) {
        text.put("{");
        for (int y = 0; y < height; y++) text.put_entry(static_cast<int>(pixel(x, y)));
        text.step_back();
        text.put("},\n");
    }
    text.step_back();
    text.put("};\n");
    text.put("\n");
    text.put("for (int x = 0; x < ");
    text.put_number(width);
    text.put("; x++)\n{\n\tfor (int y = 0; y < ");
    text.put_number(height);
    text.put("; y++)\n\t{\n\t\tputpixel(x, y, nImgInfo[x][y]);\n\t}\n}\n");
    return text.finish();
}
