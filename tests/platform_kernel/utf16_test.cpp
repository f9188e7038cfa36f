// Conversions between UTF-16 names and the UTF-8 of Linux.
#include "kernel/utf16.h"

#include <gtest/gtest.h>

namespace {

// One text in both encodings: UTF-16 and UTF-8.
struct Pair {
    std::u16string wide;
    std::string narrow;
};

class RoundTrip : public testing::TestWithParam<Pair> {};

// Checks both directions, so each pair must convert back exactly.
TEST_P(RoundTrip, ConvertsBothWays) {
    EXPECT_EQ(layer::to_utf8(GetParam().wide), GetParam().narrow);
    EXPECT_EQ(layer::to_utf16(GetParam().narrow), GetParam().wide);
}

// Covers the empty text, ASCII, a two-byte character, a three-byte character, and one outside the
// basic plane, which is a surrogate pair in UTF-16 and four bytes in UTF-8.
INSTANTIATE_TEST_SUITE_P(Texts, RoundTrip,
                         testing::Values(Pair{u"", ""}, Pair{u"img.jpg", "img.jpg"}, Pair{u"\u00e9", "\xC3\xA9"},
                                         Pair{u"\u6f22", "\xE6\xBC\xA2"}, Pair{u"\U0001F600", "\xF0\x9F\x98\x80"}));

TEST(Utf16, UnpairedSurrogatesStayDistinct) {
    // By default a lone surrogate is encoded by itself in three bytes, rather than being replaced.
    // Different lone units therefore give different results.
    const std::string high = layer::to_utf8(std::u16string(1, char16_t(0xD800)));
    const std::string low = layer::to_utf8(std::u16string(1, char16_t(0xDC00)));
    EXPECT_EQ(high, "\xED\xA0\x80");
    EXPECT_NE(high, low);
}

TEST(Utf16, UnpairedSurrogatesReplacedForValidText) {
    // With LoneSurrogates::replace, each lone unit becomes U+FFFD, which is EF BF BD in UTF-8.
    const auto replaced = [](std::u16string text) { return layer::to_utf8(text, layer::LoneSurrogates::replace); };
    EXPECT_EQ(replaced(u"a" + std::u16string(1, char16_t(0xD800)) + u"b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(replaced(std::u16string(1, char16_t(0xDC00)) + std::u16string(1, char16_t(0xD800))),
              "\xEF\xBF\xBD\xEF\xBF\xBD"); // a pair in the wrong order
    EXPECT_EQ(replaced(u"\U0001F600"), "\xF0\x9F\x98\x80");     // a whole pair stays
}

// In the other direction, bytes that are not valid UTF-8 become U+FFFD. An overlong two-byte form
// gives one replacement per byte.
TEST(Utf16, InvalidBytesBecomeReplacementCharacters) {
    EXPECT_EQ(layer::to_utf16("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(layer::to_utf16("\xC3"), u"\uFFFD");          // cut short
    EXPECT_EQ(layer::to_utf16("\xC0\xAF"), u"\uFFFD\uFFFD"); // overlong
}

TEST(Utf16, PlatformPathsUseSlashes) {
    // Backslashes become slashes, and a null wide pointer gives an empty path.
    EXPECT_EQ(layer::to_native_path(u"dir\\sub\\file.txt"), "dir/sub/file.txt");
    EXPECT_EQ(layer::to_native_path("./out.cpp"), "./out.cpp");
    EXPECT_EQ(layer::to_native_path(static_cast<const char16_t*>(nullptr)), "");
}

} // namespace
