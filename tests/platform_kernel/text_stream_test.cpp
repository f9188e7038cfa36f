// Runtime streams in text and binary mode: what is stored, what is read back, and positions
// counted in stored bytes.
#include "kernel_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

using namespace kernel_test;

namespace {

// Gives each test its own TempFolder, so files with the same name in different tests never meet,
// and opens and reads files by their name inside that folder.
class TextStream : public testing::Test {
protected:
    // Opens through fopen_s with the narrow form of the folder path. A nonzero result is recorded
    // as a non-fatal failure with the name and mode, and the stream stays null. Callers must check
    // for null before using the stream.
    FILE* open(const std::string& name, const char* mode) {
        FILE* stream = nullptr;
        EXPECT_EQ(fopen_s(&stream, folder.narrow(name).c_str(), mode), 0) << name << " " << mode;
        return stream;
    }
    // Reads the file's bytes as they are on disk, apart from any stream. This is how the tests see
    // what text mode actually stored.
    std::string stored(const std::string& name) const { return read_bytes(folder.path(name)); }

    TempFolder folder;
};

// The converter's pieces, written exactly as it writes them.
void write_source(FILE* stream, int width, int height, const std::vector<int>& columns_of_values) {
    // The longest text formatted here is the loop text. It has 101 characters before text mode
    // adds a CR to each of its 7 LFs, so it fits in 128 bytes with its terminator.
    char line[128] = {};
    sprintf_s(line, 128, "int nImgInfo[%d][%d] = {\n", width, height);
    fputs(line, stream);
    for (int x = 0; x < width; x++) {
        fputs("{", stream);
        for (int y = 0; y < height; y++) {
            // Values are laid out column by column. In the 2x2 case, x=1, y=0 reads index 2, which
            // is 16711680.
            sprintf_s(line, 128, " %d,", columns_of_values[static_cast<size_t>(x * height + y)]);
            fputs(line, stream);
        }
        // Steps back over the trailing comma so that "}," overwrites it. With height 0 there is no
        // comma, and the brace before it is overwritten instead.
        fseek(stream, -1, SEEK_CUR);
        fputs("},\n", stream);
    }
    // The last "},\n" is stored as four bytes, so stepping back one lands between CR and LF.
    // "};\n" then overwrites the LF, leaving "},\r};\r\n", as the expected texts show.
    fseek(stream, -1, SEEK_CUR);
    fputs("};\n", stream);
    fputs("\n", stream);
    sprintf_s(line, 128, "for (int x = 0; x < %d; x++)\n{\n\tfor (int y = 0; y < %d; y++)\n\t{\n\t\tputpixel(x, y, nImgInfo[x][y]);\n\t}\n}\n",
              width, height);
    fputs(line, stream);
}

// The loop text as text mode stores it for width and height 2, with a CR before each LF.
const char* const loops_2x2 = "for (int x = 0; x < 2; x++)\r\n{\r\n\tfor (int y = 0; y < 2; y++)\r\n\t{\r\n"
                              "\t\tputpixel(x, y, nImgInfo[x][y]);\r\n\t}\r\n}\r\n";

// One parameter set: the suffix of the test name, the picture size, the values column by column,
// and the exact bytes expected in the file.
struct SourceCase {
    const char* name;
    int width;
    int height;
    std::vector<int> values;
    std::string expected;
};

class ConverterOutput : public TextStream, public testing::WithParamInterface<SourceCase> {};

// "wt+" opens for update in text mode, which is needed for the step-backs in write_source. The
// file is read only after fclose, so nothing is still buffered.
TEST_P(ConverterOutput, IsStoredByteForByte) {
    const SourceCase& c = GetParam();
    FILE* stream = open("out.cpp", "wt+");
    ASSERT_NE(stream, nullptr);
    write_source(stream, c.width, c.height, c.values);
    ASSERT_EQ(fclose(stream), 0);
    EXPECT_EQ(stored("out.cpp"), c.expected);
    // Also compares sizes, so a mismatch in length is reported as a number rather than as a long
    // dump of bytes.
    EXPECT_EQ(stored("out.cpp").size(), c.expected.size());
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ConverterOutput,
    testing::Values(
        SourceCase{"two_by_two", 2, 2, {255, 65280, 16711680, 16777215},
                   std::string("int nImgInfo[2][2] = {\r\n{ 255, 65280},\r\n{ 16711680, 16777215},\r};\r\n\r\n") + loops_2x2},
        SourceCase{"one_red_pixel", 1, 1, {255},
                   "int nImgInfo[1][1] = {\r\n{ 255},\r};\r\n\r\nfor (int x = 0; x < 1; x++)\r\n{\r\n\tfor (int y = 0; y < 1; y++)\r\n"
                   "\t{\r\n\t\tputpixel(x, y, nImgInfo[x][y]);\r\n\t}\r\n}\r\n"},
        SourceCase{"no_picture", 0, 0, {},
                   "int nImgInfo[0][0] = {\r};\r\n\r\nfor (int x = 0; x < 0; x++)\r\n{\r\n\tfor (int y = 0; y < 0; y++)\r\n"
                   "\t{\r\n\t\tputpixel(x, y, nImgInfo[x][y]);\r\n\t}\r\n}\r\n"}),
    [](const testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.name); });

