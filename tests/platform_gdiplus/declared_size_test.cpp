// Pictures whose headers declare a frame of the largest size while their data stops at once:
// the decoders hold memory as their data arrives, so such a file is refused as damaged with
// little memory, not after reserving the declared frame. Each is decoded in a child process,
// once with its address space limited far below the declared frame's 1 GiB and once without a
// limit, measuring how far its resident memory grew.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "flat_imaging.h"
#include "large_frames.h"
#include "process_memory.h"

namespace {

using namespace flat;
using large_frames::Bytes;
using large_frames::TiffLayout;

struct Outcome {
    int status = -1;
    std::size_t resident_growth = 0; // the peak resident memory above that before decoding
};

// Decodes bytes in a child whose address space may grow by limit bytes at most (0: no limit).
Outcome decode_in_child(const Bytes& bytes, std::size_t limit) {
    entries(); // the module is bound and started before the limit
    int report[2];
    if (pipe(report) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        if (limit != 0) {
            const rlimit as{status_bytes("VmSize") + limit, RLIM_INFINITY};
            if (setrlimit(RLIMIT_AS, &as) != 0) _exit(100);
        }
        Outcome outcome;
        const std::size_t before = status_bytes("VmRSS");
        Status status = Ok;
        GpImage* picture = decode(bytes, &status);
        outcome.status = static_cast<int>(status);
        const std::size_t peak = status_bytes("VmHWM");
        outcome.resident_growth = peak > before ? peak - before : 0;
        if (picture) entries().GdipDisposeImage(picture);
        const bool sent = write(report[1], &outcome, sizeof outcome) == static_cast<ssize_t>(sizeof outcome);
        _exit(sent ? 0 : 101);
    }
    close(report[1]);
    Outcome outcome;
    const bool received = child > 0 && read(report[0], &outcome, sizeof outcome) == static_cast<ssize_t>(sizeof outcome);
    close(report[0]);
    int result = 0;
    if (child < 0 || waitpid(child, &result, 0) != child || !WIFEXITED(result) || WEXITSTATUS(result) != 0 || !received)
        return {};
    return outcome;
}

struct Case {
    const char* name;
    Bytes bytes;
    // The status with little address space: damaged, unless the format's library reserves the
    // frame itself before it reads the pixels (libwebp does for a lossless picture once its
    // codes are read; its pages are touched only as pixels arrive).
    Status with_little_address_space = GenericError;
};

class DeclaredSize : public testing::Test {
protected:
    void SetUp() override {
        if (!ADDRESS_SPACE_CAN_BE_LIMITED)
            GTEST_SKIP() << "the sanitizer's shadow memory does not fit any limit of the address space";
    }

    static std::vector<Case> cases() {
        return {
            {"gif", large_frames::gif()},
            {"png", large_frames::png(false)},
            {"interlaced png", large_frames::png(true)},
            {"baseline jpeg", large_frames::jpeg(fixture("jpeg_baseline.jpg"))},
            {"progressive jpeg", large_frames::jpeg(fixture("jpeg_progressive.jpg"))},
            {"tiff, one deflated strip", large_frames::tiff(TiffLayout::strip_deflate)},
            {"tiff, one plain strip", large_frames::tiff(TiffLayout::strip_plain)},
            {"tiff, one deflated tile", large_frames::tiff(TiffLayout::tile_deflate)},
            {"tiff, many deflated strips", large_frames::tiff(TiffLayout::strips_deflate)},
            {"lossy webp", large_frames::webp_lossy(fixture("webp_lossy.webp"))},
            {"lossless webp", large_frames::webp_lossless(), OutOfMemory},
            {"run-length bmp", large_frames::bmp_rle8()},
        };
    }
};

TEST_F(DeclaredSize, LargeFramesWithoutTheirDataAreRefusedInLittleAddressSpace) {
    for (const Case& c : cases()) {
        // Damaged (GenericError), not OutOfMemory: nothing the size of the frame was reserved.
        EXPECT_EQ(decode_in_child(c.bytes, std::size_t{256} << 20).status, c.with_little_address_space) << c.name;
    }
}

TEST_F(DeclaredSize, LargeFramesWithoutTheirDataTouchLittleMemory) {
    for (const Case& c : cases()) {
        const Outcome outcome = decode_in_child(c.bytes, 0);
        EXPECT_EQ(outcome.status, GenericError) << c.name;
        EXPECT_LT(outcome.resident_growth, std::size_t{64} << 20) << c.name;
    }
}

// Headers that declare more than the module accepts are refused as too large (OutOfMemory) from
// the header alone, before any library reserves a row of the declared width. Only in a child of
// little address space: a decoder that reserved rows first (libpng did, gigabytes for these)
// fails there as damaged, without being let loose on the machine's memory.
TEST_F(DeclaredSize, SizesPastTheLimitsAreRefusedBeforeAnyRowIsReserved) {
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"png, 2147483647 by 1, 16-bit RGB", large_frames::png_declaring(0x7FFFFFFF, 1, 16, 2)},
        {"png, 2147483647 by 1, 8-bit grey", large_frames::png_declaring(0x7FFFFFFF, 1, 8, 0)},
        {"interlaced png, 2147483647 by 1, 16-bit RGBA", large_frames::png_declaring(0x7FFFFFFF, 1, 16, 6, true)},
        {"png, 1 by 2147483647, 16-bit RGB", large_frames::png_declaring(1, 0x7FFFFFFF, 16, 2)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.bytes.size(), 65u) << c.name;
        const Outcome outcome = decode_in_child(c.bytes, std::size_t{256} << 20);
        EXPECT_EQ(outcome.status, OutOfMemory) << c.name;
        EXPECT_LT(outcome.resident_growth, std::size_t{64} << 20) << c.name;
    }
}

} // namespace
