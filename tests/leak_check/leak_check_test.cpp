// The per-test leak check fails a test for each object it leaves alive, names the object's kind,
// compares objects rather than counts, and passes tests that release what they make.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

struct ChildRun {
    int status = -1;
    std::string output;
};

// leaking_tests with only the tests that filter picks.
ChildRun run_leaking_tests(const std::string& filter) {
    const std::string command = std::string("'") + LEAKING_TESTS + "' --gtest_color=no '--gtest_filter=" + filter + "' 2>&1";
    ChildRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct LeakCase {
    const char* param;  // the kind's name among leaking_tests' parameters
    const char* named;  // how the check names the object
};

const LeakCase leak_cases[] = {
    {"gdi_pen", "GDI pen"},
    {"gdi_region", "GDI region"},
    {"kernel_event", "kernel event"},
    {"kernel_thread", "kernel thread"},
    {"global_block", "global memory block"},
    {"moveable_global_block", "moveable global memory block"},
    {"imaging_picture", "imaging picture"},
    {"imaging_graphics", "imaging graphics"},
};

class LeakCheck : public testing::TestWithParam<LeakCase> {};

// A test that makes an object and keeps it fails, with the object named.
TEST_P(LeakCheck, FailsATestThatKeepsWhatItMade) {
    const std::string test = std::string("Each/Objects.MadeAndKept/") + GetParam().param;
    const ChildRun run = run_leaking_tests(test);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(std::string("leaves ") + GetParam().named + " 0x"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[  FAILED  ] " + test), std::string::npos) << run.output;
}

// Releasing an object made before the test and making another leaves the count of live objects
// as it was; the check still sees the new one (for handles used again, the same value too).
TEST_P(LeakCheck, FailsATestThatSwapsOneObjectForAnother) {
    const std::string test = std::string("Each/Objects.OneReleasedAndAnotherMade/") + GetParam().param;
    const ChildRun run = run_leaking_tests(test);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(std::string("leaves ") + GetParam().named + " 0x"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(EachKind, LeakCheck, testing::ValuesIn(leak_cases),
                         [](const testing::TestParamInfo<LeakCase>& info) { return std::string(info.param.param); });

TEST(LeakCheckPasses, TestsThatReleaseWhatTheyMakeOrFoundBefore) {
    const ChildRun run = run_leaking_tests("Each/Objects.MadeAndReleased/*:Each/Objects.OneMadeBeforeReleased/*");
    EXPECT_EQ(run.status, 0) << run.output;
    const auto tests = 2 * std::size(leak_cases);
    EXPECT_NE(run.output.find("[  PASSED  ] " + std::to_string(tests) + " tests."), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("leaves"), std::string::npos) << run.output;
}

} // namespace