TEST(ConverterOutputSizes, MatchTheWorkedExamples) {
    // The sizes the examples give, independently of the texts above.
    const std::string two_by_two = std::string("int nImgInfo[2][2] = {\r\n{ 255, 65280},\r\n{ 16711680, 16777215},\r};\r\n\r\n") + loops_2x2;
    // The array part takes 24+16+23+4+2 = 69 bytes and the loop text 108 bytes, giving 177.
    EXPECT_EQ(two_by_two.size(), 177u);
}

TEST_F(TextStream, TextModeStoresLineFeedsAsCarriageReturnLineFeed) {
    FILE* stream = open("t.txt", "w");
    ASSERT_NE(stream, nullptr);
    // A CR that is already present passes unchanged, so "\r\n" is stored as "\r\r\n". Each of the
    // three LFs gains a CR of its own.
    fputs("a\nb\r\n\n", stream);
    fputc('\n', stream);
    fclose(stream);
    EXPECT_EQ(stored("t.txt"), "a\r\nb\r\r\n\r\n\r\n");
}

// A mode with neither 't' nor 'b' translates exactly as "t" does.
TEST_F(TextStream, DefaultModeIsTextAndBinaryModeStoresBytesAsGiven) {
    FILE* text = open("default.txt", "w");
    FILE* binary = open("binary.txt", "wb");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(binary, nullptr);
    fputs("x\ny\n", text);
    fputs("x\ny\n", binary);
    fclose(text);
    fclose(binary);
    EXPECT_EQ(stored("default.txt"), "x\r\ny\r\n");
    EXPECT_EQ(stored("binary.txt"), "x\ny\n");
}

TEST_F(TextStream, TextModeReadsCarriageReturnLineFeedBackAsLineFeed) {
    // Only a CR followed by an LF becomes a single LF. In "\r\r\n", the first CR stays and the
    // pair after it becomes "\n".
    write_bytes(folder.path("in.txt"), "one\r\ntwo\rthree\r\r\nend\r");
    FILE* stream = open("in.txt", "rt");
    ASSERT_NE(stream, nullptr);
    std::string text;
    for (int c; (c = fgetc(stream)) != EOF;) text += static_cast<char>(c);
    fclose(stream);
    // A CR without an LF after it stays, also at the very end.
    EXPECT_EQ(text, "one\ntwo\rthree\r\nend\r");
}

TEST_F(TextStream, BinaryReadSeesTheStoredBytes) {
    write_bytes(folder.path("in.txt"), "a\r\nb");
    FILE* stream = open("in.txt", "rb");
    ASSERT_NE(stream, nullptr);
    // Zero-filled, so building a string from the buffer stops after the 4 bytes read.
    char buffer[16] = {};
    EXPECT_EQ(fread(buffer, 1, sizeof buffer, stream), 4u);
    fclose(stream);
    EXPECT_EQ(std::string(buffer), "a\r\nb");
}

TEST_F(TextStream, ControlZEndsATextRead) {
    // 0x1A is Control-Z. In a text-mode read, the bytes after it are never delivered.
    write_bytes(folder.path("z.txt"), std::string("ab\x1A" "cd"));
    FILE* stream = open("z.txt", "r");
    ASSERT_NE(stream, nullptr);
    char buffer[16] = {};
    // fread stops at Control-Z with 2 bytes and sets end of file, even though 2 more bytes are
    // stored.
    EXPECT_EQ(fread(buffer, 1, sizeof buffer, stream), 2u);
    EXPECT_TRUE(feof(stream));
    fclose(stream);
    EXPECT_EQ(std::string(buffer), "ab");
}

