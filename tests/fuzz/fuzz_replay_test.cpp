// Replays every input that a fuzzer ever found crashing, leaking or hanging (kept in
// regressions/<fuzzer>/), and the seed corpora, through the same rounds the fuzzers run. Under the
// sanitizer builds a fault aborts this test as it aborted the fuzzer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "picture_round.h"
#include "text_stream_round.h"

namespace {

namespace fs = std::filesystem;
using namespace Pellux::Imaging;

std::vector<fs::path> files_in(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') files.push_back(entry.path());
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

TEST(FuzzReplay, KeptPicturesAreRefusedOrDrawn) {
    const auto files = files_in(fs::path(FUZZ_REGRESSIONS) / "picture");
    ASSERT_FALSE(files.empty()) << "no kept inputs in " << FUZZ_REGRESSIONS;
    for (const auto& file : files) expect_sound(file);
}

TEST(FuzzReplay, SeedPicturesAreRefusedOrDrawn) {
    const auto files = files_in(FUZZ_PICTURE_SEEDS);
    ASSERT_FALSE(files.empty()) << "no seed inputs in " << FUZZ_PICTURE_SEEDS;
    int decoded = 0;
    for (const auto& file : files) {
        expect_sound(file);
        const auto bytes = bytes_of(file);
        if (fuzz::picture_round(bytes.data(), bytes.size()).decoded == Ok) ++decoded;
    }
    // The seeds are mostly real pictures: a decoder that refused everything would still be "sound".
    EXPECT_GT(decoded, static_cast<int>(files.size()) / 2);
}

TEST(FuzzReplay, TextStreamsMatchTheModel) {
    auto files = files_in(fs::path(FUZZ_REGRESSIONS) / "text_stream");
    const auto seeds = files_in(FUZZ_TEXT_SEEDS);
    ASSERT_FALSE(seeds.empty()) << "no seed inputs in " << FUZZ_TEXT_SEEDS;
    files.insert(files.end(), seeds.begin(), seeds.end());
    const fs::path stream = fs::temp_directory_path() / ("fuzz_replay_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".txt");
    for (const auto& file : files) {
        const auto bytes = bytes_of(file);
        EXPECT_EQ(fuzz::text_stream_round(bytes.data(), bytes.size(), stream.string()), "") << file;
        fs::remove(stream);
    }
}

} // namespace
