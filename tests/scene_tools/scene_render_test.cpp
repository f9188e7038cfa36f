#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <pellux/pellux.h>
#include "scene.h"

namespace {

std::vector<DWORD> render(const scenes::Scene& scene) {
    IMAGE canvas(scene.width, scene.height);
    set_target_image(&canvas);
    scene.draw(canvas);
    GdiFlush();
    std::vector<DWORD> pixels;
    if (canvas.buffer) pixels.assign(canvas.buffer, canvas.buffer + canvas.width * canvas.height);
    set_target_image(nullptr);
    return pixels;
}

TEST(SceneTable, NamesAreUniqueAndSafeAsFileNames) {
    std::set<std::string> seen;
    for (const scenes::Scene& scene : scenes::all_scenes()) {
        const std::string name = scene.name;
        EXPECT_TRUE(seen.insert(name).second) << "two scenes named " << name;
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }))
            << name;
        EXPECT_GT(scene.width, 0) << name;
        EXPECT_GT(scene.height, 0) << name;
    }
    EXPECT_FALSE(seen.empty());
}

class SceneRender : public testing::TestWithParam<scenes::Scene> {};

// Whether the pixels come from the real platform (the Windows builds, run under Wine) rather
// than from the library's own layer.
#ifdef _WIN32
constexpr bool drawn_by_the_platform = true;
#else
constexpr bool drawn_by_the_platform = false;
#endif

// Wine now and then leaves a stray pixel or two that a second drawing of the same scene in the
// same process does not (seen: shape_ellipse_sizes on the i686 build; the scene comparison draws
// such scenes again). That is the platform's own, so on Windows a repeat may differ by this
// many pixels; the library's own determinism is checked on the layer, which must repeat exactly.
constexpr size_t platform_stray_pixels = 8;

size_t differing_pixels(const std::vector<DWORD>& a, const std::vector<DWORD>& b) {
    size_t count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i];
    return count + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

// A scene that comes out differently on a second run (uninitialised pixels, state leaking from
// one run into the next) would make the comparison between targets meaningless; one that draws
// nothing would prove nothing.
TEST_P(SceneRender, DrawsSomethingAndTheSameEachTime) {
    const scenes::Scene& scene = GetParam();
    const std::vector<DWORD> first = render(scene);
    ASSERT_EQ(first.size(), static_cast<size_t>(scene.width) * scene.height);
    // Something drawn: a fair number of pixels away from the most common colour (two colours
    // are enough, as for white shapes on black).
    std::map<DWORD, size_t> counts;
    for (DWORD pixel : first) ++counts[pixel];
    size_t most = 0;
    for (const auto& [pixel, count] : counts) most = std::max(most, count);
    EXPECT_GE(first.size() - most, std::max<size_t>(16, first.size() / 200)) << "the scene left its canvas (nearly) uniform";
    const size_t differing = differing_pixels(render(scene), first);
    if (!drawn_by_the_platform) {
        EXPECT_EQ(differing, 0u) << "the second drawing differs from the first";
        return;
    }
    if (differing > 0) {
        std::cout << "[ note     ] " << scene.name << ": the platform drew " << differing
                  << " pixels differently the second time\n";
        RecordProperty("platform_repeat_differences", static_cast<int>(differing));
    }
    EXPECT_LE(differing, platform_stray_pixels) << "more than the platform's stray pixels: the library drew differently";
}

INSTANTIATE_TEST_SUITE_P(AllScenes, SceneRender, testing::ValuesIn(scenes::all_scenes()),
                         [](const testing::TestParamInfo<scenes::Scene>& info) { return std::string(info.param.name); });

} // namespace
