// DrawTextW on every target: what it reports and where it draws, checked against the selected
// font's own measurements so that the same cases hold for any face.
#ifdef _WIN32
#include <windows.h>
#else
#include <win32.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const WCHAR* W(const std::u16string& text) { return reinterpret_cast<const WCHAR*>(text.c_str()); }

constexpr int surface_width = 320;
constexpr int surface_height = 200;
constexpr DWORD white = 0xFFFFFF;

// A white top-down 32-bit DIB in a memory DC, black transparent text, one face selected.
class DrawTextSurface {
public:
    explicit DrawTextSurface(const char16_t* face) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = surface_width;
        info.bmiHeader.biHeight = -surface_height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        dc_ = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        pixels_ = static_cast<DWORD*>(bits);
        old_bitmap_ = SelectObject(dc_, bitmap_);
        SetGraphicsMode(dc_, GM_ADVANCED);
        SetBkMode(dc_, TRANSPARENT);
        SetTextColor(dc_, RGB(0, 0, 0));
        if (face != nullptr) {
            font_ = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                NONANTIALIASED_QUALITY, 0, reinterpret_cast<const WCHAR*>(face));
            old_font_ = SelectObject(dc_, font_);
        }
        clear();
    }
    ~DrawTextSurface() {
        if (font_ != nullptr) {
            SelectObject(dc_, old_font_);
            DeleteObject(font_);
        }
        SelectObject(dc_, old_bitmap_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    DrawTextSurface(const DrawTextSurface&) = delete;
    DrawTextSurface& operator=(const DrawTextSurface&) = delete;

    HDC dc() const { return dc_; }
    void clear() { std::fill(pixels_, pixels_ + surface_width * surface_height, white); }
    bool ink(int x, int y) const { return (pixels_[y * surface_width + x] & 0xFFFFFF) != white; }
    DWORD pixel(int x, int y) const { return pixels_[y * surface_width + x] & 0xFFFFFF; }

    int line_height() const {
        TEXTMETRICW tm{};
        GetTextMetricsW(dc_, &tm);
        return tm.tmHeight;
    }
    int ascent() const {
        TEXTMETRICW tm{};
        GetTextMetricsW(dc_, &tm);
        return tm.tmAscent;
    }
    int average_width() const {
        TEXTMETRICW tm{};
        GetTextMetricsW(dc_, &tm);
        return tm.tmAveCharWidth;
    }
    int width(const std::u16string& text) const {
        SIZE size{};
        GetTextExtentPoint32W(dc_, W(text), static_cast<int>(text.size()), &size);
        return size.cx;
    }

    // The smallest rectangle holding every inked pixel; empty when nothing is inked.
    RECT ink_bounds() const {
        RECT box{surface_width, surface_height, 0, 0};
        for (int y = 0; y < surface_height; ++y)
            for (int x = 0; x < surface_width; ++x)
                if (ink(x, y)) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box;
    }
    bool any_ink() const { return ink_bounds().right > 0; }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_bitmap_ = nullptr;
    HFONT font_ = nullptr;
    HGDIOBJ old_font_ = nullptr;
    DWORD* pixels_ = nullptr;
};

// The default "System" face and a TrueType face found on both sides.
class DrawTextTest : public testing::TestWithParam<const char16_t*> {
protected:
    DrawTextSurface surface{GetParam()};

    int draw(const std::u16string& text, RECT& rect, UINT format, int count = -2) {
        return DrawTextW(surface.dc(), W(text), count == -2 ? static_cast<int>(text.size()) : count, &rect, format);
    }
};

INSTANTIATE_TEST_SUITE_P(Faces, DrawTextTest, testing::Values(nullptr, u"Tahoma"),
                         [](const testing::TestParamInfo<const char16_t*>& info) {
                             return std::string(info.param == nullptr ? "System" : "Tahoma");
                         });

struct MeasureCase {
    std::u16string text;
    UINT format;
    std::u16string width_of;  // the rectangle is this wide; empty: 1000
    std::vector<std::u16string> lines;  // what each line shows, as the font measures it
};

// DT_CALCRECT gives the widest line and the lines' height; the call returns that height.
TEST_P(DrawTextTest, CalcRectHoldsTheLines) {
    const std::vector<MeasureCase> cases = {
        {u"Hello", 0, u"", {u"Hello"}},
        {u"Hello\nWide World", 0, u"", {u"Hello", u"Wide World"}},
        {u"a\r\nbb\rccc\n\rd\n", 0, u"", {u"a", u"bb", u"ccc", u"d"}},
        {u"a\n\nb", 0, u"", {u"a", u"", u"b"}},
        {u"&File", 0, u"", {u"File"}},
        {u"&File", DT_NOPREFIX, u"", {u"&File"}},
        {u"a&&b&", 0, u"", {u"a&b&"}},
        {u"x&\ny", 0, u"", {u"x", u"y"}},
        {u"one two three", DT_WORDBREAK, u"one two three", {u"one two three"}},
        {u"one two three", DT_WORDBREAK, u"one two", {u"one ", u"two ", u"three"}},  // not at the space
        {u"one two three", DT_WORDBREAK | DT_SINGLELINE, u"one", {u"one two three"}},
        {u"abcdefgh", DT_WORDBREAK, u"a", {u"abcdefgh"}},
        {u"abcdefgh\nij", DT_WORDBREAK, u"a", {u"abcdefgh", u"", u"ij"}},
        {u"well-known", DT_WORDBREAK, u"well-kn", {u"well-", u"known"}},
        {u"Hello world", DT_END_ELLIPSIS, u"", {u"Hello world"}},
        // With DT_WORDBREAK, DT_END_ELLIPSIS cuts only the text's final line; DT_WORD_ELLIPSIS cuts
        // each word wider than the line, and with DT_EXPANDTABS drops the rest of its paragraph.
        {u"Supercalifragilistic Supercalifragilistic", DT_WORDBREAK | DT_END_ELLIPSIS, u"Sup...",
         {u"Supercalifragilistic", u"Sup..."}},
        {u"Supercalifragilistic Supercalifragilistic", DT_WORDBREAK | DT_WORD_ELLIPSIS, u"Sup...",
         {u"Sup...", u"Sup..."}},
        {u"Supercalifragilistic word more", DT_WORDBREAK | DT_WORD_ELLIPSIS | DT_EXPANDTABS, u"Sup...", {u"Sup..."}},
        {u"x\nSupercalifragilistic word\nend", DT_WORDBREAK | DT_WORD_ELLIPSIS | DT_EXPANDTABS, u"Sup...",
         {u"x", u"Sup...", u"", u"end"}},
    };
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        const int width = c.width_of.empty() ? 1000 : surface.width(c.width_of);
        RECT rect{7, 11, 7 + width, 300};
        const int height = draw(c.text, rect, c.format | DT_CALCRECT);
        int widest = 0;
        for (const auto& line : c.lines) widest = std::max(widest, surface.width(line));
        const int expected_height = static_cast<int>(c.lines.size()) * surface.line_height();
        EXPECT_EQ(height, expected_height);
        EXPECT_EQ(rect.left, 7);
        EXPECT_EQ(rect.top, 11);
        EXPECT_EQ(rect.right, 7 + widest);
        EXPECT_EQ(rect.bottom, 11 + expected_height);
        EXPECT_FALSE(surface.any_ink());
    }
}

