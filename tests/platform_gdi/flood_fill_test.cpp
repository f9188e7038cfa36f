// Flood fills: which pixels the fill spreads over (4-connected, by border or surface colour,
// bounded by the surface and the clip region), how it paints them (the DC's brush through the
// ROP2 mode), and when it refuses to start.
#include "gdi_test_support.h"

#include <gtest/gtest.h>

#include <string>

using namespace gdi_test;

namespace {

// The colour that paints pixel value v on a 32-bit surface: blue k paints pixel k.
constexpr COLORREF colour_of(std::uint32_t v) { return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

// Every pixel as its hex digit; the background value never occurs, so no pixel shows as '.'.
constexpr std::uint32_t no_background = 0xEEEEEEEE;

// Loads rows of hex digits separated by '|'.
void load(const Surface& s, const std::string& picture) {
    int x = 0, y = 0;
    for (char c : picture) {
        if (c == '|') {
            ++y;
            x = 0;
            continue;
        }
        s.at(x++, y) = static_cast<std::uint32_t>(std::stoul(std::string(1, c), nullptr, 16));
    }
}

// A ring of 1s with a gap, an isolated 0 in its middle reachable only diagonally, and a pocket
// below it.
const std::string ring = "0000000000|"
                         "0111111100|"
                         "0100000100|"
                         "0100100100|"
                         "0101010100|"
                         "0100100100|"
                         "0111011100|"
                         "0000100000|"
                         "0001010000|"
                         "0000000000";
const std::string ring_inside_filled = "0000000000|"
                                       "0111111100|"
                                       "0199999100|"
                                       "0199199100|"
                                       "0191019100|"
                                       "0199199100|"
                                       "0111011100|"
                                       "0000100000|"
                                       "0001010000|"
                                       "0000000000";
const std::string ring_outside_filled = "9999999999|"
                                        "9111111199|"
                                        "9100000199|"
                                        "9100100199|"
                                        "9101010199|"
                                        "9100100199|"
                                        "9111011199|"
                                        "9999199999|"
                                        "9991919999|"
                                        "9999999999";

class FloodFill : public ::testing::Test {
protected:
    FloodFill() : brush_(CreateSolidBrush(colour_of(9))) {
        load(s_, ring);
        old_ = SelectObject(s_.dc(), brush_);
    }
    ~FloodFill() override { SelectObject(s_.dc(), old_); }

    Surface s_{10, 10};
    Owned<HBRUSH> brush_;
    HGDIOBJ old_ = nullptr;
};

TEST_F(FloodFill, SpreadsToTheFourNeighboursOnly) {
    struct Case {
        const char* name;
        POINT start;
        std::uint32_t colour;
        UINT type;
        const std::string& result;
    };
    const Case cases[] = {
        {"inside by surface colour", {2, 2}, 0, FLOODFILLSURFACE, ring_inside_filled},
        {"inside up to the border", {2, 2}, 1, FLOODFILLBORDER, ring_inside_filled},
        {"outside by surface colour", {0, 0}, 0, FLOODFILLSURFACE, ring_outside_filled},
        {"outside up to the border", {9, 9}, 1, FLOODFILLBORDER, ring_outside_filled},
        {"any type but border fills the surface colour", {2, 2}, 0, 7, ring_inside_filled},
        {"type 0x100", {2, 2}, 0, 0x100, ring_inside_filled},
        {"type ~0", {2, 2}, 0, ~0u, ring_inside_filled},
    };
    for (const Case& c : cases) {
        load(s_, ring);
        EXPECT_TRUE(ExtFloodFill(s_.dc(), c.start.x, c.start.y, colour_of(c.colour), c.type)) << c.name;
        EXPECT_EQ(s_.picture(no_background), c.result) << c.name;
    }
}

TEST_F(FloodFill, RefusesAStartPointItCannotFill) {
    Owned<HRGN> clip(CreateRectRgn(0, 0, 5, 10));
    struct Case {
        const char* name;
        POINT start;
        std::uint32_t colour;
        UINT type;
        bool clipped;
    };
    const Case cases[] = {
        {"start on the border colour", {1, 1}, 1, FLOODFILLBORDER, false},
        {"start off the surface colour", {1, 1}, 0, FLOODFILLSURFACE, false},
        {"left of the surface", {-1, 2}, 1, FLOODFILLBORDER, false},
        {"right of the surface", {10, 2}, 1, FLOODFILLBORDER, false},
        {"below the surface", {2, 10}, 0, FLOODFILLSURFACE, false},
        {"above the surface", {2, -1}, 0, FLOODFILLSURFACE, false},
        {"outside the clip region", {6, 3}, 1, FLOODFILLBORDER, true},
        {"outside the clip region, surface colour", {9, 9}, 0, FLOODFILLSURFACE, true},
    };
    for (const Case& c : cases) {
        SelectClipRgn(s_.dc(), c.clipped ? clip.get() : nullptr);
        EXPECT_FALSE(ExtFloodFill(s_.dc(), c.start.x, c.start.y, colour_of(c.colour), c.type)) << c.name;
        EXPECT_EQ(s_.picture(no_background), ring) << c.name;
    }
    EXPECT_FALSE(ExtFloodFill(nullptr, 2, 2, 0, FLOODFILLSURFACE));
}

// The start point is a device point: neither the world transform nor its offset moves it.
TEST_F(FloodFill, TheWorldTransformDoesNotMoveTheStartPoint) {
    set_xform(s_.dc(), 1, 1, 3, 3);
    EXPECT_TRUE(ExtFloodFill(s_.dc(), 0, 0, colour_of(1), FLOODFILLBORDER));
    EXPECT_EQ(s_.picture(no_background), ring_outside_filled);
    load(s_, ring);
    set_xform(s_.dc(), 2, 2, 0, 0);
    EXPECT_FALSE(ExtFloodFill(s_.dc(), 1, 1, colour_of(1), FLOODFILLBORDER)) << "(1, 1) is on the border";
    set_xform(s_.dc(), 1, 1, -3, -3);
    EXPECT_FALSE(ExtFloodFill(s_.dc(), 10, 10, colour_of(1), FLOODFILLBORDER)) << "(10, 10) is off the surface";
}

TEST_F(FloodFill, TheClipRegionBoundsTheSpread) {
    struct Case {
        const char* name;
        RECT clip;
        RECT hole;
        const char* result;
    };
    const Case cases[] = {
        {"painted only inside", {0, 0, 5, 10}, {0, 0, 0, 0},
         "0000000000|0111111100|0199900100|0199100100|0191010100|0199100100|0111011100|0000100000|0001010000|0000000000"},
        {"does not cross a clipped band", {0, 0, 10, 10}, {0, 3, 10, 4},
         "0000000000|0111111100|0199999100|0100100100|0101010100|0100100100|0111011100|0000100000|0001010000|0000000000"},
    };
    for (const Case& c : cases) {
        load(s_, ring);
        Owned<HRGN> clip(CreateRectRgnIndirect(&c.clip));
        Owned<HRGN> hole(CreateRectRgnIndirect(&c.hole));
        CombineRgn(clip, clip, hole, RGN_DIFF);
        SelectClipRgn(s_.dc(), clip);
        EXPECT_TRUE(ExtFloodFill(s_.dc(), 2, 2, colour_of(1), FLOODFILLBORDER)) << c.name;
        EXPECT_EQ(s_.picture(no_background), c.result) << c.name;
    }
}

// Pixels are compared in all 32 bits: a top byte makes a pixel a different colour.
TEST_F(FloodFill, TheTopByteOfAPixelCounts) {
    // Blocks both sides of the ring at row 4.
    s_.at(0, 4) = 0xFF000000;
    s_.at(8, 4) = 0x80000000;
    s_.at(9, 4) = 0x01000000;
    EXPECT_TRUE(ExtFloodFill(s_.dc(), 0, 0, colour_of(0), FLOODFILLSURFACE));
    EXPECT_EQ(s_.at(0, 3), 9u);
    EXPECT_EQ(s_.at(0, 4), 0xFF000000u);
    EXPECT_EQ(s_.at(8, 4), 0x80000000u);
    EXPECT_EQ(s_.at(0, 9), 0u) << "below the blocked sides";

    load(s_, ring);
    s_.at(1, 3) = 0xFF000001; // not the border colour: the fill leaks out through it
    EXPECT_TRUE(ExtFloodFill(s_.dc(), 2, 2, colour_of(1), FLOODFILLBORDER));
    EXPECT_EQ(s_.at(1, 3), 9u);
    EXPECT_EQ(s_.at(0, 0), 9u);
    EXPECT_EQ(s_.at(9, 9), 9u);
}

TEST_F(FloodFill, PaintsTheBrushThroughTheMixMode) {
    struct Case {
        int rop2;
        std::uint32_t zero; // what a 0 pixel becomes
        std::uint32_t two;  // what a 2 pixel becomes
    };
    const Case cases[] = {
        {R2_COPYPEN, 9, 9}, {R2_XORPEN, 9, 11}, {R2_NOT, 0xFFFFFFFF, 0xFFFFFFFD},
        {R2_MERGEPEN, 9, 11}, {R2_MASKPEN, 0, 0}, {R2_NOP, 0, 2},
    };
    for (const Case& c : cases) {
        load(s_, ring);
        s_.at(2, 3) = 2;
        SetROP2(s_.dc(), c.rop2);
        EXPECT_TRUE(ExtFloodFill(s_.dc(), 2, 2, colour_of(1), FLOODFILLBORDER)) << c.rop2;
        EXPECT_EQ(s_.at(2, 2), c.zero) << c.rop2;
        EXPECT_EQ(s_.at(2, 3), c.two) << c.rop2;
        EXPECT_EQ(s_.at(1, 1), 1u) << c.rop2;
        EXPECT_EQ(s_.at(0, 0), 0u) << c.rop2;
    }
}

TEST_F(FloodFill, HatchGapsTakeTheBackgroundOnlyWhenOpaque) {
    struct Case {
        int mode;
        const char* result;
    };
    const Case cases[] = {
        {OPAQUE, "4444344444|4111111144|4100000144|3111111133|4100000144|4111111144|4444344444|4444344444|4444344444|4444344444"},
        {TRANSPARENT, "0000300000|0111111100|0100000100|3111111133|0100000100|0111111100|0000300000|0000300000|0000300000|0000300000"},
    };
    for (const Case& c : cases) {
        load(s_, "0000000000|0111111100|0100000100|0111111100|0100000100|0111111100|0000000000|0000000000|0000000000|0000000000");
        // A fresh brush each time: the platform keeps a hatch brush's background from its first
        // use until it is selected again.
        Owned<HBRUSH> hatch(CreateHatchBrush(HS_CROSS, colour_of(3)));
        SelectObject(s_.dc(), hatch);
        SetBkMode(s_.dc(), c.mode);
        SetBkColor(s_.dc(), colour_of(4));
        EXPECT_TRUE(ExtFloodFill(s_.dc(), 0, 0, colour_of(0), FLOODFILLSURFACE)) << c.mode;
        EXPECT_EQ(s_.picture(no_background), c.result) << c.mode;
        SelectObject(s_.dc(), brush_);
    }
}

// A mix mode that ignores the brush still paints only a transparent hatch's lines.
TEST_F(FloodFill, ATransparentHatchMixesItsLinesOnlyWhateverTheMode) {
    struct Case {
        int rop2;
        std::uint32_t line;
    };
    const Case cases[] = {{R2_NOT, 0xFFFFFFFF}, {R2_WHITE, 0xFFFFFFFF}, {R2_XORPEN, 3}};
    for (const Case& c : cases) {
        load(s_, ring);
        Owned<HBRUSH> hatch(CreateHatchBrush(HS_CROSS, colour_of(3)));
        SelectObject(s_.dc(), hatch);
        SetBkMode(s_.dc(), TRANSPARENT);
        SetROP2(s_.dc(), c.rop2);
        EXPECT_TRUE(ExtFloodFill(s_.dc(), 0, 0, colour_of(0), FLOODFILLSURFACE)) << c.rop2;
        EXPECT_EQ(s_.at(4, 0), c.line) << c.rop2 << ": the vertical line";
        EXPECT_EQ(s_.at(0, 3), c.line) << c.rop2 << ": the horizontal line";
        EXPECT_EQ(s_.at(0, 0), 0u) << c.rop2 << ": a gap";
        EXPECT_EQ(s_.at(5, 9), 0u) << c.rop2 << ": a gap";
        EXPECT_EQ(s_.at(4, 2), 0u) << c.rop2 << ": inside the ring";
        SelectObject(s_.dc(), brush_);
    }
}

TEST_F(FloodFill, ANullBrushPaintsNothingAndSucceeds) {
    SelectObject(s_.dc(), GetStockObject(NULL_BRUSH));
    for (int rop2 : {R2_COPYPEN, R2_NOT, R2_WHITE}) {
        SetROP2(s_.dc(), rop2);
        EXPECT_TRUE(ExtFloodFill(s_.dc(), 0, 0, colour_of(0), FLOODFILLSURFACE)) << rop2;
        EXPECT_EQ(s_.picture(no_background), ring) << rop2;
    }
}

// A 16-bit surface compares all 16 bits of its pixels: colours that round to the same pixel
// match, a set top bit does not.
TEST(FloodFillLayouts, SixteenBitPixels) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = -1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 16;
    void* bits = nullptr;
    Owned<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    auto* pixels = static_cast<std::uint16_t*>(bits);
    MemoryDc dc;
    const HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    Owned<HBRUSH> red(CreateSolidBrush(RGB(255, 0, 0)));
    const HGDIOBJ old_brush = SelectObject(dc, red);
    struct Case {
        std::uint16_t pixel;
        COLORREF colour;
        bool fills;
    };
    const Case cases[] = {
        {0x0421, RGB(8, 8, 8), true},
        {0x0421, RGB(9, 10, 12), true},
        {0x8421, RGB(8, 8, 8), false},
        {0x0421, RGB(16, 8, 8), false},
    };
    for (const Case& c : cases) {
        for (int x = 0; x < 4; ++x) pixels[x] = c.pixel;
        EXPECT_EQ(ExtFloodFill(dc, 0, 0, c.colour, FLOODFILLSURFACE), c.fills ? TRUE : FALSE) << std::hex << c.pixel;
        EXPECT_EQ(pixels[3], c.fills ? 0x7C00 : c.pixel) << std::hex << c.pixel;
    }
    SelectObject(dc, old_brush);
    SelectObject(dc, old_bitmap);
}

// Large areas, and a single path that winds through the whole surface: a fill that recursed per
// run would run out of stack.
TEST(FloodFillLarge, FillsAWholeLargeSurface) {
    Surface s(4000, 3000);
    Owned<HBRUSH> brush(CreateSolidBrush(colour_of(7)));
    SelectObject(s.dc(), brush);
    EXPECT_TRUE(ExtFloodFill(s.dc(), 1234, 2345, colour_of(0), FLOODFILLSURFACE));
    std::size_t filled = 0;
    for (int i = 0; i < s.width() * s.height(); ++i) filled += s.pixels()[i] == 7;
    EXPECT_EQ(filled, std::size_t{4000} * 3000);
    SelectObject(s.dc(), GetStockObject(WHITE_BRUSH));
}

TEST(FloodFillLarge, FollowsAWindingPathToItsEnd) {
#ifdef _WIN32
    GTEST_SKIP() << "the platform's own fill runs out of stack on this path";
#endif
    const int size = 1000;
    Surface s(size, size);
    // Walls in every even column, open at the bottom and the top in turn.
    for (int x = 0; x < size; x += 2)
        for (int y = 0; y < size; ++y) s.at(x, y) = (x / 2) % 2 == 0 ? (y == 0 ? 0 : 1) : (y == size - 1 ? 0 : 1);
    Owned<HBRUSH> brush(CreateSolidBrush(colour_of(7)));
    SelectObject(s.dc(), brush);
    EXPECT_TRUE(ExtFloodFill(s.dc(), 1, 1, colour_of(1), FLOODFILLBORDER));
    EXPECT_EQ(s.at(size - 1, size / 2), 7u) << "the last corridor";
    EXPECT_EQ(s.at(size - 2, size / 2), 1u) << "walls stay";
    std::size_t filled = 0;
    for (int i = 0; i < size * size; ++i) filled += s.pixels()[i] == 7;
    EXPECT_EQ(filled, std::size_t{size} * size / 2 + size / 2);
    SelectObject(s.dc(), GetStockObject(WHITE_BRUSH));
}

} // namespace
