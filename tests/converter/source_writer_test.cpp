// The text of out.cpp, byte for byte, from given pixel values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "file_bytes.h"
#include "output_file.h"
#include "source_writer.h"

namespace fs = std::filesystem;

namespace {

// The fixed tail after the array: x runs over the width in the outer loop, y over the height in
// the inner one, and each step calls putpixel with nImgInfo[x][y]; every line ends in CRLF, so
// whole-file comparisons include it.
std::string loops(int w, int h) {
    return "for (int x = 0; x < " + std::to_string(w) + "; x++)\r\n{\r\n\tfor (int y = 0; y < " + std::to_string(h) +
           "; y++)\r\n\t{\r\n\t\tputpixel(x, y, nImgInfo[x][y]);\r\n\t}\r\n}\r\n";
}

// Each test gets its own folder under the temporary directory, named after the test, so runs never
// share an out.cpp.
class SourceFile : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / (std::string("pellux_writer_") + info->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        out = folder / "out.cpp";
    }
    void TearDown() override {
        std::error_code ignored;
        // The owner is given full rights on the folder before it is removed, and errors are
        // ignored, so cleanup goes ahead even when permissions were narrowed or the folder is
        // already gone.
        fs::permissions(folder, fs::perms::owner_all, ignored);
        fs::remove_all(folder, ignored);
    }
    // Only OutputResult::written counts as success; refused or no_temporary both give false.
    bool write(int w, int h, const PixelReader& pixel) {
        return write_source_file(out.string().c_str(), w, h, pixel) == OutputResult::written;
    }
    fs::path folder;
    fs::path out;
};

TEST_F(SourceFile, WorkedExampleIs177Bytes) {
    const std::map<std::pair<int, int>, COLORREF> colours{
        {{0, 0}, 255}, {{0, 1}, 65280}, {{1, 0}, 16711680}, {{1, 1}, 16777215}};
    ASSERT_TRUE(write(2, 2, [&](int x, int y) { return colours.at({x, y}); }));
    // The last array row ends in a bare "\r" before "};", with no "\n"; that lone byte is part of
    // the 177.
    const std::string expected = "int nImgInfo[2][2] = {\r\n"
                                 "{ 255, 65280},\r\n"
                                 "{ 16711680, 16777215},\r"
                                 "};\r\n"
                                 "\r\n" + loops(2, 2);
    const std::string got = read_bytes(out);
    EXPECT_EQ(got.size(), 177u);
    EXPECT_EQ(got, expected);
}

TEST_F(SourceFile, OneRedPixelIs146Bytes) {
    ASSERT_TRUE(write(1, 1, [](int, int) { return COLORREF{255}; }));
    const std::string got = read_bytes(out);
    EXPECT_EQ(got.size(), 146u);
    EXPECT_EQ(got, "int nImgInfo[1][1] = {\r\n{ 255},\r};\r\n\r\n" + loops(1, 1));
}

// Rows are columns of the picture: array row x lists pixel (x, 0), (x, 1), ...
TEST_F(SourceFile, RowsAreColumns) {
    // 10 * x + y makes each value name its pixel: array row 1 reads 10, 11, which are pixels (1,
    // 0) and (1, 1).
    ASSERT_TRUE(write(3, 2, [](int x, int y) { return static_cast<COLORREF>(10 * x + y); }));
    EXPECT_EQ(read_bytes(out), "int nImgInfo[3][2] = {\r\n{ 0, 1},\r\n{ 10, 11},\r\n{ 20, 21},\r};\r\n\r\n" + loops(3, 2));
}

TEST_F(SourceFile, EmptyPictureGivesTheBareFrame) {
    // With width and height 0 no row is written and the reader must never be called; only the
    // header, "\r};" and loops with 0 bounds remain.
    ASSERT_TRUE(write(0, 0, [](int, int) -> COLORREF { ADD_FAILURE() << "no pixel to read"; return 0; }));
    const std::string got = read_bytes(out);
    EXPECT_EQ(got.size(), 137u);
    EXPECT_EQ(got, "int nImgInfo[0][0] = {\r};\r\n\r\n" + loops(0, 0));
}

TEST_F(SourceFile, ExtremeValuesAndSizesFitTheLine) {
    // 0xFFFFFFFF comes out as -1, so values are printed as signed ints; 16777215, the largest RGB
    // value, prints unchanged.
    ASSERT_TRUE(write(1, 2, [](int, int y) { return y ? COLORREF{0xFFFFFFFF} : COLORREF{16777215}; }));
    EXPECT_EQ(read_bytes(out), "int nImgInfo[1][2] = {\r\n{ 16777215, -1},\r};\r\n\r\n" + loops(1, 2));
}

} // namespace

namespace {

// A full disk: the writes fail part way and the failure is reported, not hidden.
TEST(SourceStream, FullDiskIsReported) {
    FILE* stream = nullptr;
    // The test is skipped where /dev/full cannot be opened.
    if (fopen_s(&stream, "/dev/full", "wt+") != 0 || !stream) GTEST_SKIP() << "no /dev/full here";
    const bool written = write_source(stream, 200, 200, [](int, int) { return COLORREF{16777215}; });
    const bool closed = fclose(stream) == 0;
    // The failure may show at a write or only when fclose flushes what is left, so only both
    // succeeding would hide it.
    EXPECT_FALSE(written && closed);
}

} // namespace