TEST_F(TextStream, StepBackMovesOneStoredByteAndOverwritingExtendsTheFile) {
    FILE* stream = open("s.txt", "w+");
    ASSERT_NE(stream, nullptr);
    fputs("ab\n", stream);                // stored: a b CR LF
    EXPECT_EQ(fseek(stream, -1, SEEK_CUR), 0); // between CR and LF
    EXPECT_EQ(ftell(stream), 3);
    // "XYZ" overwrites the LF and runs past the old end. The file grows from 4 to 6 bytes, and the
    // lone CR is kept.
    fputs("XYZ", stream);
    fclose(stream);
    EXPECT_EQ(stored("s.txt"), "ab\rXYZ");
}

TEST_F(TextStream, PositionsCountStoredBytesAlsoWhileOutputIsBuffered) {
    FILE* stream = open("p.txt", "w");
    ASSERT_NE(stream, nullptr);
    fputs("a\nb\n", stream);
    // "a\nb\n" is 4 characters but 6 stored bytes. ftell reports 6 even though nothing has reached
    // the file yet.
    EXPECT_EQ(ftell(stream), 6);
    fputs("c", stream);
    EXPECT_EQ(ftell(stream), 7);
    fflush(stream);
    EXPECT_EQ(ftell(stream), 7);
    fclose(stream);
}

TEST_F(TextStream, AppendModeAddsAtTheEndInTextForm) {
    write_bytes(folder.path("log.txt"), "old\r\n");
    // Append mode writes at the end whatever the position is. The LF it writes is translated, and
    // the existing CR LF is left as it is.
    FILE* stream = open("log.txt", "a");
    ASSERT_NE(stream, nullptr);
    fputs("new\n", stream);
    fclose(stream);
    EXPECT_EQ(stored("log.txt"), "old\r\nnew\r\n");
}

TEST_F(TextStream, PositionsTakenWhileReadingLeadBackToTheSameLines) {
    // Long enough to cross the stream's buffer several times, with CR LF everywhere.
    std::string content;
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i) {
        lines.push_back("line " + std::to_string(i) + std::string(static_cast<size_t>(i % 17), '.'));
        content += lines.back() + "\r\n";
    }
    write_bytes(folder.path("lines.txt"), content);
    FILE* stream = open("lines.txt", "r");
    ASSERT_NE(stream, nullptr);
    std::vector<long> starts;
    char buffer[64];
    for (;;) {
        // The position is taken before each read. The final ftell at end of file is not kept
        // because fgets fails there.
        const long at = ftell(stream);
        if (!fgets(buffer, sizeof buffer, stream)) break;
        starts.push_back(at);
    }
    ASSERT_EQ(starts.size(), lines.size());
    EXPECT_EQ(starts[1], static_cast<long>(lines[0].size() + 2));
    // Back and forth through the file, to each line by its position.
    for (size_t k = 0; k < lines.size(); k += 97) {
        for (size_t i : {lines.size() - 1 - k, k}) {
            ASSERT_EQ(fseek(stream, starts[i], SEEK_SET), 0);
            ASSERT_NE(fgets(buffer, sizeof buffer, stream), nullptr);
            EXPECT_EQ(std::string(buffer), lines[i] + "\n") << "line " << i;
            // After a line is read, the position is the start of the next line, or the file size
            // after the last line.
            EXPECT_EQ(ftell(stream), i + 1 < starts.size() ? starts[i + 1] : static_cast<long>(content.size()));
        }
    }
    fclose(stream);
}

TEST_F(TextStream, AbsoluteSeeksLandOnStoredBytesAtBufferBoundaries) {
    // CR LF pairs right on the block boundaries that stream buffers use.
    std::string content;
    for (int i = 0; i < 20000; ++i) content += static_cast<char>('a' + i % 26);
    // Places CR LF pairs at 4096, 8192, 12288 and 16384. Each overwrites two letters, so the file
    // stays 20000 bytes long.
    for (size_t boundary : {4096u, 8192u, 12288u, 16384u}) content.replace(boundary, 2, "\r\n");
    write_bytes(folder.path("blocks.txt"), content);
    FILE* stream = open("blocks.txt", "r");
    ASSERT_NE(stream, nullptr);
    for (long boundary : {4096L, 8192L, 12288L, 16384L}) {
        // For boundary 4096 the checks are: 4095 gives a letter with position 4096; 4096, the CR,
        // gives '\n' with position 4098; 4097, the LF alone, gives '\n' with position 4098; then
        // letters again.
        for (long at = boundary - 1; at <= boundary + 3; ++at) {
            // Reading from the middle of a CR LF pair gives the LF by itself.
            const bool pair = content[static_cast<size_t>(at)] == '\r' && content[static_cast<size_t>(at) + 1] == '\n';
            const int expected = pair ? '\n' : content[static_cast<size_t>(at)];
            // Reads a byte first so the stream holds a filled buffer that the seek must throw
            // away.
            getc(stream); // something in the buffer, as in real use
            ASSERT_EQ(fseek(stream, at, SEEK_SET), 0);
            EXPECT_EQ(getc(stream), expected) << "at " << at;
            EXPECT_EQ(ftell(stream), at + (pair ? 2 : 1)) << "at " << at;
        }
    }
    fclose(stream);
}

