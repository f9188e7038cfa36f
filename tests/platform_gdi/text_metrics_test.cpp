// Fonts as the platform realizes them: which installed face a name, character set and family
// give, and the metrics and extents of those faces, with the values the platform reports.
#include "text_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gdi_test;

namespace {

struct FaceCase {
    FontSpec spec;
    std::u16string_view reported;
};

// Names that are not installed fall back by character set, then by family; installed names
// are found whatever their case.
TEST(TextFace, ChosenAsThePlatformChooses) {
    const FaceCase cases[] = {
        {{u"Liberation Sans"}, u"Liberation Sans"},
        {{u"liberation sans"}, u"Liberation Sans"},
        {{u"Liberation Serif"}, u"Liberation Serif"},
        {{u"Liberation Mono"}, u"Liberation Mono"},
        {{u"DejaVu Sans"}, u"DejaVu Sans"},
        {{u"WenQuanYi Micro Hei"}, u"WenQuanYi Micro Hei"},
        {{u"@WenQuanYi Micro Hei"}, u"@WenQuanYi Micro Hei"},
        {{u"NoSuchFace"}, u"Liberation Sans"},
        {{u""}, u"Liberation Sans"},
        {{u"Arial"}, u"Liberation Sans"},
        {{u"Tahoma"}, u"Liberation Sans"},
        {{u"System"}, u"Liberation Sans"},
        {{u"Times New Roman", 16, FW_NORMAL, ANSI_CHARSET, FF_ROMAN}, u"Liberation Serif"},
        {{u"Courier New", 16, FW_NORMAL, ANSI_CHARSET, FF_MODERN | FIXED_PITCH}, u"Liberation Mono"},
        {{u"NoSuchFace", 16, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH}, u"Liberation Mono"},
        {{u"SimSun", 16, FW_NORMAL, GB2312_CHARSET}, u"WenQuanYi Micro Hei"},
        {{u"Microsoft YaHei", 16, FW_NORMAL, CHINESEBIG5_CHARSET}, u"WenQuanYi Micro Hei"},
        {{u"NoSuchFace", 16, FW_NORMAL, SYMBOL_CHARSET}, u"Liberation Sans"},
    };
    MemoryDc dc;
    for (const FaceCase& c : cases) {
        SelectedFont font(dc, c.spec);
        EXPECT_EQ(face_name_of(dc), c.reported) << std::string(c.spec.face.begin(), c.spec.face.end());
    }
}

TEST(TextFace, LengthAndTruncation) {
    MemoryDc dc;
    SelectedFont font(dc, {u"Liberation Sans"});
    EXPECT_EQ(GetTextFaceW(dc, 0, nullptr), 16);
    WCHAR small[6] = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(GetTextFaceW(dc, 6, small), 6);
    EXPECT_EQ(std::u16string(small, small + 5), u"Liber");
    EXPECT_EQ(small[5], 0);
}

struct MetricsCase {
    FontSpec spec;
    LONG height, ascent, descent, internal, external, average, maximum, weight;
    BYTE pitch_family;
    LONG hello_width; // "Hello, World!"
};

// Values the platform reports for the faces both sides have.
TEST(TextMetrics, MatchThePlatform) {
    const MetricsCase cases[] = {
        {{u"Liberation Sans", 16}, 16, 13, 3, 2, 0, 8, 18, 400, 0x27, 81},
        {{u"Liberation Sans", 16, FW_BOLD}, 16, 13, 3, 2, 0, 9, 17, 700, 0x27, 88},
        {{u"Liberation Sans", -12}, 14, 11, 3, 1, 0, 7, 15, 400, 0x27, 70},
        {{u"Liberation Sans", -12, FW_BOLD}, 14, 11, 3, 1, 0, 7, 15, 700, 0x27, 72},
        {{u"Liberation Sans", 0}, 16, 13, 3, 2, 0, 8, 18, 400, 0x27, 81},
        {{u"Liberation Sans", 40}, 41, 33, 8, 4, 1, 21, 45, 400, 0x27, 206},
        {{u"Liberation Sans", 40, FW_BOLD}, 41, 33, 8, 4, 1, 22, 45, 700, 0x27, 222},
        {{u"DejaVu Sans", 16}, 16, 13, 3, 2, 0, 7, 39, 400, 0x27, 93},
        {{u"DejaVu Sans", -12, FW_BOLD}, 14, 11, 3, 2, 0, 7, 37, 700, 0x27, 88},
        {{u"DejaVu Sans", 40}, 40, 32, 8, 6, 0, 17, 96, 400, 0x27, 222},
        {{u"WenQuanYi Micro Hei", 16}, 16, 13, 3, 2, 0, 10, 24, 400, 0x27, 84},
        {{u"WenQuanYi Micro Hei", -12}, 14, 11, 3, 2, 0, 8, 21, 400, 0x27, 69},
        {{u"WenQuanYi Micro Hei", 40}, 40, 32, 8, 6, 0, 24, 59, 400, 0x27, 200},
        // Cell heights whose em, scaled in proportion, has a fraction just over a half: the
        // platform takes the smaller size when the larger one's cell would reach half a pixel
        // beyond the height (exactly half a pixel at 71, 74 and 21: the smaller size too).
        {{u"Liberation Sans", 14}, 14, 11, 3, 1, 0, 7, 15, 400, 0x27, 70},
        {{u"Liberation Sans", 33}, 32, 26, 6, 3, 1, 17, 36, 400, 0x27, 164},
        {{u"Liberation Sans", 71}, 70, 57, 13, 7, 2, 37, 79, 400, 0x27, 362},
        {{u"Liberation Serif", 15}, 15, 12, 3, 1, 1, 7, 15, 400, 0x17, 74},
        {{u"Liberation Mono", 21}, 20, 15, 5, 2, 0, 11, 11, 400, 0x36, 143},
        {{u"DejaVu Sans", 74}, 73, 58, 15, 10, 0, 32, 177, 400, 0x27, 411},
        {{u"DejaVu Sans", 81}, 82, 65, 17, 11, 0, 35, 197, 400, 0x27, 453},
    };
    MemoryDc dc;
    for (const MetricsCase& c : cases) {
        SelectedFont font(dc, c.spec);
        TEXTMETRICW tm{};
        ASSERT_TRUE(GetTextMetricsW(dc, &tm));
        const std::string name = std::string(c.spec.face.begin(), c.spec.face.end()) + " " +
                                 std::to_string(c.spec.height) + " " + std::to_string(c.spec.weight);
        EXPECT_EQ(tm.tmHeight, c.height) << name;
        EXPECT_EQ(tm.tmAscent, c.ascent) << name;
        EXPECT_EQ(tm.tmDescent, c.descent) << name;
        EXPECT_EQ(tm.tmInternalLeading, c.internal) << name;
        EXPECT_EQ(tm.tmExternalLeading, c.external) << name;
        EXPECT_EQ(tm.tmAveCharWidth, c.average) << name;
        EXPECT_EQ(tm.tmMaxCharWidth, c.maximum) << name;
        EXPECT_EQ(tm.tmWeight, c.weight) << name;
        EXPECT_EQ(tm.tmPitchAndFamily, c.pitch_family) << name;
        const auto hello = wide(u"Hello, World!");
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint32W(dc, hello.c_str(), static_cast<int>(hello.size()), &size));
        EXPECT_EQ(size.cx, c.hello_width) << name;
        EXPECT_EQ(size.cy, c.height) << name;
    }
}