TEST_P(DrawTextTest, TabsExpandToEightAverageWidths) {
    RECT rect{0, 0, 1000, 100};
    draw(u"a\tb", rect, DT_EXPANDTABS | DT_CALCRECT);
    EXPECT_EQ(rect.right, 8 * surface.average_width() + surface.width(u"b"));
    rect = {0, 0, 1000, 100};
    draw(u"a\tb", rect, DT_CALCRECT);
    EXPECT_EQ(rect.right, surface.width(u"a\tb"));
}

// A line as its pieces between tabs, each drawn at the next tab stop after the one before.
using LinePieces = std::vector<std::u16string>;

struct PiecesCase {
    std::u16string text;
    UINT format;
    std::u16string width_of;  // the rectangle is this wide, plus the next two
    int tab_stops;            // tab stops
    int extra;                // pixels
    int lines_high;           // the rectangle's height in lines,
    int short_by;             // less these pixels: the last line shown crosses the bottom
    std::vector<LinePieces> lines;
};

// DrawTextW draws exactly the lines given, piece by piece: with DT_EXPANDTABS a tab cuts a line
// into pieces, each fitted into the room left for it, and the ellipses fall where the platform
// puts them.
TEST_P(DrawTextTest, LinesDrawAsTheirPieces) {
    const UINT wrap = DT_WORDBREAK | DT_NOPREFIX;
    const UINT tabs = wrap | DT_EXPANDTABS | DT_NOCLIP;  // so that text past a narrow rectangle shows
    const std::vector<PiecesCase> cases = {
        // A word wider than the line ends at a tab, which starts the next line; a piece that
        // starts past the right edge goes on whole.
        {u"hello\tworld tab", tabs, u"", 0, 1, 10, 0, {{u"hello"}, {u"", u"world tab"}}},
        {u"hello\tworld tab", tabs, u"", 1, -1, 10, 0, {{u"hello", u"world tab"}}},
        // The piece after the tab is broken in the room left for it, never at the tab.
        {u"hello\tworld tab", tabs, u"wor", 1, 0, 10, 0, {{u"hello", u"world"}, {u"tab"}}},
        {u"hello\tworld tab", tabs, u"world ", 1, 0, 10, 0, {{u"hello", u"world "}, {u"tab"}}},
        // DT_END_ELLIPSIS: the last line the rectangle shows, broken as any other, ends in "..."
        // when more text follows it, tabs or no tabs; without clipping nothing is cut.
        {u"ab\ncd\nef\ngh", wrap | DT_END_ELLIPSIS, u"", 0, 200, 3, 1, {{u"ab"}, {u"cd"}, {u"ef..."}}},
        {u"ab\ncd\nef\ngh", DT_END_ELLIPSIS, u"", 0, 200, 3, 1, {{u"ab"}, {u"cd"}, {u"ef..."}}},
        {u"ab\ncd\nef", wrap | DT_END_ELLIPSIS, u"", 0, 200, 3, 1, {{u"ab"}, {u"cd"}, {u"ef"}}},
        {u"ab\ncd\nef\ngh", wrap | DT_END_ELLIPSIS | DT_NOCLIP, u"", 0, 200, 3, 1,
         {{u"ab"}, {u"cd"}, {u"ef"}, {u"gh"}}},
        {u"ab\ncd\nab\tcd\ngh", wrap | DT_EXPANDTABS | DT_END_ELLIPSIS, u"", 0, 200, 3, 1, {{u"ab"}, {u"cd"}, {u"ab..."}}},
        {u"one Supercalifragilistic", wrap | DT_END_ELLIPSIS, u"one Sup...", 0, 0, 1, 1, {{u"one ..."}}},
        {u"Supercalifragilistic word", wrap | DT_END_ELLIPSIS, u"Sup...", 0, 0, 1, 1, {{u"Sup..."}}},
        {u"x\nSupercalifragilistic\nend", wrap | DT_END_ELLIPSIS, u"Sup...", 0, 0, 3, 1,
         {{u"x"}, {u"Supercalifragilistic"}, {u"..."}}},
        // Unbroken lines: DT_END_ELLIPSIS cuts only the text's final line, DT_WORD_ELLIPSIS each one.
        {u"Supercalifragilistic\nSupercalifragilistic", DT_END_ELLIPSIS, u"Sup...", 0, 0, 10, 0,
         {{u"Supercalifragilistic"}, {u"Sup..."}}},
        {u"Supercalifragilistic\nSupercalifragilistic", DT_WORD_ELLIPSIS, u"Sup...", 0, 0, 10, 0,
         {{u"Sup..."}, {u"Sup..."}}},
        // The text's final line is cut in its last piece.
        {u"ab\tSupercalifragilistic", tabs | DT_END_ELLIPSIS, u"Sup...", 1, 0, 10, 0, {{u"ab", u"Sup..."}}},
        // DT_WORD_ELLIPSIS leaves the last line shown alone and cuts a word too wide for its room.
        {u"ab\ncd\nef\ngh", wrap | DT_WORD_ELLIPSIS, u"", 0, 200, 3, 1, {{u"ab"}, {u"cd"}, {u"ef"}}},
        {u"ab\tSupercalifragilistic y", tabs | DT_WORD_ELLIPSIS, u"Sup...", 1, 0, 10, 0, {{u"ab", u"Sup..."}}},
        // Without word breaks DT_WORD_ELLIPSIS cuts the first piece passing the right edge,
        // DT_END_ELLIPSIS only the last one.
        {u"ab\tSupercalifragilistic\tx", DT_EXPANDTABS | DT_WORD_ELLIPSIS, u"Sup...", 1, 0, 10, 0, {{u"ab", u"Sup..."}}},
        {u"ab\tSupercalifragilistic\tx", DT_EXPANDTABS | DT_END_ELLIPSIS | DT_NOCLIP, u"Sup...", 1, 0, 10, 0,
         {{u"ab", u"Supercalifragilistic", u"x"}}},
        {u"ab\tSupercalifragilistic", DT_EXPANDTABS | DT_END_ELLIPSIS, u"Sup...", 1, 0, 10, 0, {{u"ab", u"Sup..."}}},
    };
    const int lh = surface.line_height();
    const int tab = 8 * surface.average_width();
    DrawTextSurface expected{GetParam()};
    for (const PiecesCase& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()) + " " + std::to_string(c.format));
        const int width = surface.width(c.width_of) + c.tab_stops * tab + c.extra;
        const RECT box{0, 5, width, 5 + c.lines_high * lh - c.short_by};
        surface.clear();
        RECT rect = box;
        EXPECT_EQ(draw(c.text, rect, c.format), static_cast<int>(c.lines.size()) * lh);

        expected.clear();
        const UINT clip = (c.format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            int x = 0;
            for (std::size_t k = 0; k < c.lines[i].size(); ++k) {
                const std::u16string& piece = c.lines[i][k];
                if (k > 0) x = (x / tab + 1) * tab;
                ExtTextOutW(expected.dc(), box.left + x, box.top + static_cast<int>(i) * lh, clip, &box, W(piece),
                            static_cast<UINT>(piece.size()), nullptr);
                x += expected.width(piece);
            }
        }
        int differing = 0;
        for (int y = 0; y < surface_height; ++y)
            for (int x = 0; x < surface_width; ++x) differing += surface.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0);
        EXPECT_TRUE(surface.any_ink());
    }
}

