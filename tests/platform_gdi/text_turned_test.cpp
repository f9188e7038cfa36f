// Turned and stretched text lands on the pixels the platform puts it on: escapements at angles
// whose sines and cosines round awkwardly, every alignment along and across the turned
// baseline, and world transforms that stretch or turn the glyphs. Each case compares a digest of
// the inked pixels with the one the Windows build draws; the count of inked pixels comes first
// so that a failure shows whether glyphs changed shape or only moved.
#include "text_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string_view>

using namespace gdi_test;

namespace {

constexpr std::uint32_t white = 0xFFFFFF;

struct Ink {
    int pixels = 0;
    std::uint64_t digest = 0;
    bool operator==(const Ink&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Ink& ink) {
    return out << "{" << ink.pixels << ", 0x" << std::hex << ink.digest << std::dec << "}";
}

// FNV-1a over the positions of the pixels that are not white, row by row.
Ink ink_of(const Surface& s) {
    Ink ink;
    ink.digest = 0xcbf29ce484222325ull;
    const auto add = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            ink.digest ^= (v >> (8 * i)) & 0xFF;
            ink.digest *= 0x100000001b3ull;
        }
    };
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if ((s.at(x, y) & 0xFFFFFF) != white) {
                ++ink.pixels;
                add(static_cast<std::uint32_t>(x));
                add(static_cast<std::uint32_t>(y));
            }
    return ink;
}

struct TurnedCase {
    const char* name;
    LONG escapement;    // tenths of a degree, the orientation too
    XFORM transform;    // the world transform the text is drawn through
    UINT align;
    std::u16string_view text;
    Ink expected;       // as the Windows build draws it
};

constexpr XFORM upright{1, 0, 0, 1, 0, 0};

// 30 degrees: the platform's sine of the angle falls a hair under one half, so distances along
// the baseline that come to whole pixels exactly are one pixel short.
const TurnedCase cases[] = {
    {"escapement 45, top", 450, upright, TA_LEFT | TA_TOP, u"Turned text", {202, 0x15e48c4c2d74be11}},
    {"escapement 135, top", 1350, upright, TA_LEFT | TA_TOP, u"Turned text", {202, 0x41722865f6ed4605}},
    {"escapement 30, baseline, right", 300, upright, TA_RIGHT | TA_BASELINE, u"Turned text", {198, 0x111c703c39e9df3f}},
    {"escapement 210, bottom, centre", 2100, upright, TA_CENTER | TA_BOTTOM, u"Turned text", {198, 0x99f46811807e875}},
    {"escapement 95, top, right", 950, upright, TA_RIGHT | TA_TOP, u"Turned text", {197, 0xb5dc557571a689e8}},
    {"escapement 340, top, centre", 3400, upright, TA_CENTER | TA_TOP, u"Turned text", {204, 0x34b882160a90713e}},
    {"stretched 1.5 across", 0, {1.5f, 0, 0, 1, 20, 0}, TA_LEFT | TA_BASELINE, u"Stretched Ag", {287, 0x1d07566626f19bd}},
    {"stretched 1.5 up", 0, {1, 0, 0, 1.5f, 20, 0}, TA_LEFT | TA_BASELINE, u"Stretched Ag", {402, 0x2f1d9beaf76da64f}},
    {"scaled 0.7", 0, {0.7f, 0, 0, 0.7f, 20, 20}, TA_LEFT | TA_BASELINE, u"Scaled down Ag", {192, 0x7b0a64392a58c19f}},
    {"turned 30 by the transform", 0, {0.8660254f, 0.5f, -0.5f, 0.8660254f, 0, 0}, TA_LEFT | TA_BASELINE,
     u"Transformed Ag", {301, 0x17c8cdf2d31c9fd2}},
    {"turned 200 by the transform", 0, {-0.9396926f, -0.3420201f, 0.3420201f, -0.9396926f, 0, 0},
     TA_LEFT | TA_BASELINE, u"Transformed Ag", {304, 0xd9ddab4828294845}},
    // Aligned by the top, text through a turning transform moves straight down the device, by
    // less the more it turns.
    {"turned 30 by the transform, top", 0, {0.8660254f, 0.5f, -0.5f, 0.8660254f, 0, 0}, TA_LEFT | TA_TOP,
     u"Transformed Ag", {301, 0xcc7bce8be005a9dd}},
    {"turned 60 by the transform, top, moved by a fraction", 0, {0.5f, 0.8660254f, -0.8660254f, 0.5f, 0.3f, 0.7f},
     TA_LEFT | TA_TOP, u"Transformed Ag", {296, 0xf64db24e0bc29e9d}},
    {"turned 90 by the transform, top", 0, {0, 1, -1, 0, 0, 0}, TA_LEFT | TA_TOP, u"Transformed Ag", {288, 0x1db1d01648436a18}},
    {"stretched 1.5 across, top", 0, {1.5f, 0, 0, 1, -100, 0}, TA_LEFT | TA_TOP, u"Stretched Ag", {392, 0xec6eb3953b45142b}},
    {"stretched 1.5 up, top", 0, {1, 0, 0, 1.5f, -100, 0}, TA_LEFT | TA_TOP, u"Stretched Ag", {402, 0xf5f9ef326a35fb63}},
};

void PrintTo(const TurnedCase& c, std::ostream* out) { *out << c.name; }

class TurnedText : public ::testing::TestWithParam<TurnedCase> {};

TEST_P(TurnedText, InkMatchesThePlatform) {
    const TurnedCase& c = GetParam();
    Surface surface(240, 240, white);
    SetGraphicsMode(surface.dc(), GM_ADVANCED);
    SetBkMode(surface.dc(), TRANSPARENT);
    SelectedFont font(surface.dc(), {u"Liberation Sans", -16, FW_NORMAL, ANSI_CHARSET, DEFAULT_PITCH, NONANTIALIASED_QUALITY,
                                     0, c.escapement});
    // The reference point is the surface's centre on the device.
    XFORM x = c.transform;
    x.eDx += 120;
    x.eDy += 120;
    ASSERT_TRUE(SetWorldTransform(surface.dc(), &x));
    SetTextAlign(surface.dc(), c.align);
    const auto t = wide(c.text);
    ASSERT_TRUE(TextOutW(surface.dc(), 0, 0, t.c_str(), static_cast<int>(t.size())));
    EXPECT_EQ(ink_of(surface), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnedText, ::testing::ValuesIn(cases));

} // namespace
