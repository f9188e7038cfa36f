// The DrawTextW layout with made-up character widths: where lines break, what each line holds,
// where it goes, and what the call reports, independent of any font.
#include "user/draw_text/text_layout.h"

#include <win32.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace layer::user::draw_text;

// Letters 10 wide, 'i' and '.' narrower, spaces 5; lines 16 high with the baseline at 13.
class FixedMeasure final : public TextMeasure {
public:
    // Every character is 10 wide except 'i' (4), '.' (3) and space (5), so each expected break
    // below can be worked out by hand.
    static int width_of(char16_t c) {
        switch (c) {
        case u'i': return 4;
        case u'.': return 3;
        case u' ': return 5;
        default: return 10;
        }
    }
    // Sums the character widths. An empty run measures 0 by 0, so an empty line adds no width; any
    // other run is 16 high.
    Extent extent(std::u16string_view text) const override {
        int w = 0;
        for (char16_t c : text) w += width_of(c);
        return {w, text.empty() ? 0 : 16};
    }
    // Counts how many leading characters fit in max_width, stopping at the first that would
    // overflow. For example, "abc" at 25 gives 2, since 20 + 10 > 25. A negative width, or a first
    // character wider than the room, gives 0.
    std::size_t fit(std::u16string_view text, int max_width) const override {
        int w = 0;
        std::size_t n = 0;
        while (n < text.size() && w + width_of(text[n]) <= max_width) w += width_of(text[n++]);
        return n;
    }
};

// 16 and 13 match FixedMeasure's line height and baseline; eight times the 7 gives the 56-pixel
// tab stops expected below.
constexpr FontMetrics font{16, 13, 7};

// Flattens a TextLayout into strings and first-run positions so that a whole case compares with
// one EXPECT_EQ.
struct Laid {
    std::vector<std::u16string> lines;  // the runs of each line, joined with '|'
    std::vector<int> xs;                // each line's first run
    std::vector<int> ys;
    int height;
    int width;
};

// Reads each line's position from runs.front(), so every placed line, an empty one too, must hold
// at least one run.
Laid lay_out(std::u16string_view text, unsigned format, Box box) {
    FixedMeasure measure;
    TextLayout layout = lay_out_text(text, format, box, font, measure);
    Laid out{{}, {}, {}, layout.height, layout.width};
    for (const PlacedLine& line : layout.lines) {
        std::u16string joined;
        // The separator goes before every run but the first, so a line with one run shows no '|'.
        for (std::size_t i = 0; i < line.runs.size(); ++i) joined += (i ? u"|" : u"") + line.runs[i].text;
        out.lines.push_back(joined);
        out.xs.push_back(line.runs.front().x);
        out.ys.push_back(line.runs.front().y);
    }
    return out;
}

struct BreakCase {
    const char* name;
    std::u16string text;
    int width;
    unsigned format;
    std::vector<std::u16string> lines;
};

class LineBreaks : public testing::TestWithParam<BreakCase> {};

// DT_NOCLIP and a 1000-high box keep every line, so the reported height must be exactly the line
// count times 16.
TEST_P(LineBreaks, SplitsAsThePlatform) {
    const BreakCase& c = GetParam();
    Laid laid = lay_out(c.text, c.format | DT_NOCLIP, {0, 0, c.width, 1000});
    EXPECT_EQ(laid.lines, c.lines);
    EXPECT_EQ(laid.height, static_cast<int>(c.lines.size()) * font.height);
}

