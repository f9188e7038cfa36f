// COLORREF arguments in their palette forms on a 32-bit surface: what each form paints wherever a
// colour reaches the pixels (single pixels, brushes, text and background colours, flood fills),
// and single pixels through the ROP2 mode.
#include "gdi_test_support.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gdi_test;

namespace {

constexpr std::uint32_t pixel_of(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

struct Form {
    COLORREF argument;
    COLORREF colour; // what it paints
};

// With the default palette selected.
const Form default_palette_forms[] = {
    {0x00123456, 0x123456},
    {0x02123456, 0x123456}, // PALETTERGB: the colour itself
    {0x01000003, 0x008080}, // PALETTEINDEX: an entry of the DC's palette
    {0x01000013, 0xFFFFFF}, // its last entry
    {0x01000014, 0x000000}, // past its end: entry 0
    {0x01010003, 0x008080}, // the index is the low 16 bits
    {0x0100FF03, 0x000000},
    {0x03000005, 0x800080}, // the index bit wins over the PALETTERGB bit
    {0x03123456, 0x000000},
    {0xFF123456, 0x000000},
    {0x11FF0003, 0x008080}, // and over DIBINDEX
    {0x10FF0003, 0x000000}, // DIBINDEX: no colour table on this surface
    {0x10FFFFFF, 0x000000},
    {0x10FE0003, 0xFE0003}, // only 0x10FF in the top 16 bits is DIBINDEX
    {0x10000003, 0x000003},
    {0x12FF0003, 0xFF0003},
    {0x90FF0003, 0xFF0003},
    {0x04123456, 0x123456}, // other top bytes without the index bit: the colour
    {0x80123456, 0x123456},
    {0xFE123456, 0x123456},
};

// With a four-entry palette selected.
const Form own_palette_forms[] = {
    {0x01000000, 0x030201}, {0x01000003, 0x0C0B0A}, {0x01000002, 0x090807}, {0x01000004, 0x030201},
    {0xFF123456, 0x030201}, {0x02123456, 0x123456}, {0x10FF0001, 0x000000},
};

struct FourEntries {
    WORD version;
    WORD count;
    PALETTEENTRY entries[4];
};

// One small surface per form; each column shows one path a colour takes to the pixels.
void check_form(const Form& f, HPALETTE palette) {
    Surface s(8, 2, 0xAAAAAAAA);
    if (palette) SelectPalette(s.dc(), palette, FALSE);
    const std::uint32_t expected = pixel_of(f.colour);

    EXPECT_EQ(SetPixel(s.dc(), 0, 0, f.argument), f.colour);
    EXPECT_EQ(s.at(0, 0), expected);
    EXPECT_EQ(GetPixel(s.dc(), 0, 0), f.colour);
    EXPECT_TRUE(SetPixelV(s.dc(), 1, 0, f.argument));
    EXPECT_EQ(s.at(1, 0), expected);

    Owned<HBRUSH> brush(CreateSolidBrush(f.argument));
    const RECT cell{2, 0, 3, 1};
    FillRect(s.dc(), &cell, brush);
    EXPECT_EQ(s.at(2, 0), expected) << "solid brush";

    // A monochrome bitmap paints its 0 bits in the text colour and its 1 bits in the background.
    const BYTE bits[4] = {0x80, 0, 0, 0};
    Owned<HBITMAP> mono(CreateBitmap(2, 1, 1, 1, bits));
    MemoryDc mono_dc;
    const HGDIOBJ old = SelectObject(mono_dc, mono);
    SetTextColor(s.dc(), f.argument);
    SetBkColor(s.dc(), 0x777777);
    BitBlt(s.dc(), 3, 0, 2, 1, mono_dc, 0, 0, SRCCOPY);
    EXPECT_EQ(s.at(4, 0), expected) << "text colour";
    SetTextColor(s.dc(), 0x777777);
    SetBkColor(s.dc(), f.argument);
    EXPECT_EQ(GetBkColor(s.dc()), f.argument) << "kept as given";
    BitBlt(s.dc(), 5, 0, 2, 1, mono_dc, 0, 0, SRCCOPY);
    EXPECT_EQ(s.at(5, 0), expected) << "background colour";
    SelectObject(mono_dc, old);

    Owned<HBRUSH> hatch(CreateHatchBrush(HS_HORIZONTAL, 0x555555));
    const RECT row{0, 1, 8, 2};
    FillRect(s.dc(), &row, hatch);
    EXPECT_EQ(s.at(1, 1), expected) << "hatch background";

    // A flood fill by surface colour finds the pixels this form paints.
    s.at(7, 0) = expected;
    SetBkColor(s.dc(), 0x777777);
    Owned<HBRUSH> fill(CreateSolidBrush(RGB(1, 1, 1)));
    SelectObject(s.dc(), fill);
    EXPECT_TRUE(ExtFloodFill(s.dc(), 7, 0, f.argument, FLOODFILLSURFACE)) << "flood fill";
    EXPECT_EQ(s.at(7, 0), 0x010101u) << "flood fill";
    SelectObject(s.dc(), GetStockObject(WHITE_BRUSH));
}

TEST(ColourForms, WithTheDefaultPalette) {
    for (const Form& f : default_palette_forms) {
        SCOPED_TRACE(::testing::Message() << std::hex << f.argument);
        check_form(f, nullptr);
    }
}

TEST(ColourForms, WithAPaletteOfItsOwn) {
    const FourEntries log{0x300, 4, {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {10, 11, 12, 0}}};
    Owned<HPALETTE> palette(CreatePalette(reinterpret_cast<const LOGPALETTE*>(&log)));
    ASSERT_NE(palette.get(), nullptr);
    for (const Form& f : own_palette_forms) {
        SCOPED_TRACE(::testing::Message() << std::hex << f.argument);
        check_form(f, palette);
    }
}

// Copying colour to monochrome, the source's background colour is the colour that turns white;
// it is resolved like every other colour argument.
TEST(ColourForms, TheBackgroundOfACopyToMonochrome) {
    struct Case {
        COLORREF background;
        int white; // the pixel that turns white, -1 for none
    };
    const Case cases[] = {
        {0x00808000, 0}, {0x01000006, 0}, {0xFF000006, 0}, {0x02808000, 0},
        {0x04808000, 0}, {0x10FF0006, 1}, {0x10FE0006, -1}, {0x01000000, 1},
    };
    for (const Case& c : cases) {
        Surface s(3, 1);
        s.at(0, 0) = 0x008080;
        s.at(1, 0) = 0x000000;
        s.at(2, 0) = 0xFFFFFF;
        SetBkColor(s.dc(), c.background);
        MemoryDc mono_dc;
        const BYTE bits[2] = {0, 0};
        Owned<HBITMAP> mono(CreateBitmap(3, 1, 1, 1, bits));
        const HGDIOBJ old = SelectObject(mono_dc, mono);
        BitBlt(mono_dc, 0, 0, 3, 1, s.dc(), 0, 0, SRCCOPY);
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(GetPixel(mono_dc, x, 0), x == c.white ? 0xFFFFFFu : 0u) << std::hex << c.background << " at " << x;
        SelectObject(mono_dc, old);
    }
}

// An 8-bit DIB section whose entry i is (i, 255 - i, 7i mod 256), selected into its own DC.
class IndexedSurface {
public:
    explicit IndexedSurface(int width) {
        std::vector<unsigned char> header(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        auto* info = reinterpret_cast<BITMAPINFO*>(header.data());
        info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info->bmiHeader.biWidth = width;
        info->bmiHeader.biHeight = -1;
        info->bmiHeader.biPlanes = 1;
        info->bmiHeader.biBitCount = 8;
        info->bmiHeader.biClrUsed = 256;
        for (int i = 0; i < 256; ++i)
            info->bmiColors[i] = {static_cast<BYTE>(i * 7), static_cast<BYTE>(255 - i), static_cast<BYTE>(i), 0};
        void* bits = nullptr;
        bitmap_.reset(CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0));
        indices_ = static_cast<std::uint8_t*>(bits);
        old_ = SelectObject(dc_, bitmap_);
    }
    ~IndexedSurface() { SelectObject(dc_, old_); }
    IndexedSurface(const IndexedSurface&) = delete;
    IndexedSurface& operator=(const IndexedSurface&) = delete;

    HDC dc() const { return dc_; }
    std::uint8_t& at(int x) const { return indices_[x]; }

private:
    MemoryDc dc_;
    Owned<HBITMAP> bitmap_;
    std::uint8_t* indices_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// On a surface with a colour table, DIBINDEX names an entry of that table.
TEST(ColourForms, DibIndexOnAColourTableSurface) {
    IndexedSurface s(4);
    EXPECT_EQ(SetPixel(s.dc(), 0, 0, 0x10FF0005), RGB(5, 250, 35));
    EXPECT_EQ(s.at(0), 5);
    EXPECT_EQ(SetPixel(s.dc(), 1, 0, 0x10FF0105), RGB(0, 255, 0)) << "past the table: entry 0";
    EXPECT_EQ(s.at(1), 0);
    // The palette index wins: entry 5 of the default palette, (128, 0, 128), nearest to entry 201.
    EXPECT_EQ(SetPixel(s.dc(), 2, 0, 0x11FF0005), RGB(201, 54, 127));
    EXPECT_EQ(s.at(2), 201);

    Owned<HBRUSH> brush(CreateSolidBrush(0x10FF0009));
    const HGDIOBJ old = SelectObject(s.dc(), brush);
    for (int x = 0; x < 4; ++x) s.at(x) = 5;
    EXPECT_TRUE(ExtFloodFill(s.dc(), 0, 0, 0x10FF0005, FLOODFILLSURFACE));
    EXPECT_EQ(s.at(3), 9);
    for (int x = 0; x < 4; ++x) s.at(x) = 5;
    EXPECT_TRUE(ExtFloodFill(s.dc(), 0, 0, RGB(6, 250, 35), FLOODFILLSURFACE)) << "the nearest entry is 5";
    EXPECT_EQ(s.at(3), 9);
    SelectObject(s.dc(), old);
}

// SetPixel mixes its colour into the pixel by the ROP2 mode, and gives the colour it mixed in.
TEST(ColourForms, SinglePixelsGoThroughTheMixMode) {
    struct Case {
        int rop2;
        std::uint32_t result;
    };
    const Case cases[] = {
        {R2_COPYPEN, 0x0F0F0F}, {R2_XORPEN, 0xFFFFFF}, {R2_NOT, 0xFF0F0F0F},
        {R2_MASKPEN, 0x000000}, {R2_NOP, 0xF0F0F0}, {R2_NOTCOPYPEN, 0xFFF0F0F0},
    };
    for (const Case& c : cases) {
        Surface s(2, 1, 0xF0F0F0);
        SetROP2(s.dc(), c.rop2);
        EXPECT_EQ(SetPixel(s.dc(), 0, 0, RGB(0x0F, 0x0F, 0x0F)), RGB(0x0F, 0x0F, 0x0F)) << c.rop2;
        EXPECT_TRUE(SetPixelV(s.dc(), 1, 0, RGB(0x0F, 0x0F, 0x0F))) << c.rop2;
        EXPECT_EQ(s.at(0, 0), c.result) << c.rop2;
        EXPECT_EQ(s.at(1, 0), c.result) << c.rop2;
    }
}

} // namespace
