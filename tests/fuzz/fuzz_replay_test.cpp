// Replays every input that the picture fuzzer ever found crashing, leaking or hanging (kept in
// regressions/), and the seed corpus, through the same round the fuzzer runs. Under the sanitizer
// builds a fault in the decoders aborts this test as it aborted the fuzzer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "picture_round.h"

namespace {

namespace fs = std::filesystem;
using namespace Pellux::Imaging;

std::vector<fs::path> files_in(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What any input may come to: a picture within the module's limits that draws, or a refusal
// with one of the statuses the platform gives for bad or oversized data.
void expect_sound(const fs::path& file) {
    SCOPED_TRACE(file.string());
    const auto bytes = bytes_of(file);
    const fuzz::PictureOutcome outcome = fuzz::picture_round(bytes.data(), bytes.size());
    if (outcome.decoded != Ok) {
        EXPECT_TRUE(outcome.decoded == GenericError || outcome.decoded == OutOfMemory) << outcome.decoded;
        return;
    }
    EXPECT_GE(outcome.width, 1u);
    EXPECT_GE(outcome.height, 1u);
    EXPECT_LE(outcome.width, 1u << 15);
    EXPECT_LE(outcome.height, 1u << 15);
    EXPECT_LE(std::uint64_t{outcome.width} * outcome.height, std::uint64_t{1} << 28);
    EXPECT_EQ(outcome.drawn, Ok);
}

TEST(FuzzReplay, KeptInputsAreRefusedOrDrawn) {
    const auto files = files_in(FUZZ_REGRESSIONS);
    ASSERT_FALSE(files.empty()) << "no kept inputs in " << FUZZ_REGRESSIONS;
    for (const auto& file : files) expect_sound(file);
}

TEST(FuzzReplay, SeedCorpusIsRefusedOrDrawn) {
    const auto files = files_in(FUZZ_SEEDS);
    ASSERT_FALSE(files.empty()) << "no seed inputs in " << FUZZ_SEEDS;
    int decoded = 0;
    for (const auto& file : files) {
        expect_sound(file);
        const auto bytes = bytes_of(file);
        if (fuzz::picture_round(bytes.data(), bytes.size()).decoded == Ok) ++decoded;
    }
    // The seeds are mostly real pictures: a decoder that refused everything would still be "sound".
    EXPECT_GT(decoded, static_cast<int>(files.size()) / 2);
}

} // namespace