TEST_F(TextStream, ReopenedTextStreamKeepsTranslating) {
    FILE* stream = open("one.txt", "w");
    ASSERT_NE(stream, nullptr);
    fputs("1\n", stream);
    FILE* reopened = nullptr;
    // Reopening flushes "1\n" to one.txt before the stream object is reused for two.txt. The
    // reopened stream translates just as a fresh open would.
    ASSERT_EQ(_wfreopen_s(&reopened, W(folder.wide("two.txt")), W(u"w"), stream), 0);
    EXPECT_EQ(reopened, stream);
    fputs("2\n", reopened);
    fclose(reopened);
    EXPECT_EQ(stored("one.txt"), "1\r\n");
    EXPECT_EQ(stored("two.txt"), "2\r\n");
}

TEST_F(TextStream, ReadingAndWritingMixWithSeeksInBetween) {
    FILE* stream = open("rw.txt", "w+");
    ASSERT_NE(stream, nullptr);
    fputs("first\nsecond\n", stream);
    ASSERT_EQ(fseek(stream, 0, SEEK_SET), 0);
    char buffer[32] = {};
    ASSERT_NE(fgets(buffer, sizeof buffer, stream), nullptr);
    EXPECT_EQ(std::string(buffer), "first\n");
    // "first\n" read in text mode was 7 stored bytes.
    EXPECT_EQ(ftell(stream), 7);
    // An update stream needs a positioning call between input and output. A seek of zero keeps the
    // position while switching direction.
    ASSERT_EQ(fseek(stream, 0, SEEK_CUR), 0);
    // The 8 stored bytes of "SECOND\r\n" exactly overwrite "second\r\n", so the size stays at 15.
    fputs("SECOND\n", stream);
    ASSERT_EQ(fseek(stream, 0, SEEK_END), 0);
    EXPECT_EQ(ftell(stream), 15);
    fclose(stream);
    EXPECT_EQ(stored("rw.txt"), "first\r\nSECOND\r\n");
}

TEST_F(TextStream, WritingModeReplacesAnExistingFileEntirely) {
    write_bytes(folder.path("old.txt"), std::string(1000, 'o'));
    // Opening with 'w' truncates, so none of the 1000 old bytes survive behind the short new text.
    FILE* stream = open("old.txt", "wt+");
    ASSERT_NE(stream, nullptr);
    fputs("x\n", stream);
    fclose(stream);
    EXPECT_EQ(stored("old.txt"), "x\r\n");
}

