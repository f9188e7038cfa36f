// Drawn text: where its pixels go by alignment, background mode and clipping, and what does not
// change them (the ROP2 mode).
#include "text_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace gdi_test;

namespace {

constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t ink = 0x000000; // the default text colour on a 32-bit surface

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < left; }
};

// The bounding box of every pixel that is not `background`.
Box ink_box(const Surface& s, std::uint32_t background = white) {
    Box b;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.at(x, y) != background) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x + 1);
                b.bottom = std::max(b.bottom, y + 1);
            }
    return b;
}

std::vector<std::uint32_t> pixels_of(const Surface& s) { return {s.pixels(), s.pixels() + s.width() * s.height()}; }

class TextOutput : public ::testing::Test {
protected:
    TextOutput() : surface_(160, 60, white) {
        SetGraphicsMode(surface_.dc(), GM_ADVANCED);
        SetBkMode(surface_.dc(), TRANSPARENT);
    }
    void draw(int x, int y, std::u16string_view s) {
        const auto t = wide(s);
        ASSERT_TRUE(TextOutW(surface_.dc(), x, y, t.c_str(), static_cast<int>(t.size())));
    }
    SIZE extent(std::u16string_view s) {
        const auto t = wide(s);
        SIZE size{};
        GetTextExtentPoint32W(surface_.dc(), t.c_str(), static_cast<int>(t.size()), &size);
        return size;
    }
    Surface surface_;
};

// Drawing at the top left puts the ink inside the cell the extents give, below the reference
// point; the other alignments move the same ink by the extent and the ascent.
TEST_F(TextOutput, AlignmentsMoveTheInkByTheCell) {
    SelectedFont font(surface_.dc(), {u"Liberation Sans", -16, FW_NORMAL, ANSI_CHARSET, DEFAULT_PITCH, NONANTIALIASED_QUALITY});
    TEXTMETRICW tm{};
    GetTextMetricsW(surface_.dc(), &tm);
    const SIZE size = extent(u"Hxg");
    draw(20, 10, u"Hxg");
    const Box reference = ink_box(surface_);
    ASSERT_FALSE(reference.empty());
    EXPECT_GE(reference.left, 20);
    EXPECT_LE(reference.right, 20 + size.cx + 1);
    EXPECT_GE(reference.top, 10);
    EXPECT_LE(reference.bottom, 10 + tm.tmHeight);
    const std::vector<std::uint32_t> expected = pixels_of(surface_);
    struct Case {
        UINT align;
        int x, y;
    };
    const Case cases[] = {
        {TA_RIGHT | TA_TOP, 20 + size.cx, 10},
        {TA_LEFT | TA_BASELINE, 20, 10 + tm.tmAscent},
        {TA_LEFT | TA_BOTTOM, 20, 10 + tm.tmHeight},
        {TA_RIGHT | TA_BASELINE, 20 + size.cx, 10 + tm.tmAscent},
    };
    for (const Case& c : cases) {
        surface_.fill_all(white);
        SetTextAlign(surface_.dc(), c.align);
        draw(c.x, c.y, u"Hxg");
        EXPECT_EQ(pixels_of(surface_), expected) << c.align;
    }
}

// The platform draws text in the text colour whatever the ROP2 mode.
TEST_F(TextOutput, RopModeDoesNotApply) {
    SelectedFont font(surface_.dc(), {u"Liberation Sans", -14, FW_NORMAL, ANSI_CHARSET, DEFAULT_PITCH, NONANTIALIASED_QUALITY});
    SetTextColor(surface_.dc(), RGB(200, 30, 40));
    draw(4, 4, u"Mix");
    const std::vector<std::uint32_t> copied = pixels_of(surface_);
    for (int rop : {R2_XORPEN, R2_NOT, R2_BLACK, R2_NOP}) {
        surface_.fill_all(white);
        SetROP2(surface_.dc(), rop);
        draw(4, 4, u"Mix");
        EXPECT_EQ(pixels_of(surface_), copied) << rop;
    }
}

// OPAQUE mode fills the cell, extent wide and a line high, in the background colour; the text
// colour goes over it.
TEST_F(TextOutput, OpaqueModeFillsTheCell) {
    SelectedFont font(surface_.dc(), {u"Liberation Sans", -14, FW_NORMAL, ANSI_CHARSET, DEFAULT_PITCH, NONANTIALIASED_QUALITY});
    const std::uint32_t background = 0x0000FF; // RGB(0, 0, 255) on the surface
    SetBkMode(surface_.dc(), OPAQUE);
    SetBkColor(surface_.dc(), RGB(0, 0, 255));
    draw(7, 5, u"Cell");
    const SIZE size = extent(u"Cell");
    int cell = 0, text = 0;
    for (int y = 0; y < surface_.height(); ++y)
        for (int x = 0; x < surface_.width(); ++x) {
            const bool inside = x >= 7 && x < 7 + size.cx && y >= 5 && y < 5 + size.cy;
            const std::uint32_t v = surface_.at(x, y);
            if (!inside) {
                EXPECT_EQ(v, white) << x << "," << y;
            } else if (v == background) {
                ++cell;
            } else {
                EXPECT_EQ(v, ink) << x << "," << y;
                ++text;
            }
        }
    EXPECT_GT(cell, text);
    EXPECT_GT(text, 20);
}

