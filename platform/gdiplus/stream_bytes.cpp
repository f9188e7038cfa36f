/*
 * Gets a picture's bytes from a COM stream, either in place from its global memory block or copied
 * through a bounded read loop, and hands them to a callback. with_stream_bytes tries the in-place
 * path first and falls back to read_stream when the stream has no block or its position cannot be
 * read. Both paths refuse more than max_stream_bytes with OutOfMemory.
 */
#include "stream_bytes.h"

#include <algorithm>

namespace layer::gdiplus {

namespace {

// Keeps a global memory block locked while its bytes are in use.
class LockedBlock {
public:
    // When GlobalLock fails, bytes_ is null and the destructor does not unlock, so the lock count
    // stays balanced.
    explicit LockedBlock(HGLOBAL block) : block_(block), bytes_(static_cast<const std::uint8_t*>(GlobalLock(block))) {}
    ~LockedBlock() {
        if (bytes_) GlobalUnlock(block_);
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;
    const std::uint8_t* bytes() const { return bytes_; }

private:
    HGLOBAL block_;
    const std::uint8_t* bytes_;
};

// A failed Stat gives 0, which only affects the reservation or the in-place size.
std::uint64_t stream_size(IStream* stream) {
    STATSTG stat{};
    return SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME)) ? stat.cbSize.QuadPart : 0;
}

} // namespace

Status read_stream(IStream* stream, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    // The reservation is capped at max_stream_bytes, so a huge size reported by Stat cannot
    // reserve more than a stream may hold.
    bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(stream_size(stream), max_stream_bytes)));
    // Read through a chunk of its own: growing bytes only by what arrived keeps a stream whose
    // size was known from being held twice at its end.
    constexpr ULONG chunk_bytes = 1 << 16;
    std::vector<std::uint8_t> chunk(chunk_bytes);
    while (true) {
        ULONG got = 0;
        const HRESULT result = stream->Read(chunk.data(), chunk_bytes, &got);
        if (FAILED(result)) return GenericError;
        if (got == 0) break;
        // The count is clamped so a stream reporting more than it was asked for cannot make the
        // insert read past the chunk.
        got = std::min(got, chunk_bytes);
        // This is checked before appending: with exactly 1 GiB held, one more byte returns
        // OutOfMemory.
        if (bytes.size() + got > max_stream_bytes) return OutOfMemory;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    }
    return Ok;
}

Status with_stream_bytes(IStream* stream, const std::function<Status(Bytes)>& use) {
    HGLOBAL block = nullptr;
    ULARGE_INTEGER position{};
    if (SUCCEEDED(GetHGlobalFromStream(stream, &block)) && block &&
        SUCCEEDED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &position))) {
        const std::uint64_t size = stream_size(stream);
        // The start is clamped to the size, so a position past the end gives an empty span instead
        // of an underflow.
        const std::uint64_t start = std::min<std::uint64_t>(position.QuadPart, size);
        if (size - start > max_stream_bytes) return OutOfMemory;
        const LockedBlock locked(block);
        // A zero-size block may lock to null; the span is then null with length 0.
        if (!locked.bytes() && size != 0) return GenericError;
        // The seek comes before use, so the stream is left at its end whatever use returns; its
        // result is not checked.
        stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_END, nullptr);
        return use(Bytes(locked.bytes() ? locked.bytes() + start : nullptr, static_cast<std::size_t>(size - start)));
    }
    std::vector<std::uint8_t> bytes;
    const Status read = read_stream(stream, bytes);
    if (read != Ok) return read;
    return use(Bytes(bytes.data(), bytes.size()));
}

} // namespace layer::gdiplus