TEST_P(DrawTextTest, EllipsisShortensToFit) {
    const std::u16string text = u"Hello world";
    RECT rect{0, 0, 0, 100};
    draw(text, rect, DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_EQ(rect.right, surface.width(u"..."));
    rect = {0, 0, surface.width(u"Hel..."), 100};
    draw(text, rect, DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_EQ(rect.right, surface.width(u"Hel..."));
    rect = {0, 0, -1, 100};
    draw(text, rect, DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_EQ(rect.right, surface.width(text));
}

// Without DT_WORDBREAK a line is cut for its dots as DT_END_ELLIPSIS cuts it, inside a word too:
// "one two three" at the width of "one t..." keeps the "t".
TEST_P(DrawTextTest, WordEllipsisOnOneLineCutsAsEndEllipsis) {
    struct Case {
        std::u16string text, width_of;
        UINT extra;
    };
    const Case cases[] = {
        {u"one two three", u"one t...", DT_SINGLELINE},
        {u"one two three", u"one t...", 0},
        {u"Supercalifragilistic word", u"Superc...", DT_SINGLELINE},
        {u"ab Supercalifragilistic", u"ab Su...", DT_SINGLELINE | DT_RIGHT},
    };
    for (const Case& c : cases) {
        RECT rect{0, 0, surface.width(c.width_of), 40};
        RECT measured = rect;
        draw(c.text, measured, DT_WORD_ELLIPSIS | DT_CALCRECT | c.extra);
        EXPECT_EQ(measured.right, surface.width(c.width_of)) << std::string(c.text.begin(), c.text.end());
        surface.clear();
        draw(c.text, rect, DT_END_ELLIPSIS | c.extra);
        std::vector<DWORD> end_ellipsis;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < rect.right + 4; ++x) end_ellipsis.push_back(surface.pixel(x, y));
        surface.clear();
        draw(c.text, rect, DT_WORD_ELLIPSIS | c.extra);
        std::vector<DWORD> word_ellipsis;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < rect.right + 4; ++x) word_ellipsis.push_back(surface.pixel(x, y));
        EXPECT_EQ(word_ellipsis, end_ellipsis) << std::string(c.text.begin(), c.text.end());
        EXPECT_TRUE(surface.any_ink());
    }
}

TEST_P(DrawTextTest, EmptyAndZeroLengthTexts) {
    const int lh = surface.line_height();
    RECT rect{10, 20, 60, 90};
    EXPECT_EQ(draw(u"", rect, DT_CALCRECT, -1), lh);
    EXPECT_EQ(rect.right, 10);
    EXPECT_EQ(rect.bottom, 20);
    rect = {10, 20, 60, 90};
    EXPECT_EQ(draw(u"", rect, DT_CALCRECT, 0), lh);
    EXPECT_EQ(rect.right, 10);
    EXPECT_EQ(rect.bottom, 20 + lh);
    rect = {10, 20, 60, 90};
    EXPECT_EQ(draw(u"abc", rect, DT_CALCRECT, 0), lh);
    EXPECT_EQ(rect.right, 60);
    EXPECT_EQ(rect.bottom, 90);
    EXPECT_FALSE(surface.any_ink());
}

TEST_P(DrawTextTest, FailsWithoutDcOrText) {
    RECT rect{0, 0, 100, 100};
    EXPECT_EQ(DrawTextW(nullptr, W(u"abc"), 3, &rect, 0), 0);
    EXPECT_EQ(DrawTextW(surface.dc(), nullptr, 3, &rect, 0), 0);
    EXPECT_EQ(DrawTextW(surface.dc(), nullptr, -1, &rect, 0), 0);
}

// A single line is placed with each of the rectangle's and the line's heights halved apart.
TEST_P(DrawTextTest, SingleLineVerticalPlacement) {
    const int lh = surface.line_height();
    for (int height : {-7, -1, 0, 1, 2, 3, 40, 41}) {
        SCOPED_TRACE(height);
        RECT rect{5, 9, 200, 9 + height};
        const int centred = draw(u"Hxy", rect, DT_SINGLELINE | DT_VCENTER);
        EXPECT_EQ(centred, height / 2 - lh / 2 + lh);
        const int bottom = draw(u"Hxy", rect, DT_SINGLELINE | DT_BOTTOM);
        EXPECT_EQ(bottom, height == 0 ? 1 : height);  // zero would mean failure
        RECT calc = rect;
        draw(u"Hxy", calc, DT_SINGLELINE | DT_BOTTOM | DT_CALCRECT);
        EXPECT_EQ(calc.bottom, 9 + height);
    }
}

struct AlignCase {
    UINT format;
    int expected_left;  // where the line starts, as a function of the rectangle and the width
};

TEST_P(DrawTextTest, InkStaysWithinTheAlignedLine) {
    const std::u16string text = u"Hxy";
    const int w = surface.width(text);
    const RECT box{31, 40, 130, 140};
    const std::vector<AlignCase> cases = {
        {DT_LEFT, box.left}, {DT_CENTER, (box.left + box.right - w) / 2}, {DT_RIGHT, box.right - w}};
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(c.format);
        surface.clear();
        RECT rect = box;
        draw(text, rect, c.format);
        const RECT ink = surface.ink_bounds();
        EXPECT_GE(ink.left, c.expected_left);
        EXPECT_LE(ink.right, c.expected_left + w + 1);
        EXPECT_GE(ink.top, box.top);
        EXPECT_LE(ink.bottom, box.top + surface.line_height());
    }
}

