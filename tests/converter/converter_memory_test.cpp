// The converter when memory runs out at each large allocation of a run in turn (Linux: the
// layer's allocation hook): every such run tells the user what failed, ends with status 1 and
// leaves out.cpp as it was; none succeeds with pixels it could not read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "file_bytes.h"
#include "converter.h"
#include "graph_state.h"
#include "layer/allocation_limit.h"
#include "graph_wnd.h"

namespace fs = std::filesystem;

namespace {

constexpr int WIDTH = 40, HEIGHT = 30;
// Every copy of the picture's pixels is larger than this; its file (24 bits a pixel) is smaller.
constexpr std::size_t LARGE = WIDTH * HEIGHT * 4 - 1;

// A 24-bit BMP, all green.
std::string green_bmp() {
    const int stride = (WIDTH * 3 + 3) & ~3;
    std::string bytes = "BM";
    auto put16 = [&](std::uint16_t v) { bytes += char(v & 0xFF); bytes += char(v >> 8); };
    auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) bytes += char((v >> (8 * i)) & 0xFF); };
    put32(54 + stride * HEIGHT);
    put32(0);
    put32(54);
    put32(40);
    put32(WIDTH);
    put32(HEIGHT);
    put16(1);
    put16(24);
    for (int i = 0; i < 6; ++i) put32(0);
    std::string row;
    for (int x = 0; x < WIDTH; ++x) row += {char(0), char(255), char(0)};
    row.resize(stride, '\0');
    for (int y = 0; y < HEIGHT; ++y) bytes += row;
    return bytes;
}

class ConverterOutOfMemory : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::absolute(fs::temp_directory_path() / "pellux_out_of_memory");
        fs::remove_all(folder);
        fs::create_directories(folder);
        write_bytes(folder / "img.jpg", green_bmp());
        home = fs::current_path();
    }
    void TearDown() override {
        layer::refuse_allocations_above(0);
        fs::current_path(home);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // Runs the converter in the folder; its message boxes arrive on standard error here. Each run
    // has a library of its own, as the converter's process would: its window surface is made new
    // and goes with the run.
    int convert(std::string& told) {
        if (!graph_state.window.alive()) library_startup();
        fs::current_path(folder);
        testing::internal::CaptureStderr();
        const int status = run_converter();
        told = testing::internal::GetCapturedStderr();
        fs::current_path(home);
        library_teardown();
        return status;
    }
    fs::path folder;
    fs::path home;
};

TEST_F(ConverterOutOfMemory, EachRefusedAllocationEndsTheRunWithABox) {
    unsigned refused_runs = 0;
    for (unsigned allowed = 0;; ++allowed) {
        ASSERT_LT(allowed, 32u) << "the run never got through";
        write_bytes(folder / "out.cpp", "earlier");
        layer::refuse_allocations_above(LARGE, allowed);
        std::string told;
        const int status = convert(told);
        layer::refuse_allocations_above(0);
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_NE(entry.path().extension(), ".part") << "after " << allowed;
        if (status == 0) {
            EXPECT_NE(told.find("done!"), std::string::npos);
            const std::string out = read_bytes(folder / "out.cpp");
            EXPECT_EQ(out.find("-1"), std::string::npos) << "pixels that could not be read, after " << allowed;
            EXPECT_EQ(out.rfind("int nImgInfo[40][30] = {\r\n{ 65280, 65280,", 0), 0u);
            break;
        }
        ++refused_runs;
        EXPECT_EQ(status, 1) << "after " << allowed;
        EXPECT_EQ(told.find("done!"), std::string::npos) << "after " << allowed;
        EXPECT_NE(told.find("out.cpp was not written"), std::string::npos) << told;
        EXPECT_EQ(read_bytes(folder / "out.cpp"), "earlier") << "after " << allowed;
    }
    // The decoded picture, its image, the window's backing store and the window's surface.
    EXPECT_GE(refused_runs, 4u);
}

// Where the window's own pixels cannot be had, the window is not given out as open.
TEST_F(ConverterOutOfMemory, WindowWithoutPixelsIsReported) {
    for (unsigned allowed : {2u, 3u}) {  // after the decoding and the picture's image
        write_bytes(folder / "out.cpp", "earlier");
        layer::refuse_allocations_above(LARGE, allowed);
        std::string told;
        const int status = convert(told);
        layer::refuse_allocations_above(0);
        EXPECT_EQ(status, 1) << allowed;
        EXPECT_NE(told.find("The graphics window could not be opened"), std::string::npos) << allowed << ": " << told;
        EXPECT_EQ(read_bytes(folder / "out.cpp"), "earlier");
    }
}

} // namespace
