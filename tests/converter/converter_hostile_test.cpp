// The converter against what a hostile user or a full machine gives it (Linux): a planted
// temporary name, out.cpp as a link, special files as img.jpg, the process ended by a signal
// while it writes, and an address space too small for the picture.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "file_bytes.h"
#include "process_memory.h"
#include "process_runner.h"

namespace fs = std::filesystem;

namespace {

// A 24-bit BMP of width by height pixels, all of colour (r, g, b).
std::string solid_bmp(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const int stride = (width * 3 + 3) & ~3;
    const std::uint32_t image_size = static_cast<std::uint32_t>(stride) * static_cast<std::uint32_t>(height);
    std::string bytes;
    auto put16 = [&](std::uint16_t v) { bytes += char(v & 0xFF); bytes += char(v >> 8); };
    auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) bytes += char((v >> (8 * i)) & 0xFF); };
    bytes += "BM";
    put32(54 + image_size);
    put32(0);
    put32(54);
    put32(40);
    put32(static_cast<std::uint32_t>(width));
    put32(static_cast<std::uint32_t>(height));
    put16(1);
    put16(24);
    for (int i = 0; i < 6; ++i) put32(0);
    std::string row;
    for (int x = 0; x < width; ++x) row += {char(b), char(g), char(r)};
    row.resize(static_cast<std::size_t>(stride), '\0');
    for (int y = 0; y < height; ++y) bytes += row;
    return bytes;
}

bool any_box_says(const ProcessResult& result, const std::string& words) {
    for (const auto& text : result.message_boxes)
        if (text.find(words) != std::string::npos) return true;
    return false;
}

bool has_temporary_file(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".part") return true;
    return false;
}

// The converter started in folder, its message boxes (standard error without a display) going to
// a file beside the folder; optionally with its address space limited to the given bytes.
pid_t start_converter(const fs::path& folder, rlim_t address_space = 0) {
    const std::string errors = folder.string() + ".stderr";
    const pid_t child = fork();
    if (child != 0) return child;
    if (chdir(folder.c_str()) != 0) _exit(127);
    const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) dup2(fd, 2);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    if (address_space != 0) {
        const rlimit limit{address_space, address_space};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
    }
    execl(CONVERTER_PATH, CONVERTER_PATH, static_cast<char*>(nullptr));
    _exit(127);
}

// The wait status of the child, or nothing when it did not end within the time.
std::optional<int> wait_for(pid_t child, std::chrono::seconds limit = std::chrono::seconds(120)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return status;
}

class ConverterHostile : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::absolute(fs::temp_directory_path() / (std::string("pellux_hostile_") + info->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        fs::remove(folder.string() + ".stderr", ignored);
    }
    ProcessResult run() { return run_process(CONVERTER_PATH, folder.string(), 30000); }
    std::string boxes() { return read_bytes(folder.string() + ".stderr"); }
    fs::path folder;
};

const std::string TWO_BY_ONE = "int nImgInfo[2][1] = {\r\n{ 255},\r\n{ 255},\r};\r\n\r\n"
                               "for (int x = 0; x < 2; x++)\r\n{\r\n\tfor (int y = 0; y < 1; y++)\r\n\t{\r\n"
                               "\t\tputpixel(x, y, nImgInfo[x][y]);\r\n\t}\r\n}\r\n";

// A temporary name planted as a link to another file: that file is never written through.
TEST_F(ConverterHostile, PlantedTemporaryLinkIsNotFollowed) {
    write_bytes(folder / "img.jpg", solid_bmp(2, 1, 255, 0, 0));
    write_bytes(folder / "victim.txt", "victim");
    fs::create_symlink("victim.txt", folder / "out.cpp.part");
    const auto result = run();
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_TRUE(any_box_says(result, "done!"));
    EXPECT_EQ(read_bytes(folder / "victim.txt"), "victim");
    EXPECT_FALSE(fs::is_symlink(folder / "out.cpp"));
    EXPECT_EQ(read_bytes(folder / "out.cpp"), TWO_BY_ONE);
    EXPECT_TRUE(fs::is_symlink(folder / "out.cpp.part"));
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"img.jpg", "out.cpp", "out.cpp.part", "victim.txt"}));
}

