// Files through CreateFileW and friends.
#include "kernel_test_support.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace kernel_test;

namespace {

// Each test gets its own fixture, so folder is a fresh TempFolder; create opens a name inside it
// with read sharing, no security attributes and no template.
class Files : public testing::Test {
protected:
    HANDLE create(const std::string& name, DWORD access, DWORD disposition, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
        return CreateFileW(W(folder.wide(name)), access, FILE_SHARE_READ, nullptr, disposition, flags, nullptr);
    }
    TempFolder folder;
};

TEST_F(Files, WrittenBytesReadBack) {
    HANDLE file = create("data.bin", GENERIC_WRITE, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The literal holds an embedded NUL as well as its terminator, so sizeof is 6; reading it back
    // byte for byte shows that no newline or NUL handling happens on the way.
    const char bytes[] = "a\nb\0c";
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, bytes, sizeof bytes, &written, nullptr));
    EXPECT_EQ(written, sizeof bytes);
    EXPECT_TRUE(CloseHandle(file));

    file = create("data.bin", GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Primed with 99 so the check proves that GetFileSize writes the high half.
    DWORD high = 99;
    EXPECT_EQ(GetFileSize(file, &high), sizeof bytes);
    EXPECT_EQ(high, 0u);
    char back[16] = {};
    DWORD read = 0;
    // back has room for 16 bytes, so the read stops short at the file's 6.
    EXPECT_TRUE(ReadFile(file, back, sizeof back, &read, nullptr));
    EXPECT_EQ(read, sizeof bytes);
    EXPECT_EQ(std::string(back, read), std::string(bytes, sizeof bytes));
    // At the end a read succeeds with nothing.
    EXPECT_TRUE(ReadFile(file, back, sizeof back, &read, nullptr));
    EXPECT_EQ(read, 0u);
    CloseHandle(file);
}

// name becomes the test's suffix; error is the last-error code expected when opening file with the
// given access and disposition fails.
struct OpenError {
    const char* name;
    const char* file;
    DWORD access;
    DWORD disposition;
    DWORD error;
};

class FileOpenErrors : public Files, public testing::WithParamInterface<OpenError> {};

TEST_P(FileOpenErrors, FailWithThePlatformsCode) {
    const OpenError& c = GetParam();
    // Each case finds existing.txt and an empty folder in place, and existing.txt must still read
    // content afterwards, so a refused CREATE_NEW cannot have truncated it.
    write_bytes(folder.path("existing.txt"), "content");
    std::filesystem::create_directories(folder.path("folder"));
    // Cleared first so that a code left over from the set-up cannot pass for the expected one.
    SetLastError(0);
    EXPECT_EQ(create(c.file, c.access, c.disposition), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(read_bytes(folder.path("existing.txt")), "content");
}

// 9 lies outside the five defined dispositions, so that case expects ERROR_INVALID_PARAMETER.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileOpenErrors,
    testing::Values(OpenError{"missing_file", "missing.txt", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
                    OpenError{"missing_folder", "nowhere/file.txt", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
                    OpenError{"create_in_missing_folder", "nowhere/file.txt", GENERIC_WRITE, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
                    OpenError{"folder_for_reading", "folder", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
                    OpenError{"folder_for_writing", "folder", GENERIC_WRITE, OPEN_EXISTING, ERROR_ACCESS_DENIED},
                    OpenError{"new_but_existing", "existing.txt", GENERIC_WRITE, CREATE_NEW, ERROR_FILE_EXISTS},
                    OpenError{"truncate_missing", "missing.txt", GENERIC_WRITE, TRUNCATE_EXISTING, ERROR_FILE_NOT_FOUND},
                    OpenError{"bad_disposition", "existing.txt", GENERIC_READ, 9, ERROR_INVALID_PARAMETER}),
    [](const testing::TestParamInfo<OpenError>& info) { return std::string(info.param.name); });

TEST_F(Files, CreateAlwaysReplacesAndReportsTheExistingFile) {
    write_bytes(folder.path("f.txt"), "old content");
    HANDLE file = create("f.txt", GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // A successful CREATE_ALWAYS over an existing file still sets ERROR_ALREADY_EXISTS, and the
    // old 11 bytes are gone.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(GetFileSize(file, nullptr), 0u);
    CloseHandle(file);

    file = create("fresh.txt", GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // No SetLastError precedes this call, so the 0 expected here must come from CreateFileW itself
    // when it makes a fresh file.
    EXPECT_EQ(GetLastError(), 0u);
    CloseHandle(file);
}

TEST_F(Files, OpenAlwaysKeepsTheContent) {
    write_bytes(folder.path("f.txt"), "kept");
    HANDLE file = create("f.txt", GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // 4 is the length of kept, which opening leaves untouched.
    EXPECT_EQ(GetFileSize(file, nullptr), 4u);
    CloseHandle(file);
    file = create("new.txt", GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), 0u);
    CloseHandle(file);
}

TEST_F(Files, TruncateExistingEmptiesTheFile) {
    write_bytes(folder.path("f.txt"), "old");
    HANDLE file = create("f.txt", GENERIC_WRITE, TRUNCATE_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize(file, nullptr), 0u);
    CloseHandle(file);
}

TEST_F(Files, ReadOnlyFileRefusesWritingAndDeletion) {
    // read_only_is_enforced probes the folder; where it reports false, the checks below cannot
    // hold, so the test is skipped.
    if (!read_only_is_enforced(folder)) GTEST_SKIP() << "read-only files are writable here";
    HANDLE file = create("ro.txt", GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_READONLY);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    // The handle that made the file may still write it.
    EXPECT_TRUE(WriteFile(file, "abc", 3, &written, nullptr));
    CloseHandle(file);
    EXPECT_NE(GetFileAttributesW(W(folder.wide("ro.txt"))) & FILE_ATTRIBUTE_READONLY, 0u);

    // Opening for write, replacing and deleting all fail with ERROR_ACCESS_DENIED, and the bytes
    // written earlier survive.
    EXPECT_EQ(create("ro.txt", GENERIC_WRITE, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(create("ro.txt", GENERIC_WRITE, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(DeleteFileW(W(folder.wide("ro.txt"))));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(read_bytes(folder.path("ro.txt")), "abc");

    HANDLE reader = create("ro.txt", GENERIC_READ, OPEN_EXISTING);
    EXPECT_NE(reader, INVALID_HANDLE_VALUE);
    CloseHandle(reader);
    // The attribute has to be cleared before the final deletion can succeed.
    EXPECT_TRUE(SetFileAttributesW(W(folder.wide("ro.txt")), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFileW(W(folder.wide("ro.txt"))));
}

TEST_F(Files, HandleWithoutTheRightAccessIsRefused) {
    write_bytes(folder.path("f.txt"), "abc");
    HANDLE reader = create("f.txt", GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    // The counts are primed non-zero so the checks show that a refused call reports zero bytes.
    DWORD written = 5;
    EXPECT_FALSE(WriteFile(reader, "x", 1, &written, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(written, 0u);
    CloseHandle(reader);

    HANDLE writer = create("f.txt", GENERIC_WRITE, OPEN_EXISTING);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    char byte;
    DWORD read = 5;
    EXPECT_FALSE(ReadFile(writer, &byte, 1, &read, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(read, 0u);
    CloseHandle(writer);
}

TEST_F(Files, FilePointerMovesReadsAndWrites) {
    write_bytes(folder.path("f.txt"), "0123456789");
    HANDLE file = create("f.txt", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Traced on 0123456789: after reading 45 the pointer stands at 6; FILE_END -1 puts it at 9,
    // and XY overwrites the 9 and extends the file to 11 bytes.
    EXPECT_EQ(SetFilePointer(file, 4, nullptr, FILE_BEGIN), 4u);
    char bytes[3] = {};
    DWORD count = 0;
    ASSERT_TRUE(ReadFile(file, bytes, 2, &count, nullptr));
    EXPECT_EQ(std::string(bytes, count), "45");
    EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_END), 9u);
    ASSERT_TRUE(WriteFile(file, "XY", 2, &count, nullptr));
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 11u);
    // 11 - 20 would land before the start, so the seek fails with ERROR_NEGATIVE_SEEK and leaves
    // the file as written.
    EXPECT_EQ(SetFilePointer(file, -20, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    CloseHandle(file);
    EXPECT_EQ(read_bytes(folder.path("f.txt")), "012345678XY");
}

TEST_F(Files, DeleteFileRemovesFilesButNotFolders) {
    write_bytes(folder.path("gone.txt"), "x");
    std::filesystem::create_directories(folder.path("folder"));
    EXPECT_TRUE(DeleteFileW(W(folder.wide("gone.txt"))));
    EXPECT_FALSE(std::filesystem::exists(folder.path("gone.txt")));
    EXPECT_FALSE(DeleteFileW(W(folder.wide("gone.txt"))));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // A folder is refused with ERROR_ACCESS_DENIED and stays in place.
    EXPECT_FALSE(DeleteFileW(W(folder.wide("folder"))));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(std::filesystem::exists(folder.path("folder")));
}

TEST_F(Files, DeleteOnCloseRemovesTheFileWithItsLastHandle) {
    HANDLE file = create("temp.txt", GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The file is visible while its handle is open and gone once that only handle closes.
    EXPECT_TRUE(std::filesystem::exists(folder.path("temp.txt")));
    CloseHandle(file);
    EXPECT_FALSE(std::filesystem::exists(folder.path("temp.txt")));
}

// What a handle leads to: a file on disk, a character device (the null device), or -- on Linux,
// where a FIFO can be named -- a pipe, whose opening must not wait for a writer.
TEST_F(Files, FileTypeTellsFilesDevicesAndPipes) {
    write_bytes(folder.path("plain.txt"), "x");
    HANDLE plain = create("plain.txt", GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(plain, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileType(plain), static_cast<DWORD>(FILE_TYPE_DISK));
    CloseHandle(plain);

    // NUL is opened by its device name, not inside the temporary folder.
    HANDLE null_device = CreateFileW(W(u"NUL"), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(null_device, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileType(null_device), static_cast<DWORD>(FILE_TYPE_CHAR));
    CloseHandle(null_device);

    // A null handle yields FILE_TYPE_UNKNOWN.
    EXPECT_EQ(GetFileType(nullptr), static_cast<DWORD>(FILE_TYPE_UNKNOWN));
}

TEST_F(Files, FifoIsAPipeThatOpensWithoutWaitingForAWriter) {
#ifdef _WIN32
    GTEST_SKIP() << "a FIFO cannot be named on Windows";
#else
    // On POSIX a read-only open of a FIFO normally blocks until a writer appears, so CreateFileW
    // must open it without waiting, or this test hangs.
    ASSERT_EQ(mkfifo(folder.path("fifo").c_str(), 0644), 0);
    HANDLE fifo = create("fifo", GENERIC_READ, OPEN_EXISTING);  // no writer: returns at once
    ASSERT_NE(fifo, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileType(fifo), static_cast<DWORD>(FILE_TYPE_PIPE));
    DWORD got = 1;
    char byte = 0;
    EXPECT_TRUE(ReadFile(fifo, &byte, 1, &got, nullptr));  // no writer: the end at once
    EXPECT_EQ(got, 0u);
    CloseHandle(fifo);
#endif
}

// One rename of moved.txt, which holds new, to the name in to with flags; read_only_taken makes
// taken.txt read-only first.
struct MoveCase {
    const char* name;
    const char* to;      // "taken.txt" holds "old", "folder" is a folder
    DWORD flags;
    DWORD error;         // 0: the move succeeds
    bool read_only_taken = false;
};

class FileMoves : public Files, public testing::WithParamInterface<MoveCase> {};

// A rename replaces an existing file only when asked to, and never a folder or a read-only file;
// what is refused leaves both names as they were.
TEST_P(FileMoves, RenameOrRefuseWithThePlatformsCode) {
    const MoveCase& c = GetParam();
    // Cases that need a read-only target are skipped where the folder does not enforce read-only
    // files.
    if (c.read_only_taken && !read_only_is_enforced(folder)) GTEST_SKIP() << "read-only files are writable here";
    write_bytes(folder.path("moved.txt"), "new");
    write_bytes(folder.path("taken.txt"), "old");
    std::filesystem::create_directories(folder.path("folder"));
    if (c.read_only_taken) make_read_only(folder.path("taken.txt"));
    // A non-zero marker, so a failure that leaves the last error unset cannot match an expected
    // code.
    SetLastError(0xDEAD);
    const BOOL moved = MoveFileExW(W(folder.wide("moved.txt")), W(folder.wide(c.to)), c.flags);
    // Read at once, before the checks make further calls.
    const DWORD error = GetLastError();
    if (c.error == 0) {
        EXPECT_TRUE(moved);
        EXPECT_FALSE(std::filesystem::exists(folder.path("moved.txt")));
        EXPECT_EQ(read_bytes(folder.path(c.to)), "new");
        return;
    }
    EXPECT_FALSE(moved);
    EXPECT_EQ(error, c.error);
    // On refusal the source, the target file and the folder all keep their state.
    EXPECT_EQ(read_bytes(folder.path("moved.txt")), "new");
    EXPECT_EQ(read_bytes(folder.path("taken.txt")), "old");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path("folder")));
}

// Only a fresh name and the replacing cases succeed; without MOVEFILE_REPLACE_EXISTING a taken
// name gives ERROR_ALREADY_EXISTS, and the flag does not extend to folders or read-only files.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileMoves,
    testing::Values(MoveCase{"to_a_new_name", "fresh.txt", 0, 0},
                    MoveCase{"replacing", "taken.txt", MOVEFILE_REPLACE_EXISTING, 0},
                    MoveCase{"replacing_on_the_disk", "taken.txt", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH, 0},
                    MoveCase{"onto_a_taken_name", "taken.txt", 0, ERROR_ALREADY_EXISTS},
                    MoveCase{"onto_a_folder", "folder", MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
                    MoveCase{"onto_a_read_only_file", "taken.txt", MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED, true},
                    MoveCase{"into_a_missing_folder", "nowhere/fresh.txt", 0, ERROR_PATH_NOT_FOUND}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(Files, MovingAMissingFileFails) {
    SetLastError(0);
    // Even with replacement allowed, a missing source fails with ERROR_FILE_NOT_FOUND and creates
    // no target.
    EXPECT_FALSE(MoveFileExW(W(folder.wide("missing.txt")), W(folder.wide("fresh.txt")), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(std::filesystem::exists(folder.path("fresh.txt")));
}

TEST_F(Files, NonAsciiNamesRoundTrip) {
    // Accented Latin, CJK and an emoji outside the Basic Multilingual Plane, which needs a
    // surrogate pair in UTF-16.
    const std::u16string name = folder.path("").u16string() + u"\u00e9t\u00e9-\u6f22\u5b57-\U0001F600.txt";
    // Share mode is 0 here, unlike the fixture's create; the handle is closed before the file is
    // reopened.
    HANDLE file = CreateFileW(W(name), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    file = CreateFileW(W(name), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    // std::filesystem converts the UTF-16 name on its own, so finding the file confirms that the
    // name was stored as given.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(name)));
}

} // namespace