// ETO_CLIPPED keeps everything inside its rectangle; ETO_OPAQUE fills it even with no text.
TEST_F(TextOutput, ExtTextOutRectangle) {
    SelectedFont font(surface_.dc(), {u"Liberation Sans", -20, FW_NORMAL, ANSI_CHARSET, DEFAULT_PITCH, NONANTIALIASED_QUALITY});
    const auto t = wide(u"Clipped words");
    const RECT r{10, 12, 40, 22};
    ASSERT_TRUE(ExtTextOutW(surface_.dc(), 5, 5, ETO_CLIPPED, &r, t.c_str(), static_cast<UINT>(t.size()), nullptr));
    const Box box = ink_box(surface_);
    ASSERT_FALSE(box.empty());
    EXPECT_GE(box.left, r.left);
    EXPECT_GE(box.top, r.top);
    EXPECT_LE(box.right, r.right);
    EXPECT_LE(box.bottom, r.bottom);

    surface_.fill_all(white);
    SetBkColor(surface_.dc(), RGB(0, 255, 0));
    ASSERT_TRUE(ExtTextOutW(surface_.dc(), 0, 0, ETO_OPAQUE, &r, t.c_str(), 0, nullptr));
    for (int y = 0; y < surface_.height(); ++y)
        for (int x = 0; x < surface_.width(); ++x) {
            const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            EXPECT_EQ(surface_.at(x, y), inside ? 0x00FF00u : white) << x << "," << y;
        }
}

// TA_UPDATECP draws at the current position and moves it by the string's extent.
TEST_F(TextOutput, UpdateCurrentPosition) {
    SelectedFont font(surface_.dc(), {u"Liberation Sans", -14, FW_NORMAL, ANSI_CHARSET, DEFAULT_PITCH, NONANTIALIASED_QUALITY});
    draw(30, 20, u"Move");
    const std::vector<std::uint32_t> expected = pixels_of(surface_);
    surface_.fill_all(white);
    SetTextAlign(surface_.dc(), TA_UPDATECP);
    MoveToEx(surface_.dc(), 30, 20, nullptr);
    draw(0, 0, u"Move");
    EXPECT_EQ(pixels_of(surface_), expected);
    POINT p{};
    GetCurrentPositionEx(surface_.dc(), &p);
    EXPECT_EQ(p.x, 30 + extent(u"Move").cx);
    EXPECT_EQ(p.y, 20);
}

// A clip region keeps text inside it.
TEST_F(TextOutput, ClipRegion) {
    SelectedFont font(surface_.dc(), {u"Liberation Serif", -24, FW_NORMAL, ANSI_CHARSET, DEFAULT_PITCH, NONANTIALIASED_QUALITY});
    HRGN region = CreateRectRgn(20, 0, 50, 60);
    SelectClipRgn(surface_.dc(), region);
    DeleteObject(region);
    draw(2, 2, u"WWWWWWWW");
    SelectClipRgn(surface_.dc(), nullptr);
    const Box box = ink_box(surface_);
    ASSERT_FALSE(box.empty());
    EXPECT_GE(box.left, 20);
    EXPECT_LE(box.right, 50);
}

// Bad input draws nothing and does not fail the process: empty strings, lone surrogates, a
// very long string, extreme heights and unknown faces.
TEST_F(TextOutput, BadInputIsHarmless) {
    const WCHAR lone[] = {0xDC00, 'a', 0xD800};
    EXPECT_TRUE(TextOutW(surface_.dc(), 0, 0, lone, 0));
    EXPECT_TRUE(ink_box(surface_).empty());
    EXPECT_FALSE(TextOutW(surface_.dc(), 0, 0, lone, -1));
    EXPECT_FALSE(TextOutW(nullptr, 0, 0, lone, 3));
    EXPECT_TRUE(TextOutW(surface_.dc(), 0, 0, lone, 3));
    const std::basic_string<WCHAR> many(100000, static_cast<WCHAR>('m'));
    for (LONG height : {0L, 1L, -3L, 100000L, -100000L}) {
        SelectedFont font(surface_.dc(), {u"No Such Face At All", height});
        EXPECT_TRUE(TextOutW(surface_.dc(), 0, 0, many.c_str(), static_cast<int>(many.size()))) << height;
    }
}

} // namespace