// out.cpp as a link: the link stays and its target takes the text; a read-only target and a
// folder where no temporary file can be made are reported, with nothing written.
TEST_F(ConverterHostile, OutputThroughALink) {
    write_bytes(folder / "img.jpg", solid_bmp(2, 1, 255, 0, 0));
    fs::create_directories(folder / "sources");
    const fs::path real = folder / "sources" / "real.cpp";
    write_bytes(real, "earlier");
    fs::create_symlink(fs::path("sources") / "real.cpp", folder / "out.cpp");

    auto result = run();
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_TRUE(fs::is_symlink(folder / "out.cpp"));
    EXPECT_EQ(read_bytes(real), TWO_BY_ONE);
    EXPECT_EQ(names_in(folder / "sources"), std::set<std::string>{"real.cpp"});

    write_bytes(real, "read-only");
    fs::permissions(real, fs::perms::owner_read);
    result = run();
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_TRUE(any_box_says(result, "read-only"));
    EXPECT_EQ(read_bytes(real), "read-only");
    EXPECT_TRUE(fs::is_symlink(folder / "out.cpp"));

    // No longer name fits beside a 251-character one.
    const std::string longest(251, 'r');
    write_bytes(folder / "sources" / longest, "earlier");
    fs::remove(folder / "out.cpp");
    fs::create_symlink(fs::path("sources") / longest, folder / "out.cpp");
    result = run();
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_TRUE(any_box_says(result, "no temporary file could be made"));
    EXPECT_FALSE(any_box_says(result, "done!"));
    EXPECT_EQ(read_bytes(folder / "sources" / longest), "earlier");
    EXPECT_TRUE(fs::is_symlink(folder / "out.cpp"));
    EXPECT_EQ(names_in(folder / "sources"), (std::set<std::string>{"real.cpp", longest}));
}

