// Replacing out.cpp: a temporary file of its own beside the destination, never an existing file
// nor one reached through a link, renamed over the destination once complete; links to the
// destination stay links.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "file_bytes.h"
#include "output_file.h"
#include "temporary_file.h"

namespace fs = std::filesystem;

namespace {

// The whole text for a 1 by 1 picture of colour 255.
const std::string ONE_RED_PIXEL = "int nImgInfo[1][1] = {\r\n{ 255},\r};\r\n\r\n"
                                  "for (int x = 0; x < 1; x++)\r\n{\r\n\tfor (int y = 0; y < 1; y++)\r\n\t{\r\n"
                                  "\t\tputpixel(x, y, nImgInfo[x][y]);\r\n\t}\r\n}\r\n";

class OutputFile : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::absolute(fs::temp_directory_path() / (std::string("pellux_output_") + info->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        out = folder / "out.cpp";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    OutputResult write(const fs::path& path, COLORREF colour = 255) {
        return write_source_file(path.string().c_str(), 1, 1, [colour](int, int) { return colour; });
    }
    fs::path folder;
    fs::path out;
};

TEST_F(OutputFile, LongerOldFileIsReplacedEntirelyAndNothingIsLeftBeside) {
    write_bytes(out, std::string(5000, 'x'));
    ASSERT_EQ(write(out), OutputResult::written);
    EXPECT_EQ(read_bytes(out), ONE_RED_PIXEL);
    EXPECT_EQ(names_in(folder), std::set<std::string>{"out.cpp"});
}

// The names a run would try first are taken -- by links to a victim, by a stale temporary file
// of a killed run: each is passed over, none is written through, followed, trusted or removed.
TEST_F(OutputFile, TakenTemporaryNamesAreNeverUsed) {
    const fs::path victim = folder / "victim.txt";
    write_bytes(victim, "victim");
    write_bytes(temporary_name(out, 0), "stale text of a killed run");
    for (unsigned attempt = 1; attempt < 4; ++attempt) {
        if (symbolic_links_work())
            fs::create_symlink(victim, temporary_name(out, attempt));
        else
            write_bytes(temporary_name(out, attempt), "taken");
    }
    const auto before = names_in(folder);

    ASSERT_EQ(write(out), OutputResult::written);
    EXPECT_EQ(read_bytes(out), ONE_RED_PIXEL);
    EXPECT_FALSE(fs::is_symlink(out));
    EXPECT_EQ(read_bytes(victim), "victim");
    EXPECT_EQ(read_bytes(temporary_name(out, 0)), "stale text of a killed run");
    auto after = before;
    after.insert("out.cpp");
    EXPECT_EQ(names_in(folder), after);
}

TEST_F(OutputFile, TemporaryNamesDifferByAttemptAndStayBesideTheTarget) {
    std::set<fs::path> names;
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const fs::path name = temporary_name(out, attempt);
        EXPECT_EQ(name.parent_path(), folder);
        EXPECT_EQ(name.filename().string().rfind("out.cpp.", 0), 0u) << name;
        EXPECT_EQ(name.extension(), ".part");
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 100u);
}

// A destination name so long that no longer name fits beside it: no temporary file can be made,
// and nothing is written in its place.
TEST_F(OutputFile, NoTemporaryFileMeansNothingWritten) {
    const fs::path longest = folder / std::string(250, 'o');
    EXPECT_EQ(write(longest), OutputResult::no_temporary);
    EXPECT_TRUE(names_in(folder).empty());
}

TEST_F(OutputFile, RefusedDestinationsStayAsTheyWere) {
    fs::create_directories(out);  // the name is taken by a folder
    EXPECT_EQ(write(out), OutputResult::refused);
    EXPECT_TRUE(fs::is_directory(out));
    EXPECT_EQ(names_in(folder), std::set<std::string>{"out.cpp"});
    fs::remove(out);

    write_bytes(out, "keep me");
    fs::permissions(out, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const OutputResult result = write(out);
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(result, OutputResult::refused);
    EXPECT_EQ(read_bytes(out), "keep me");
    EXPECT_EQ(names_in(folder), std::set<std::string>{"out.cpp"});
}

// out.cpp as a link: the link stays, the file it leads to takes the text, replaced in its own
// folder; a read-only file at the end of the link is refused like a read-only out.cpp.
TEST_F(OutputFile, LinkStaysAndItsTargetReceivesTheText) {
    if (!symbolic_links_work()) GTEST_SKIP() << "symbolic links need a privilege this machine does not grant";
    const fs::path elsewhere = folder / "elsewhere";
    fs::create_directories(elsewhere);
    const fs::path real = elsewhere / "real.cpp";
    const struct {
        const char* what;
        fs::path link_text;  // what out.cpp holds
        bool real_exists;
    } cases[] = {
        {"relative link", fs::path("elsewhere") / "real.cpp", true},
        {"absolute link", real, true},
        {"link to a link", fs::path("middle.cpp"), true},
        {"link to a file not made yet", fs::path("elsewhere") / "real.cpp", false},
    };
    for (const auto& c : cases) {
        std::error_code ignored;
        fs::remove(out, ignored);
        fs::remove(folder / "middle.cpp", ignored);
        fs::remove(real, ignored);
        if (c.real_exists) write_bytes(real, "earlier");
        fs::create_symlink(c.link_text, out);
        if (c.link_text == fs::path("middle.cpp")) fs::create_symlink(real, folder / "middle.cpp");

        ASSERT_EQ(write(out), OutputResult::written) << c.what;
        EXPECT_TRUE(fs::is_symlink(out)) << c.what;
        EXPECT_EQ(fs::read_symlink(out), c.link_text) << c.what;
        EXPECT_FALSE(fs::is_symlink(real)) << c.what;
        EXPECT_EQ(read_bytes(real), ONE_RED_PIXEL) << c.what;
        EXPECT_EQ(names_in(elsewhere), std::set<std::string>{"real.cpp"}) << c.what;
    }

    write_bytes(real, "keep me");
    fs::permissions(real, fs::perms::owner_read);
    const OutputResult result = write(out);
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(result, OutputResult::refused);
    EXPECT_EQ(read_bytes(real), "keep me");
    EXPECT_TRUE(fs::is_symlink(out));
}

// The file that replaces out.cpp takes its permissions: a private out.cpp stays private.
TEST_F(OutputFile, PermissionsOfTheOldFileAreKept) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows files have no owner, group and others permissions";
#endif
    write_bytes(out, "earlier");
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(write(out), OutputResult::written);
    EXPECT_EQ(fs::status(out).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read_bytes(out), ONE_RED_PIXEL);
}

TEST_F(OutputFile, LinkLoopIsRefused) {
    if (!symbolic_links_work()) GTEST_SKIP() << "symbolic links need a privilege this machine does not grant";
    fs::create_symlink("b.cpp", out);
    fs::create_symlink("out.cpp", folder / "b.cpp");
    EXPECT_EQ(write(out), OutputResult::refused);
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"out.cpp", "b.cpp"}));
}

} // namespace