// The partial extents are the sums of the advances; the count that fits stops at the first
// character ending beyond the limit.
TEST(TextExtent, PartialExtentsAndFit) {
    MemoryDc dc;
    SelectedFont font(dc, {u"Liberation Sans", -12});
    const auto text = wide(u"Hello, World!");
    const int n = static_cast<int>(text.size());
    std::vector<INT> dx(text.size());
    INT fit = -1;
    SIZE size{};
    ASSERT_TRUE(GetTextExtentExPointW(dc, text.c_str(), n, 30, &fit, dx.data(), &size));
    EXPECT_EQ(size.cx, 70);
    EXPECT_EQ(dx.back(), 70);
    for (int i = 0; i < n; ++i) {
        SIZE prefix{};
        GetTextExtentPoint32W(dc, text.c_str(), i + 1, &prefix);
        EXPECT_EQ(dx[static_cast<std::size_t>(i)], prefix.cx) << i;
    }
    int expected_fit = 0;
    while (expected_fit < n && dx[static_cast<std::size_t>(expected_fit)] <= 30) ++expected_fit;
    EXPECT_EQ(fit, expected_fit);
    EXPECT_GT(fit, 0);
    EXPECT_LT(fit, n);
}

TEST(TextExtent, EmptyAndBadInput) {
    MemoryDc dc;
    SelectedFont font(dc, {u"Liberation Sans", -12});
    SIZE size{-1, -1};
    const auto text = wide(u"abc");
    ASSERT_TRUE(GetTextExtentPoint32W(dc, text.c_str(), 0, &size));
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 0);
    EXPECT_FALSE(GetTextExtentPoint32W(nullptr, text.c_str(), 3, &size));
    EXPECT_FALSE(GetTextExtentPoint32W(dc, text.c_str(), -1, &size));
    TEXTMETRICW tm{};
    EXPECT_FALSE(GetTextMetricsW(nullptr, &tm));
}

// A long string and extreme heights measure without failing.
TEST(TextExtent, ExtremeInput) {
    MemoryDc dc;
    const std::basic_string<WCHAR> many(100000, static_cast<WCHAR>('x'));
    for (LONG height : {1L, -1L, 100000L, -100000L}) {
        SelectedFont font(dc, {u"Liberation Sans", height});
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32W(dc, many.c_str(), static_cast<int>(many.size()), &size)) << height;
        EXPECT_GT(size.cx, 0) << height;
    }
    // Unpaired surrogates are characters of their own.
    const WCHAR lone[] = {0xD800, 'a', 0xDC00, 0xD83D, 0xDE00};
    SelectedFont font(dc, {u"Liberation Sans", -12});
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32W(dc, lone, 5, &size));
}

TEST(TextAlign, KeptAndReturned) {
    MemoryDc dc;
    EXPECT_EQ(GetTextAlign(dc), TA_TOP | TA_LEFT);
    EXPECT_EQ(SetTextAlign(dc, TA_RIGHT | TA_BASELINE | TA_UPDATECP), TA_TOP | TA_LEFT);
    EXPECT_EQ(GetTextAlign(dc), TA_RIGHT | TA_BASELINE | TA_UPDATECP);
    EXPECT_EQ(SetTextAlign(nullptr, TA_LEFT), GDI_ERROR);
}

} // namespace

