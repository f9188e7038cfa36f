// Where the layer goes beyond the platform under Wine: complex scripts joined and reordered by
// HarfBuzz (the platform's extent functions measure the characters apart), and characters a
// face lacks drawn from a face that has them (the platform draws boxes for those without a
// linked face). This suite runs on the layer only.
#include "text_test_support.h"

#include <gtest/gtest.h>

using namespace gdi_test;

namespace {

// Arabic letters join: lam and alef make one ligature, narrower than the two letters apart.
TEST(TextShaping, ArabicLettersJoin) {
    MemoryDc dc;
    SelectedFont font(dc, {u"DejaVu Sans", -20});
    const WCHAR lam = 0x0644, alef = 0x0627;
    const WCHAR both[] = {lam, alef};
    SIZE one{}, other{}, joined{};
    ASSERT_TRUE(GetTextExtentPoint32W(dc, &lam, 1, &one));
    ASSERT_TRUE(GetTextExtentPoint32W(dc, &alef, 1, &other));
    ASSERT_TRUE(GetTextExtentPoint32W(dc, both, 2, &joined));
    EXPECT_LT(joined.cx, one.cx + other.cx);
    EXPECT_GT(joined.cx, 0);
}

// A shaped string draws, and its partial extents never go back.
TEST(TextShaping, ShapedTextDraws) {
    Surface surface(120, 40, 0xFFFFFF);
    SelectedFont font(surface.dc(), {u"DejaVu Sans", -20, FW_NORMAL, ANSI_CHARSET, DEFAULT_PITCH, NONANTIALIASED_QUALITY});
    const WCHAR word[] = {0x0633, 0x0644, 0x0627, 0x0645, 0x0020, 0x05E9, 0x05DC, 0x05D5, 0x05DD};
    ASSERT_TRUE(TextOutW(surface.dc(), 4, 4, word, 9));
    int inked = 0;
    for (int i = 0; i < surface.width() * surface.height(); ++i) inked += surface.pixels()[i] != 0xFFFFFF;
    EXPECT_GT(inked, 30);
    INT dx[9] = {};
    SIZE size{};
    ASSERT_TRUE(GetTextExtentExPointW(surface.dc(), word, 9, 0, nullptr, dx, &size));
    for (int i = 1; i < 9; ++i) EXPECT_GE(dx[i], dx[i - 1]) << i;
    EXPECT_EQ(dx[8], size.cx);
}

// Chinese characters in a Latin face come from the East Asian face at the same size, on the
// same baseline.
TEST(TextFallback, MissingCharactersComeFromAnotherFace) {
    const WCHAR chinese[] = {0x4E2D, 0x6587};
    Surface latin(60, 30, 0xFFFFFF), cjk(60, 30, 0xFFFFFF);
    {
        SelectedFont font(latin.dc(), {u"Liberation Sans", -16, FW_NORMAL, ANSI_CHARSET, DEFAULT_PITCH, NONANTIALIASED_QUALITY});
        SelectedFont east(cjk.dc(), {u"WenQuanYi Micro Hei", -16, FW_NORMAL, ANSI_CHARSET, DEFAULT_PITCH, NONANTIALIASED_QUALITY});
        SIZE a{}, b{};
        GetTextExtentPoint32W(latin.dc(), chinese, 2, &a);
        GetTextExtentPoint32W(cjk.dc(), chinese, 2, &b);
        EXPECT_EQ(a.cx, b.cx);
        // On one baseline: the two faces' ascents differ.
        SetTextAlign(latin.dc(), TA_BASELINE);
        SetTextAlign(cjk.dc(), TA_BASELINE);
        TextOutW(latin.dc(), 2, 22, chinese, 2);
        TextOutW(cjk.dc(), 2, 22, chinese, 2);
    }
    int inked = 0;
    for (int i = 0; i < latin.width() * latin.height(); ++i) inked += latin.pixels()[i] != 0xFFFFFF;
    EXPECT_GT(inked, 40);
    EXPECT_EQ(latin.picture(0xFFFFFF), cjk.picture(0xFFFFFF));
}

// A surrogate pair is one character: it measures as one glyph, not as two missing ones.
TEST(TextFallback, SurrogatePairIsOneCharacter) {
    MemoryDc dc;
    SelectedFont font(dc, {u"DejaVu Sans", -16});
    const WCHAR pair[] = {0xD835, 0xDC00}; // MATHEMATICAL BOLD CAPITAL A
    INT dx[2] = {};
    SIZE size{};
    ASSERT_TRUE(GetTextExtentExPointW(dc, pair, 2, 0, nullptr, dx, &size));
    EXPECT_EQ(dx[0], dx[1]);
    EXPECT_EQ(dx[1], size.cx);
}

} // namespace
