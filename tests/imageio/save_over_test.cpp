// Saving over what is there: the picture goes to a temporary file of its own beside the
// destination, which takes the destination's place only once written whole. What cannot be
// written (read-only, not a file, a link loop) is refused and left as it was, a write that fails
// part-way leaves the old file, and links stay links.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "file_bytes.h"
#include "loading_helpers.h"
#include "replaceable_target.h"

#ifndef _WIN32
#include "process_memory.h"
#endif

namespace fs = std::filesystem;

namespace {

using namespace imageio_test;

constexpr const char* FORMATS[] = {"png", "bmp", "jpg", "tif"};

// A picture of noise, which no format squeezes much: 512 by 512 pixels take well over 64 KiB in
// every format (JPEG, the smallest, about 150 KiB).
constexpr int NOISE_SIDE = 512;

// What is in a file after a refused save: the bytes of a real picture, written before.
std::string old_picture() { return read_bytes("fixtures/png_rgb8.png"); }

class SavingOver : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::absolute(fs::temp_directory_path() / (std::string("pellux_save_") + info->name()));
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        fs::create_directories(folder);
        std::mt19937 random(20261213);
        for (int i = 0; i < NOISE_SIDE * NOISE_SIDE; ++i) noise.buffer[i] = random() & 0xFFFFFF;
        ASSERT_FALSE(old_picture().empty());
    }
    void TearDown() override {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(folder, ignored))
            SetFileAttributesW(w(entry.path().u16string()), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(folder, ignored);
    }
    bool save(const fs::path& path) { return save_image(&noise, w(path.u16string())); }
    // The size of the picture the file at path holds (0 by 0 when none).
    static std::pair<int, int> picture_size(const fs::path& path) {
        IMAGE loaded;
        load_image(&loaded, w(path.u16string()));
        return {loaded.width, loaded.height};
    }

    IMAGE noise{NOISE_SIDE, NOISE_SIDE};
    fs::path folder;
};

TEST_F(SavingOver, AWholePictureReplacesTheOldFileAndNothingIsLeftBeside) {
    for (const char* format : FORMATS) {
        const fs::path file = folder / (std::string("picture.") + format);
        write_bytes(file, old_picture());
        ASSERT_TRUE(save(file)) << format;
        EXPECT_EQ(picture_size(file), std::make_pair(NOISE_SIDE, NOISE_SIDE)) << format;
    }
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"picture.bmp", "picture.jpg", "picture.png", "picture.tif"}));
}