// img.jpg must be a regular file: a FIFO (with or without a writer), a device and a socket are
// refused at once, without blocking.
TEST_F(ConverterHostile, SpecialFilesAsThePictureAreRefused) {
    const std::string picture = solid_bmp(2, 1, 255, 0, 0);
    const struct {
        const char* what;
        int kind;  // 0 FIFO without writer, 1 FIFO with a picture in it, 2 device, 3 socket
    } cases[] = {{"fifo without writer", 0}, {"fifo carrying a picture", 1}, {"device", 2}, {"socket", 3}};
    for (const auto& c : cases) {
        const fs::path image = folder / "img.jpg";
        std::error_code ignored;
        fs::remove(image, ignored);
        write_bytes(folder / "out.cpp", "earlier");
        int held = -1;  // the test's own end of the FIFO or the socket
        if (c.kind == 0 || c.kind == 1) {
            ASSERT_EQ(mkfifo(image.c_str(), 0644), 0) << c.what;
            if (c.kind == 1) {
                // Open for both directions, which never blocks: the FIFO has a writer then.
                held = open(image.c_str(), O_RDWR | O_NONBLOCK);
                ASSERT_GE(held, 0);
                ASSERT_EQ(write(held, picture.data(), picture.size()), static_cast<ssize_t>(picture.size()));
            }
        } else if (c.kind == 2) {
            fs::create_symlink("/dev/zero", image);
        } else {
            held = socket(AF_UNIX, SOCK_STREAM, 0);
            ASSERT_GE(held, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            ASSERT_LT(image.string().size(), sizeof address.sun_path);
            std::strcpy(address.sun_path, image.c_str());
            ASSERT_EQ(bind(held, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            ASSERT_EQ(listen(held, 1), 0);
        }
        const auto result = run();
        if (held >= 0) close(held);
        EXPECT_EQ(result.exit_status, 1) << c.what;
        EXPECT_TRUE(any_box_says(result, "No picture could be read")) << c.what;
        EXPECT_EQ(read_bytes(folder / "out.cpp"), "earlier") << c.what;
    }
}

// Ended by a signal while it writes: the temporary file goes with the process, out.cpp stays as
// it was. The process is stopped once its temporary file shows, so that the signal surely meets
// it while it writes.
TEST_F(ConverterHostile, SignalWhileWritingLeavesNoTemporaryFile) {
    write_bytes(folder / "img.jpg", solid_bmp(1000, 800, 12, 34, 56));
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        write_bytes(folder / "out.cpp", "earlier");
        bool met_while_writing = false;
        for (int attempt = 0; attempt < 3 && !met_while_writing; ++attempt) {
            const pid_t child = start_converter(folder);
            ASSERT_GT(child, 0);
            int status = 0;
            bool ended_first = false;
            // Waits for the temporary file, or for the end of the process.
            while (!has_temporary_file(folder)) {
                if (waitpid(child, &status, WNOHANG) != 0) {
                    ended_first = true;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            if (ended_first) {
                write_bytes(folder / "out.cpp", "earlier");
                continue;
            }
            kill(child, SIGSTOP);
            met_while_writing = has_temporary_file(folder);
            if (met_while_writing) {
                kill(child, signal_number);
                kill(child, SIGCONT);
            }
            const auto ended = wait_for(child);
            ASSERT_TRUE(ended.has_value());
            if (!met_while_writing) {
                write_bytes(folder / "out.cpp", "earlier");
                continue;
            }
            ASSERT_TRUE(WIFSIGNALED(*ended)) << signal_number;
            EXPECT_EQ(WTERMSIG(*ended), signal_number);
        }
        ASSERT_TRUE(met_while_writing) << "the conversion never showed its temporary file while running";
        EXPECT_EQ(read_bytes(folder / "out.cpp"), "earlier") << signal_number;
        EXPECT_EQ(names_in(folder), (std::set<std::string>{"img.jpg", "out.cpp"})) << signal_number;
    }
}

// Every address-space limit from too small to load anything up to enough for the whole run: each
// run either converts the picture or says what failed with status 1, out.cpp as it was; none
// ends otherwise or succeeds falsely.
TEST_F(ConverterHostile, LimitedAddressSpaceNeverSucceedsFalsely) {
    if (!ADDRESS_SPACE_CAN_BE_LIMITED) GTEST_SKIP() << "the sanitizers reserve far more address space than any limit here";
    constexpr int width = 1000, height = 1000;
    constexpr rlim_t copy = rlim_t{width} * height * 4;  // one surface of the picture
    constexpr rlim_t coarse = rlim_t{32} << 20;
    write_bytes(folder / "img.jpg", solid_bmp(width, height, 0, 0, 255));

    // What the converter reserves without the picture's copies, within a coarse step: the
    // smallest such limit under which it converts a 1 by 1 picture.
    const fs::path small = folder.string() + "_small";
    fs::create_directories(small);
    write_bytes(small / "img.jpg", solid_bmp(1, 1, 0, 0, 255));
    rlim_t base = 0;
    for (rlim_t limit = coarse; limit < (rlim_t{8} << 30) && base == 0; limit += coarse) {
        const auto status = wait_for(start_converter(small, limit));
        ASSERT_TRUE(status.has_value());
        if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0) base = limit;
    }
    fs::remove_all(small);
    std::error_code ignored;
    fs::remove(small.string() + ".stderr", ignored);
    ASSERT_NE(base, 0u) << "the converter never succeeded on a 1 by 1 picture";

    // Half-copy steps from below that up to the first success: the picture's file, its decoding,
    // its image, the window's backing store and the window's surface each meet the limit in turn.
    unsigned clean_failures = 0;
    bool converted = false;
    for (rlim_t limit = base - coarse; limit <= base + 6 * copy && !converted; limit += copy / 2) {
        write_bytes(folder / "out.cpp", "earlier");
        const auto status = wait_for(start_converter(folder, limit));
        ASSERT_TRUE(status.has_value()) << limit;
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << " under " << limit;
        const int code = WEXITSTATUS(*status);
        const std::string told = boxes();
        if (code == 0) {
            converted = true;
            EXPECT_NE(told.find("done!"), std::string::npos) << limit;
            const std::string out = read_bytes(folder / "out.cpp");
            EXPECT_EQ(out.find("-1"), std::string::npos) << "pixels that could not be read, under " << limit;
            EXPECT_EQ(out.rfind("int nImgInfo[1000][1000] = {\r\n{ 16711680, 16711680,", 0), 0u) << limit;
        } else {
            ++clean_failures;
            EXPECT_EQ(code, 1) << limit;
            // Whatever failed, the box says so and that out.cpp was left alone.
            EXPECT_NE(told.find("out.cpp was"), std::string::npos) << "under " << limit << ": " << told;
            EXPECT_EQ(read_bytes(folder / "out.cpp"), "earlier") << limit;
        }
        EXPECT_FALSE(has_temporary_file(folder)) << limit;
    }
    EXPECT_GT(clean_failures, 0u);
    EXPECT_TRUE(converted);
}

} // namespace