// For example, in "end_ellipsis", "abc..." is 30 + 9 = 39 wide and fits in 45, while "abcd..."
// would be 49.
INSTANTIATE_TEST_SUITE_P(
    DrawText, LineBreaks,
    testing::Values(
        BreakCase{"every_kind_of_line_break", u"a\r\nb\rc\nd\n\re\n\nf", 1000, 0, {u"a", u"b", u"c", u"d", u"e", u"", u"f"}},
        BreakCase{"final_break_adds_no_line", u"a\n", 1000, 0, {u"a"}},
        BreakCase{"single_line_keeps_breaks", u"a\r\nb", 1000, DT_SINGLELINE, {u"a\r\nb"}},
        BreakCase{"words_fill_the_width", u"aa bb cc", 25, DT_WORDBREAK, {u"aa ", u"bb ", u"cc"}},
        BreakCase{"one_space_dropped_at_the_edge", u"aa   bb", 20, DT_WORDBREAK, {u"aa", u"  ", u"bb"}},
        BreakCase{"leading_spaces_make_a_line", u"  aaa", 25, DT_WORDBREAK, {u"  ", u"aaa"}},
        BreakCase{"long_word_stays_whole", u"aaaaa bb", 25, DT_WORDBREAK, {u"aaaaa", u"bb"}},
        BreakCase{"long_word_before_a_break_leaves_an_empty_line", u"aaaaa\nb", 25, DT_WORDBREAK, {u"aaaaa", u"", u"b"}},
        BreakCase{"long_word_at_the_end_leaves_none", u"aaaaa", 25, DT_WORDBREAK, {u"aaaaa"}},
        BreakCase{"after_a_hyphen", u"aa-bbb", 35, DT_WORDBREAK, {u"aa-", u"bbb"}},
        BreakCase{"hyphen_before_a_later_space", u"a-b c", 30, DT_WORDBREAK, {u"a-", u"b c"}},
        BreakCase{"never_before_a_full_stop", u"a .bbb", 25, DT_WORDBREAK, {u"a .bbb"}},
        BreakCase{"negative_width_never_breaks", u"aa bb", -1, DT_WORDBREAK, {u"aa bb"}},
        BreakCase{"prefix_removed", u"a&bc&&d", 1000, 0, {u"abc&d"}},
        BreakCase{"prefix_kept", u"a&b", 1000, DT_NOPREFIX, {u"a&b"}},
        BreakCase{"trailing_prefix_stays_only_at_the_end", u"a&\nb&", 1000, 0, {u"a", u"b&"}},
        BreakCase{"tabs_split_runs", u"a\tb\tc", 1000, DT_EXPANDTABS, {u"a|b|c"}},
        BreakCase{"end_ellipsis", u"abcdef", 45, DT_END_ELLIPSIS, {u"abc..."}},
        BreakCase{"ellipsis_alone_when_nothing_fits", u"abcdef", 0, DT_END_ELLIPSIS, {u"..."}},
        BreakCase{"ellipsis_needs_a_width", u"abcdef", -1, DT_END_ELLIPSIS, {u"abcdef"}}),
    [](const testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

// The box is left, top, right, bottom; x and y are the first run's position and height is what the
// call reports.
struct PlaceCase {
    const char* name;
    unsigned format;
    Box box;
    int x;
    int y;
    int height;
};

class Placement : public testing::TestWithParam<PlaceCase> {};

// "abc" is 30 wide and 16 high.
TEST_P(Placement, PutsTheLineWhereThePlatformDoes) {
    const PlaceCase& c = GetParam();
    Laid laid = lay_out(u"abc", c.format, c.box);
    ASSERT_EQ(laid.lines.size(), 1u);
    EXPECT_EQ(laid.xs[0], c.x);
    EXPECT_EQ(laid.ys[0], c.y);
    EXPECT_EQ(laid.height, c.height);
}

// Centring truncates: (10 + 5 - 30) / 2 = -7. For vertical centring the box and line heights are
// halved apart: 95 / 2 - 16 / 2 = 39, giving y = 42 and height 39 + 16 = 55. In the short box, -5
// / 2 - 8 = -10, giving y = -7 and height 6. DT_BOTTOM puts the line at 90 - 16 = 74, and the
// height is 54 + 16 = 70.
INSTANTIATE_TEST_SUITE_P(
    DrawText, Placement,
    testing::Values(PlaceCase{"left_top", 0, {10, 20, 100, 90}, 10, 20, 16},
                    PlaceCase{"centre_rounds_the_sum", DT_CENTER, {10, 20, 41, 90}, 10, 20, 16},
                    PlaceCase{"centre_of_a_narrow_box", DT_CENTER, {10, 20, 5, 90}, -7, 20, 16},
                    PlaceCase{"right", DT_RIGHT, {10, 20, 100, 90}, 70, 20, 16},
                    PlaceCase{"vcenter_needs_single_line", DT_VCENTER, {10, 20, 100, 90}, 10, 20, 16},
                    PlaceCase{"vcenter_halves_each_height", DT_VCENTER | DT_SINGLELINE, {10, 3, 100, 98}, 10, 42, 55},
                    PlaceCase{"vcenter_in_a_short_box", DT_VCENTER | DT_SINGLELINE, {10, 3, 100, -2}, 10, -7, 6},
                    PlaceCase{"bottom", DT_BOTTOM | DT_SINGLELINE, {10, 20, 100, 90}, 10, 74, 70}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// Layout stops after the first line whose bottom passes the box's bottom. At 31 the second line
// ends at 32 and is the last; at 32 it ends exactly on the edge, so a third follows. DT_CALCRECT
// measures all four lines, 64 high.
TEST(DrawTextLayout, StopsBelowTheBoxUnlessUnclippedOrMeasuring) {
    const std::u16string text = u"a\nb\nc\nd";
    EXPECT_EQ(lay_out(text, 0, {0, 0, 100, 20}).lines.size(), 2u);
    EXPECT_EQ(lay_out(text, 0, {0, 0, 100, 31}).lines.size(), 2u);
    EXPECT_EQ(lay_out(text, 0, {0, 0, 100, 32}).lines.size(), 3u);
    EXPECT_EQ(lay_out(text, DT_NOCLIP, {0, 0, 100, 20}).lines.size(), 4u);
    EXPECT_EQ(lay_out(text, DT_CALCRECT, {0, 0, 100, 20}).height, 64);
}

TEST(DrawTextLayout, TabsStopEveryEightAverageWidths) {
    // Stops are 56 apart: "a" ends at 10, "bbbbbb" runs from 56 to 116, "c" starts at 168.
    Laid laid = lay_out(u"a\tbbbbbb\tc", DT_EXPANDTABS, {0, 0, 1000, 100});
    // The reported width is where the last run ends.
    EXPECT_EQ(laid.width, 178);
}

// 'c' starts at 5 + 20 = 25; x1 is its last pixel, 25 + 10 - 1, and the line sits one pixel below
// the baseline.
TEST(DrawTextLayout, UnderlineUnderThePrefixedCharacter) {
    FixedMeasure measure;
    TextLayout layout = lay_out_text(u"ab&cd", 0, {5, 7, 200, 100}, font, measure);
    ASSERT_TRUE(layout.lines[0].underline.has_value());
    const PlacedUnderline& line = *layout.lines[0].underline;
    EXPECT_EQ(line.x0, 25);
    EXPECT_EQ(line.x1, 34);
    EXPECT_EQ(line.y, 7 + 13 + 1);
}

// The prefixed 'b' is drawn at the tab stop 56, yet the underline lands one character further on.
TEST(DrawTextLayout, UnderlineMovesOneCharacterPerTabBeforeIt) {
    FixedMeasure measure;
    TextLayout layout = lay_out_text(u"a\t&bc", DT_EXPANDTABS, {0, 0, 200, 100}, font, measure);
    ASSERT_TRUE(layout.lines[0].underline.has_value());
    EXPECT_EQ(layout.lines[0].underline->x0, 56 + 10);  // under the 'c'
}

// Each "abcd " is 45 wide, so two fit in 100 (90) and a third would not (135). DT_CALCRECT
// measures past the 10-high box.
TEST(DrawTextLayout, LongTextsLayOutWithoutTrouble) {
    std::u16string words;
    for (int i = 0; i < 20000; ++i) words += u"abcd ";
    Laid laid = lay_out(words, DT_WORDBREAK | DT_CALCRECT, {0, 0, 100, 10});
    EXPECT_EQ(laid.lines.size(), 10000u);  // two words a line
    // A line holds 1024 characters; a longer word goes on to the next.
    std::u16string one_word(100000, u'x');
    Laid long_word = lay_out(one_word, DT_WORDBREAK | DT_CALCRECT, {0, 0, 100, 10});
    // 100000 characters in 1024-character lines make 98 lines, each 10240 wide.
    EXPECT_EQ(long_word.width, 10240);
    EXPECT_EQ(long_word.lines.size(), 98u);
}

} // namespace