TEST_P(DrawTextTest, ClipsToTheRectangleUnlessNoClip) {
    const std::u16string text = u"WWWWWW\nWWWWWW\nWWWWWW\nWWWWWW";
    const int lh = surface.line_height();
    RECT rect{20, 30, 20 + surface.width(u"WW"), 30 + lh + lh / 2};
    const int height = draw(text, rect, 0);
    EXPECT_EQ(height, 2 * lh);  // the line crossing the bottom is the last
    RECT ink = surface.ink_bounds();
    EXPECT_GE(ink.left, rect.left);
    EXPECT_LE(ink.right, rect.right);
    EXPECT_LE(ink.bottom, rect.bottom);

    surface.clear();
    EXPECT_EQ(draw(text, rect, DT_NOCLIP), 4 * lh);
    ink = surface.ink_bounds();
    EXPECT_GT(ink.right, rect.right);
    EXPECT_GT(ink.bottom, 30 + 3 * lh);
}

// The prefixed character gets a one-pixel line in the text colour below the baseline, drawn
// with the current position, which stays at its end.
TEST_P(DrawTextTest, PrefixUnderline) {
    SetTextColor(surface.dc(), RGB(200, 0, 0));
    MoveToEx(surface.dc(), 3, 4, nullptr);
    RECT rect{10, 10, 200, 100};
    draw(u"H&ello", rect, 0);
    const int y = 10 + surface.ascent() + 1;
    const int from = 10 + surface.width(u"H");
    const int to = 10 + surface.width(u"He") - 1;
    for (int x = 0; x < surface_width; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(surface.pixel(x, y), x >= from && x < to ? 0xC80000u : white);
    }
    POINT position{};
    GetCurrentPositionEx(surface.dc(), &position);
    EXPECT_EQ(position.x, to);
    EXPECT_EQ(position.y, y);

    // Cut at the rectangle's right edge; not drawn at all when it starts beyond it.
    rect = {10, 10, from + 2, 100};
    draw(u"H&ello", rect, 0);
    GetCurrentPositionEx(surface.dc(), &position);
    EXPECT_EQ(position.x, from + 2);
    MoveToEx(surface.dc(), 3, 4, nullptr);
    rect = {10, 10, from - 1, 100};
    draw(u"H&ello", rect, 0);
    GetCurrentPositionEx(surface.dc(), &position);
    EXPECT_EQ(position.x, 3);
}