TEST(TextStreamExit, ContentIsWrittenOutAtProcessExitWithoutClose) {
    // The threadsafe style runs the child as a new execution of this binary, so nothing created by
    // the parent, such as a TempFolder, is shared with it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process may be a new run of this program, so the file has a fixed name.
    const auto path = std::filesystem::temp_directory_path() / "pellux-kernel-exit-flush.txt";
    // Removed first so that a file left from an earlier run cannot make the check pass.
    std::filesystem::remove(path);
    const std::string name = path.string();
    // The child never closes the stream. The content reaches the file only through the flushing
    // done by std::exit. Exit code 2 marks a failed open, so it is not confused with success.
    EXPECT_EXIT(
        {
            FILE* stream = nullptr;
            if (fopen_s(&stream, name.c_str(), "w") != 0) std::exit(2);
            fputs("kept\n", stream);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(read_bytes(path), "kept\r\n");
    std::filesystem::remove(path);
}

TEST_F(TextStream, WideOpenUsesWidePathAndMode) {
    FILE* stream = nullptr;
    // The mode "wt" is given in wide form, and the text is translated just as with the narrow
    // open.
    ASSERT_EQ(_wfopen_s(&stream, W(folder.wide("wide.txt")), W(u"wt")), 0);
    ASSERT_NE(stream, nullptr);
    fputs("w\n", stream);
    fclose(stream);
    EXPECT_EQ(stored("wide.txt"), "w\r\n");
}

TEST_F(TextStream, ReopenKeepsTheStreamObject) {
    FILE* stream = open("first.txt", "wb");
    ASSERT_NE(stream, nullptr);
    FILE* reopened = nullptr;
    ASSERT_EQ(_wfreopen_s(&reopened, W(folder.wide("second.txt")), W(u"wb"), stream), 0);
    EXPECT_EQ(reopened, stream);
    fputs("to second", reopened);
    fclose(reopened);
    EXPECT_EQ(stored("second.txt"), "to second");
    // first.txt was created by the open but never written before the reopen, so it is left empty.
    EXPECT_EQ(stored("first.txt"), "");
}

TEST_F(TextStream, ReopenOntoTheNullDeviceSwallowsOutput) {
    FILE* stream = open("before.txt", "w");
    ASSERT_NE(stream, nullptr);
    FILE* reopened = nullptr;
    ASSERT_EQ(_wfreopen_s(&reopened, W(u"NUL"), W(u"w"), stream), 0);
    EXPECT_EQ(reopened, stream);
    // fputs returns a nonnegative value on success. The text is accepted and stored nowhere.
    EXPECT_GE(fputs("gone", reopened), 0);
    EXPECT_EQ(fclose(reopened), 0);
}

// The expected fopen_s result for one path and mode. Paths are relative to the test folder.
struct OpenFailure {
    const char* name;
    const char* file;
    const char* mode;
    int error;
};

class OpenFailures : public TextStream, public testing::WithParamInterface<OpenFailure> {};

TEST_P(OpenFailures, ReportTheRuntimeLibrarysErrorNumber) {
    const OpenFailure& c = GetParam();
    // The directory exists for the "folder" cases, which open a directory itself.
    std::filesystem::create_directories(folder.path("folder"));
    // Points the stream at its own address, a value that is not null, so the check below shows
    // that fopen_s set it to null.
    FILE* stream = reinterpret_cast<FILE*>(&stream); // must be cleared
    const std::string path = folder.narrow(c.file);
    EXPECT_EQ(fopen_s(&stream, path.c_str(), c.mode), c.error);
    EXPECT_EQ(stream, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenFailures,
                         testing::Values(OpenFailure{"missing_file", "missing.txt", "r", ENOENT},
                                         OpenFailure{"missing_folder", "nowhere/file.txt", "w", ENOENT},
                                         OpenFailure{"folder_for_writing", "folder", "w", EACCES},
                                         OpenFailure{"folder_for_reading", "folder", "r", EACCES},
                                         OpenFailure{"empty_mode", "x.txt", "", EINVAL},
                                         OpenFailure{"unknown_mode", "x.txt", "q", EINVAL}),
                         [](const testing::TestParamInfo<OpenFailure>& info) { return std::string(info.param.name); });

TEST_F(TextStream, ReadOnlyFileRefusesWriting) {
    // Skips where read_only_is_enforced reports that read-only files can still be written in this
    // folder.
    if (!read_only_is_enforced(folder)) GTEST_SKIP() << "read-only files are writable here";
    write_bytes(folder.path("ro.txt"), "keep");
    make_read_only(folder.path("ro.txt"));
    FILE* stream = nullptr;
    // The refused open must not truncate: "keep" is still there afterwards, and the file still
    // opens for reading.
    EXPECT_EQ(fopen_s(&stream, folder.narrow("ro.txt").c_str(), "w"), EACCES);
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(stored("ro.txt"), "keep");
    ASSERT_EQ(fopen_s(&stream, folder.narrow("ro.txt").c_str(), "r"), 0);
    fclose(stream);
}

TEST(OpenArguments, MissingArgumentsAreInvalid) {
    FILE* stream = nullptr;
    // Each missing argument gives EINVAL on its own. The stream argument, when it is given, is
    // left null.
    EXPECT_EQ(fopen_s(nullptr, "x", "r"), EINVAL);
    EXPECT_EQ(fopen_s(&stream, nullptr, "r"), EINVAL);
    EXPECT_EQ(fopen_s(&stream, "x", nullptr), EINVAL);
    EXPECT_EQ(stream, nullptr);
}

// Sequences on a "wt+" stream with the position reported after every step. Most seek from the
// start while output is still buffered: the stream then has to find stored bytes behind
// characters it has not read yet, and a CR LF before the target must count as two.
struct Step {
    // Only Write uses text, and only SeekSet and SeekCur use offset.
    enum Kind { Write, SeekSet, SeekCur, SeekEnd, Flush, Get } kind;
    std::string text = {};
    long offset = 0;
};
// Fields that are not named keep their defaults. The same holds for the other helpers, so seek_end
// always seeks with offset 0.
Step put(std::string text) { return {Step::Write, std::move(text)}; }
Step seek_set(long offset) { return {Step::SeekSet, {}, offset}; }
Step seek_cur(long offset) { return {Step::SeekCur, {}, offset}; }
Step seek_end() { return {Step::SeekEnd}; }
Step flush() { return {Step::Flush}; }
Step get() { return {Step::Get}; }

struct StepCase {
    const char* name;
    std::vector<Step> steps;
    // Holds exactly one entry per step, in step order.
    std::vector<long> positions; // after each step
    std::string read;            // what the Get steps returned
    std::string stored;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class TextStreamSteps : public TextStream, public testing::WithParamInterface<StepCase> {};

TEST_P(TextStreamSteps, ReportThePlatformsPositions) {
    const StepCase& c = GetParam();
    FILE* stream = open("steps.txt", "wt+");
    ASSERT_NE(stream, nullptr);
    std::vector<long> positions;
    std::string read;
    for (const Step& step : c.steps) {
        switch (step.kind) {
        // fwrite rather than fputs, so texts that contain NUL bytes are written in full.
        case Step::Write: EXPECT_EQ(fwrite(step.text.data(), 1, step.text.size(), stream), step.text.size()); break;
        case Step::SeekSet: EXPECT_EQ(fseek(stream, step.offset, SEEK_SET), 0); break;
        case Step::SeekCur: EXPECT_EQ(fseek(stream, step.offset, SEEK_CUR), 0); break;
        case Step::SeekEnd: EXPECT_EQ(fseek(stream, 0, SEEK_END), 0); break;
        case Step::Flush: EXPECT_EQ(fflush(stream), 0); break;
        // Each Get appends one char even at end of file, so read has as many bytes as there are
        // Get steps.
        case Step::Get: read += static_cast<char>(fgetc(stream)); break;
        }
        // The position is taken after every step, including writes still held in the buffer.
        positions.push_back(ftell(stream));
    }
    ASSERT_EQ(fclose(stream), 0);
    EXPECT_EQ(positions, c.positions);
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(stored("steps.txt"), c.stored);
}

// 9000 LFs are stored as 18000 bytes, more than a few stream blocks.
const std::string many_line_ends(9000, '\n');

INSTANTIATE_TEST_SUITE_P(
    Sequences, TextStreamSteps,
    testing::Values(
        StepCase{"set_behind_a_buffered_line_end", {put("\nabcdefgh"), seek_set(5), put("X")}, {10, 5, 6}, "", "\r\nabcXefgh"},
        StepCase{"set_after_a_write_past_the_end",
                 {put("\n"), seek_set(8), put("x"), seek_set(6), put("y")},
                 {2, 8, 9, 6, 7},
                 "",
                 std::string("\r\n\0\0\0\0y\0x", 9)},
        StepCase{"set_into_a_line_end_and_read", {put("\n\nb"), seek_set(3), get(), get()}, {5, 3, 4, 5}, "\nb", "\r\n\r\nb"},
        StepCase{"rewind_with_buffered_output_reads_from_the_start",
                 {put("\nab"), seek_set(0), get(), get()},
                 {4, 0, 2, 3},
                 "\na",
                 "\r\nab"},
        StepCase{"set_after_seeking_the_end", {put("\n\n"), seek_end(), seek_set(1), put("y")}, {4, 4, 1, 2}, "", "\ry\r\n"},
        StepCase{"step_back_flush_and_set", {put("a\n"), seek_cur(-1), flush(), seek_set(1), put("b")}, {3, 2, 2, 1, 2}, "", "ab\n"},
        StepCase{"set_one_past_a_block_boundary",
                 {put(many_line_ends), seek_set(8193), put("z")},
                 {18000, 8193, 8194},
                 "",
                 [] {
                     // Builds the expected file: 9000 CR LF pairs with byte 8193 replaced.
                     std::string bytes;
                     for (int i = 0; i < 9000; ++i) bytes += "\r\n";
                     bytes[8193] = 'z';
                     return bytes;
                 }()}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

} // namespace
