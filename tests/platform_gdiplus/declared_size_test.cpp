// Pictures whose headers declare a frame of the largest size while their data stops at once:
// the decoders hold memory as rows arrive, so such a file is refused as damaged with little
// memory, not after reserving the declared frame. Run in a child process whose address space
// is limited far below the declared frame's 1 GiB.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "flat_imaging.h"

namespace {

using namespace flat;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t wide_side = 32768;
constexpr std::uint32_t tall_side = 8192; // wide_side * tall_side pixels: the largest picture

void put16le(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32be(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}

// 35 bytes: a two-colour screen and frame of the largest size, and two bytes of image data.
Bytes gif_large_frame() {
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

std::uint32_t crc32_of(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put_chunk(Bytes& b, const char* type, const Bytes& data) {
    put32be(b, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = b.size();
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    put32be(b, crc32_of(b.data() + start, b.size() - start));
}

// An RGBA header of the largest size and a compressed stream that holds one filter byte.
Bytes png_large_frame(bool interlaced) {
    Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32be(header, wide_side);
    put32be(header, tall_side);
    header.insert(header.end(), {8, 6, 0, 0, static_cast<std::uint8_t>(interlaced ? 1 : 0)});
    put_chunk(b, "IHDR", header);
    put_chunk(b, "IDAT", {0x78, 0x01, 0x01, 0x01, 0x00, 0xFE, 0xFF, 0x00});
    put_chunk(b, "IEND", {});
    return b;
}

// A real JPEG whose frame header is changed to the largest size, cut a few bytes into its scan.
Bytes jpeg_large_frame(const Bytes& real) {
    Bytes b = real;
    for (std::size_t i = 0; i + 9 < b.size(); ++i) {
        if (b[i] == 0xFF && (b[i + 1] == 0xC0 || b[i + 1] == 0xC2)) {
            b[i + 5] = static_cast<std::uint8_t>(tall_side >> 8);
            b[i + 6] = static_cast<std::uint8_t>(tall_side);
            b[i + 7] = static_cast<std::uint8_t>(wide_side >> 8);
            b[i + 8] = static_cast<std::uint8_t>(wide_side);
        }
        if (b[i] == 0xFF && b[i + 1] == 0xDA) {
            const std::size_t scan = i + 2 + (std::size_t{b[i + 2]} << 8 | b[i + 3]);
            b.resize(std::min(b.size(), scan + 16));
            break;
        }
    }
    return b;
}

std::size_t mapped_bytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// The status of decoding bytes in a child whose address space may grow by 256 MiB at most.
int status_with_little_memory(const Bytes& bytes) {
    entries(); // the module is bound and started before the limit
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{mapped_bytes() + (std::size_t{256} << 20), RLIM_INFINITY};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(100);
        Status status = Ok;
        GpImage* picture = decode(bytes, &status);
        if (picture) entries().GdipDisposeImage(picture);
        _exit(static_cast<int>(status));
    }
    int result = 0;
    if (child < 0 || waitpid(child, &result, 0) != child || !WIFEXITED(result)) return -1;
    return WEXITSTATUS(result);
}

struct Case {
    const char* name;
    Bytes bytes;
};

TEST(DeclaredSize, LargeFramesWithoutTheirDataAreRefusedWithLittleMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit any limit of the address space";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit any limit of the address space";
#endif
#endif
    const Case cases[] = {
        {"gif", gif_large_frame()},
        {"png", png_large_frame(false)},
        {"interlaced png", png_large_frame(true)},
        {"baseline jpeg", jpeg_large_frame(fixture("jpeg_baseline.jpg"))},
    };
    for (const Case& c : cases) {
        // Damaged (GenericError), not OutOfMemory: nothing the size of the frame was reserved.
        EXPECT_EQ(status_with_little_memory(c.bytes), GenericError) << c.name;
    }
}

} // namespace