TEST_P(DrawTextTest, NoPrefixDrawsNoUnderline) {
    MoveToEx(surface.dc(), 3, 4, nullptr);
    RECT rect{10, 10, 200, 100};
    draw(u"H&ello", rect, DT_NOPREFIX);
    POINT position{};
    GetCurrentPositionEx(surface.dc(), &position);
    EXPECT_EQ(position.x, 3);
    EXPECT_EQ(position.y, 4);
}

TEST_P(DrawTextTest, BadInputNeverFails) {
    std::u16string long_text;
    for (int i = 0; i < 20000; ++i) long_text += u"word ";
    RECT rect{0, 0, 150, 100};
    EXPECT_GT(draw(long_text, rect, DT_WORDBREAK), 0);
    rect = {0, 0, 150, 100};
    EXPECT_EQ(draw(long_text, rect, DT_WORDBREAK | DT_CALCRECT) % surface.line_height(), 0);
    // A line holds 1024 characters: a longer word goes on over as many lines, a line that is
    // not broken drops the rest.
    const std::u16string one_word(100000, u'x');
    rect = {0, 0, 150, 100};
    EXPECT_EQ(draw(one_word, rect, DT_WORDBREAK | DT_CALCRECT), 98 * surface.line_height());
    const int held = rect.right;
    rect = {0, 0, 150, 100};
    EXPECT_EQ(draw(one_word, rect, DT_CALCRECT), surface.line_height());
    EXPECT_EQ(rect.right, held);
    EXPECT_EQ(held, surface.width(one_word.substr(0, 1024)));
    const std::u16string surrogates = {0xD800, u'a', 0xDC00, 0xDBFF, 0xDFFF, 0xDC00, 0xD800};
    rect = {0, 0, 150, 100};
    EXPECT_EQ(draw(surrogates, rect, DT_WORDBREAK), surface.line_height());
    rect = {100, 100, 10, 10};
    EXPECT_EQ(draw(u"Hello\nworld", rect, DT_WORDBREAK | DT_END_ELLIPSIS | DT_CENTER), surface.line_height());
}

TEST_P(DrawTextTest, MissingRectangleIsRefused) {
#ifdef _WIN32
    GTEST_SKIP() << "the platform faults on a missing rectangle";
#endif
    EXPECT_EQ(DrawTextW(surface.dc(), W(u"abc"), 3, nullptr, 0), 0);
}

} // namespace
