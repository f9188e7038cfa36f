/*
 * Replays a fuzzer's bytes as file operations on a stream opened in text mode and, step by step,
 * on TextModel, which holds the bytes such a stream should store and its position. Each op byte
 * picks an operation by op % 7 and a small parameter by op / 7, and the bytes after it give data.
 * The first difference ends the loop; then the final position, the close and the file's whole
 * contents, read back in binary, are compared with the model.
 */
#include "text_stream_round.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include <win32.h>

namespace fuzz {

namespace {

// What a text-mode stream stores, byte for byte, and where it stands.
class TextModel {
public:
    void write(std::uint8_t c) {
        // Every LF is stored as CR LF: writing 'a' then '\n' at position 0 stores 'a', '\r', '\n'
        // and leaves the position at 3.
        if (c == '\n') put('\r');
        put(c);
    }
    // False, with nothing changed, for a position before the start.
    bool seek(long long to) {
        if (to < 0) return false;
        position_ = static_cast<std::size_t>(to);
        return true;
    }
    std::size_t position() const { return position_; }
    std::size_t size() const { return stored_.size(); }
    const std::vector<std::uint8_t>& stored() const { return stored_; }

private:
    void put(std::uint8_t c) {
        // A write past the end fills the gap with zeros.
        if (position_ > stored_.size()) stored_.resize(position_, 0);
        if (position_ == stored_.size()) stored_.push_back(c);
        else stored_[position_] = c;
        ++position_;
    }
    std::vector<std::uint8_t> stored_;
    std::size_t position_ = 0;
};

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    // Past the end it gives 0, so an operation cut short by the end of the input still runs, with
    // zero data.
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

std::string differs(const char* what, long long stream, long long model) {
    return std::string(what) + ": stream " + std::to_string(stream) + ", model " + std::to_string(model);
}

} // namespace

std::string text_stream_round(const std::uint8_t* data, std::size_t size, const std::string& path) {
    FILE* stream = nullptr;
    if (fopen_s(&stream, path.c_str(), "wt+") != 0 || !stream) return "the stream could not be opened";
    TextModel model;
    Input in(data, size);
    std::string fault;
    while (!in.empty() && fault.empty()) {
        const std::uint8_t op = in.next();
        switch (op % 7) {
        case 0: { // a run of bytes in one call
            std::uint8_t run[32];
            // The length is 1 to 32, so it always fits run: op 14 gives 14 % 7 = 0 and 14 / 7 = 2,
            // so n = 3.
            const std::size_t n = 1 + op / 7 % 32;
            for (std::size_t i = 0; i < n; ++i) run[i] = in.next();
            if (std::fwrite(run, 1, n, stream) != n) fault = "a write failed";
            for (std::size_t i = 0; i < n; ++i) model.write(run[i]);
            break;
        }
        case 1: {
            const std::uint8_t c = in.next();
            if (std::fputc(c, stream) == EOF) fault = "a character could not be written";
            model.write(c);
            break;
        }
        case 2: { // back a little from the current position, as the converter steps back over a comma
            // 0 to 7 bytes back: op 16 gives 16 % 7 = 2 and 16 / 7 % 8 = 2.
            const long back = op / 7 % 8;
            const bool moved = std::fseek(stream, -back, SEEK_CUR) == 0;
            const bool model_moved = model.seek(static_cast<long long>(model.position()) - back);
            // Only whether each one moved is compared, so a seek before the start must fail in
            // both; the positions are compared by a later position read.
            if (moved != model_moved) fault = differs("seek back succeeded", moved, model_moved);
            break;
        }
        case 3: {
            const int high = in.next();
            const int low = in.next();
            // A target up to 7 bytes past the stored end, so later writes may leave a gap: with 10
            // stored bytes, high 1 and low 4 give 260 % 18 = 8.
            const long to = static_cast<long>(static_cast<std::size_t>(high << 8 | low) % (model.size() + 8));
            if (std::fseek(stream, to, SEEK_SET) != 0) fault = "a seek from the start failed";
            model.seek(to);
            break;
        }
        case 4:
            if (std::fseek(stream, 0, SEEK_END) != 0) fault = "a seek to the end failed";
            model.seek(static_cast<long long>(model.size()));
            break;
        case 5: {
            const long told = std::ftell(stream);
            if (told != static_cast<long>(model.position())) fault = differs("position", told, model.position());
            break;
        }
        case 6:
            if (std::fflush(stream) != 0) fault = "a flush failed";
            break;
        }
    }
    // Checked after the loop as well, since the last operation need not have been a position read.
    const long last = std::ftell(stream);
    if (fault.empty() && last != static_cast<long>(model.position())) fault = differs("last position", last, model.position());
    if (std::fclose(stream) != 0 && fault.empty()) fault = "the stream could not be closed";
    if (!fault.empty()) return fault;
    // Read in binary, so the CR bytes the stream stored are seen as they are on disk.
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> stored{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (stored.size() != model.size()) return differs("stored size", static_cast<long long>(stored.size()), model.size());
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (stored[i] != model.stored()[i]) return differs("stored byte at", static_cast<long long>(i), stored[i]);
    return {};
}

} // namespace fuzz