TEST_F(SavingOver, AReadOnlyFileIsRefusedAndKept) {
    const fs::path file = folder / "kept.png";
    write_bytes(file, old_picture());
    ASSERT_TRUE(SetFileAttributesW(w(file.u16string()), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(save(file));
    EXPECT_TRUE(read_bytes(file) == old_picture());
    EXPECT_NE(GetFileAttributesW(w(file.u16string())) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(names_in(folder), std::set<std::string>{"kept.png"});
}

TEST_F(SavingOver, AFolderIsRefused) {
    fs::create_directories(folder / "folder.png");
    EXPECT_FALSE(save(folder / "folder.png"));
    EXPECT_TRUE(fs::is_directory(folder / "folder.png"));
    EXPECT_TRUE(fs::is_empty(folder / "folder.png"));
    EXPECT_EQ(names_in(folder), std::set<std::string>{"folder.png"});
}

// Names that a run would try first are taken -- by a file, by links to a victim -- and are passed
// over: none is written through, followed or removed.
TEST_F(SavingOver, TakenTemporaryNamesAreNeverUsed) {
    const fs::path file = folder / "picture.png";
    const fs::path victim = folder / "victim.txt";
    write_bytes(victim, "victim");
    write_bytes(Pellux::temporary_name(file, 0), "stale");
    for (unsigned attempt = 1; attempt < 4; ++attempt) {
        if (symbolic_links_work())
            fs::create_symlink(victim, Pellux::temporary_name(file, attempt));
        else
            write_bytes(Pellux::temporary_name(file, attempt), "taken");
    }
    const auto before = names_in(folder);
    ASSERT_TRUE(save(file));
    EXPECT_EQ(picture_size(file), std::make_pair(NOISE_SIDE, NOISE_SIDE));
    EXPECT_EQ(read_bytes(victim), "victim");
    EXPECT_EQ(read_bytes(Pellux::temporary_name(file, 0)), "stale");
    for (unsigned attempt = 1; attempt < 4 && symbolic_links_work(); ++attempt)
        EXPECT_TRUE(fs::is_symlink(Pellux::temporary_name(file, attempt)));
    auto after = before;
    after.insert("picture.png");
    EXPECT_EQ(names_in(folder), after);
}

#ifndef _WIN32
// Links, FIFOs and permissions: Linux, where a test may make links.
struct LinkCase {
    const char* name;
    // Made in the folder before the save; the destination is "link.png".
    void (*make)(const fs::path& folder);
    bool saved;
    // Where the picture lands when saved (relative to the folder); refused saves change nothing.
    const char* receiver;
};

void link_to_file(const fs::path& f) {
    fs::create_directories(f / "elsewhere");
    write_bytes(f / "elsewhere/real.png", old_picture());
    fs::create_symlink("elsewhere/real.png", f / "link.png");
}
void chain_of_links(const fs::path& f) {
    link_to_file(f);
    fs::rename(f / "link.png", f / "middle.png");
    fs::create_symlink(f / "middle.png", f / "link.png");
}
void link_to_missing_file(const fs::path& f) {
    fs::create_directories(f / "elsewhere");
    fs::create_symlink("elsewhere/real.png", f / "link.png");
}
void link_to_read_only_file(const fs::path& f) {
    link_to_file(f);
    fs::permissions(f / "elsewhere/real.png", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}
void link_loop(const fs::path& f) {
    fs::create_symlink("other.png", f / "link.png");
    fs::create_symlink("link.png", f / "other.png");
}
void link_to_folder(const fs::path& f) {
    fs::create_directories(f / "elsewhere/real.png");
    fs::create_symlink("elsewhere/real.png", f / "link.png");
}
void link_to_fifo(const fs::path& f) {
    fs::create_directories(f / "elsewhere");
    ASSERT_EQ(mkfifo((f / "elsewhere/real.png").c_str(), 0644), 0);
    fs::create_symlink("elsewhere/real.png", f / "link.png");
}

// Every name under the folder, with what it is (a link's target, a file's bytes).
std::set<std::string> state_of(const fs::path& folder) {
    std::set<std::string> state;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path& p = entry.path();
        std::string what = p.lexically_relative(folder).string();
        if (fs::is_symlink(fs::symlink_status(p))) what += " -> " + fs::read_symlink(p).string();
        else if (fs::is_regular_file(fs::symlink_status(p))) what += " = " + std::to_string(std::hash<std::string>()(read_bytes(p)));
        state.insert(what);
    }
    return state;
}

class SavingThroughLinks : public SavingOver, public testing::WithParamInterface<LinkCase> {};

TEST_P(SavingThroughLinks, TheLinkStaysAndOnlyWhatItLeadsToIsReplaced) {
    const LinkCase& c = GetParam();
    c.make(folder);
    auto before = state_of(folder);
    const fs::path link = folder / "link.png";
    const std::string link_target = fs::read_symlink(link).string();

    EXPECT_EQ(save(link), c.saved);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(fs::read_symlink(link).string(), link_target);
    if (!c.saved) {
        EXPECT_EQ(state_of(folder), before);
        return;
    }
    EXPECT_EQ(picture_size(folder / c.receiver), std::make_pair(NOISE_SIDE, NOISE_SIDE));
    // Nothing but the receiver changed or came beside it.
    auto after = state_of(folder);
    const auto receiver = [&](const std::string& s) { return s.rfind(std::string(c.receiver) + " = ", 0) == 0; };
    std::erase_if(before, receiver);
    std::erase_if(after, receiver);
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavingThroughLinks,
    testing::Values(LinkCase{"to_a_file", link_to_file, true, "elsewhere/real.png"},
                    LinkCase{"through_a_chain", chain_of_links, true, "elsewhere/real.png"},
                    LinkCase{"to_a_missing_file", link_to_missing_file, true, "elsewhere/real.png"},
                    LinkCase{"to_a_read_only_file", link_to_read_only_file, false, ""},
                    LinkCase{"in_a_loop", link_loop, false, ""},
                    LinkCase{"to_a_folder", link_to_folder, false, ""},
                    LinkCase{"to_a_fifo", link_to_fifo, false, ""}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// Memory runs out for the copy of the surface that the imaging library is given: false, not an
// exception out of the library, and the old file as it was. In a child whose address space cannot
// grow by the copy.
TEST_F(SavingOver, NoMemoryForTheSaveIsAFailedSave) {
    if (!ADDRESS_SPACE_CAN_BE_LIMITED)
        GTEST_SKIP() << "the sanitizer's shadow memory does not fit any limit of the address space";
    const fs::path file = folder / "old.bmp";
    write_bytes(file, old_picture());
    IMAGE large(4096, 4096);  // 64 MiB of pixels
    ASSERT_TRUE(large.buffer);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{status_bytes("VmSize") + (std::size_t{16} << 20), RLIM_INFINITY};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(100);
        // An exception must not reach the test framework's handler in the child, which would go
        // on to run the other tests here.
        try {
            _exit(save_image(&large, w(file.u16string())) ? 1 : 0);
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: saved regardless, 2: an exception left save_image";
    EXPECT_TRUE(read_bytes(file) == old_picture());
    EXPECT_EQ(names_in(folder), std::set<std::string>{"old.bmp"});
}

// A private picture stays private: the file that replaces it takes its permissions.
TEST_F(SavingOver, TheReplacementKeepsThePermissions) {
    const fs::path file = folder / "private.png";
    write_bytes(file, old_picture());
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(save(file));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(picture_size(file), std::make_pair(NOISE_SIDE, NOISE_SIDE));
}
#endif

// Writes past 64 KiB fail for as long as this lives, as they do on a full disk. Natively the test
// sets the limit itself; a Windows program cannot, so there the runner does
// (PELLUX_FILE_SIZE_LIMIT, in KiB, through tools/wine-run.sh) and this only reads it.
class FileSizeLimit {
public:
    static constexpr std::size_t KIB = 64;
#ifdef _WIN32
    static constexpr bool LIFTED_AT_END = false;  // the runner's limit holds for the process
#else
    static constexpr bool LIFTED_AT_END = true;
#endif

    FileSizeLimit() {
#ifdef _WIN32
        const char* given = std::getenv("PELLUX_FILE_SIZE_LIMIT");
        in_force_ = given && std::strtoul(given, nullptr, 10) == KIB;
#else
        // Ignored, a write past the limit fails with EFBIG instead of ending the process.
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        in_force_ = getrlimit(RLIMIT_FSIZE, &previous_) == 0 && previous_.rlim_max >= KIB << 10;
        if (in_force_) {
            const rlimit limit{KIB << 10, previous_.rlim_max};
            in_force_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        }
#endif
    }
    ~FileSizeLimit() {
#ifndef _WIN32
        if (in_force_) setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previous_handler_);
#endif
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool in_force() const { return in_force_; }

private:
    bool in_force_ = false;
#ifndef _WIN32
    rlimit previous_{};
    void (*previous_handler_)(int) = SIG_DFL;
#endif
};

using SavingOnAFullDisk = SavingOver;

// The writes fail part-way through the picture: false, the old file as it was, nothing beside
// it; a name that had no file gets none. Once there is room again (natively), the same save
// succeeds.
TEST_F(SavingOnAFullDisk, AWriteThatFailsPartWayLeavesTheOldFile) {
    {
        FileSizeLimit limit;
        if (!limit.in_force()) {
            GTEST_SKIP() << "a Windows program cannot limit its file sizes: imageio_file_size_limit_test runs this "
                            "with the limit set by the runner";
        }
        for (const char* format : FORMATS) {
            const fs::path file = folder / (std::string("old.") + format);
            write_bytes(file, old_picture());
            EXPECT_FALSE(save(file)) << format;
            EXPECT_TRUE(read_bytes(file) == old_picture()) << format;
            EXPECT_EQ(picture_size(file), std::make_pair(fixtures::width, fixtures::height)) << format;
            const fs::path fresh = folder / (std::string("fresh.") + format);
            EXPECT_FALSE(save(fresh)) << format;
            EXPECT_FALSE(fs::exists(fresh)) << format;
        }
        EXPECT_EQ(names_in(folder), (std::set<std::string>{"old.bmp", "old.jpg", "old.png", "old.tif"}));
    }
    if (!FileSizeLimit::LIFTED_AT_END) return;
    for (const char* format : FORMATS) {
        const fs::path file = folder / (std::string("old.") + format);
        ASSERT_TRUE(save(file)) << format;
        EXPECT_GT(fs::file_size(file), FileSizeLimit::KIB << 10) << format;
        EXPECT_EQ(picture_size(file), std::make_pair(NOISE_SIDE, NOISE_SIDE)) << format;
    }
}

} // namespace
