// Line and fill styles: the records of the target, and the pen and brush the platform reports
// for the objects selected in the target's device context.
#include "device_fixture.h"

#include <functional>

#include "image_helpers.h"

namespace {

using LineStyles = DeviceTest;
using FillStyles = DeviceTest;

constexpr DWORD kind_of(DWORD style) { return style & PS_STYLE_MASK; }

TEST_F(LineStyles, PenMadeFromStyle) {
    const DWORD four[] = {3, 1, 2, 5};
    const struct {
        int style, thickness;
        const DWORD* pattern;
        DWORD count;
        DWORD pen_style;
        DWORD width;
        std::vector<DWORD> entries;
    } cases[] = {
        {0, 1, nullptr, 0, PS_GEOMETRIC, 1, {}},  // round caps and joins
        {int(PS_DASH | PS_ENDCAP_FLAT), 3, nullptr, 0, 0x10201, 3, {}},
        {int(PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER), 7, nullptr, 0, 0x12100, 7, {}},
        {7, 2, four, 4, PS_GEOMETRIC | PS_USERSTYLE, 2, {3, 1, 2, 5}},
    };
    for (const auto& c : cases) {
        device().set_line_color(RGB(10, 20, 30));
        device().set_line_style(c.style, c.thickness, c.pattern, c.count);
        const PenDescription pen = describe_pen(this->pen());
        EXPECT_EQ(pen.style, c.pen_style) << std::hex << c.style;
        EXPECT_EQ(pen.width, c.width) << c.style;
        EXPECT_EQ(pen.color, RGB(10, 20, 30)) << c.style;
        EXPECT_EQ(pen.entries, c.entries) << c.style;
        EXPECT_EQ(image.line_style.style, c.style);
        EXPECT_EQ(image.line_style.thickness, c.thickness);
    }
}

TEST_F(LineStyles, UserPatternIsCopiedAndKeptAcrossColourChanges) {
    DWORD* lengths = new DWORD[4]{4, 2, 1, 2};
    device().set_line_style(7, 2, lengths, 4);
    delete[] lengths;  // the target holds its own copy
    ASSERT_NE(image.line_style.user_pattern, nullptr);
    EXPECT_EQ(image.line_style.user_pattern_count, 4u);
    EXPECT_EQ(image.line_style.user_pattern[2], 1u);

    device().set_line_color(RGB(200, 0, 9));
    const PenDescription pen = describe_pen(this->pen());
    EXPECT_EQ(pen.color, RGB(200, 0, 9));
    EXPECT_EQ(pen.entries, (std::vector<DWORD>{4, 2, 1, 2}));

    // A plain style frees the lengths and forgets their count.
    device().set_line_style(PS_SOLID, 1, nullptr, 0);
    EXPECT_EQ(image.line_style.user_pattern, nullptr);
    EXPECT_EQ(image.line_style.user_pattern_count, 0u);
    EXPECT_EQ(describe_pen(this->pen()).entries, std::vector<DWORD>{});
}

TEST_F(LineStyles, UserKindWithoutLengthsGivesNullPen) {
    device().set_line_style(7, 1, nullptr, 0);
    EXPECT_EQ(image.line_style.style, 7);  // the record keeps the user kind
    EXPECT_EQ(image.line_style.user_pattern, nullptr);
    EXPECT_EQ(image.line_style.user_pattern_count, 0u);
    EXPECT_EQ(kind_of(describe_pen(pen()).style), PS_NULL);

    // A record that holds a count but no lengths also becomes a null pen, not a refused one.
    LINESTYLE odd;
    odd.style = 0x1207;
    odd.thickness = 2;
    odd.user_pattern_count = 3;
    device().select_line_style(&odd);
    EXPECT_EQ(kind_of(describe_pen(pen()).style), PS_NULL);
    EXPECT_EQ(image.line_style.style, 0x1207);
}

TEST_F(LineStyles, RefusedPenKeepsThePreviousOne) {
    device().set_line_style(PS_DASH, 2, nullptr, 0);
    HGDIOBJ before = pen();
    device().set_line_style(0x7F, 2, nullptr, 0);  // no such line kind: the platform refuses it
    EXPECT_EQ(pen(), before);
    EXPECT_EQ(image.line_style.style, 0x7F);
}

TEST_F(FillStyles, BrushMadeFromStyle) {
    device().set_fill_color(RGB(1, 2, 3));
    device().set_fill_style(BS_HATCHED, HS_DIAGCROSS, nullptr);
    LOGBRUSH b = describe_brush(brush());
    EXPECT_EQ(b.lbStyle, static_cast<UINT>(BS_HATCHED));
    EXPECT_EQ(b.lbHatch, static_cast<ULONG_PTR>(HS_DIAGCROSS));
    EXPECT_EQ(b.lbColor, RGB(1, 2, 3));

    // A hatched brush follows the fill colour.
    device().set_fill_color(RGB(9, 8, 7));
    b = describe_brush(brush());
    EXPECT_EQ(b.lbStyle, static_cast<UINT>(BS_HATCHED));
    EXPECT_EQ(b.lbColor, RGB(9, 8, 7));

    device().set_fill_style(BS_SOLID, 0, nullptr);
    b = describe_brush(brush());
    EXPECT_EQ(b.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(b.lbColor, RGB(9, 8, 7));
    EXPECT_EQ(image.fill_style.hatch, HS_DIAGCROSS);  // kept for a later hatched style

    device().set_fill_style(BS_NULL, 0, nullptr);
    EXPECT_EQ(describe_brush(brush()).lbStyle, static_cast<UINT>(BS_NULL));
}

TEST_F(FillStyles, ColourChangeLeavesNullAndPatternBrushes) {
    const BYTE bits[8] = {0x80, 0, 0, 0, 0, 0, 0, 0x01};
    for (int style : {int(BS_NULL), FILL_PATTERN}) {
        if (style == BS_NULL) device().set_fill_style(BS_NULL, 0, nullptr);
        else device().set_fill_pattern(bits);
        HGDIOBJ before = brush();
        device().set_fill_color(RGB(50, 60, 70));
        EXPECT_EQ(brush(), before) << style;
        EXPECT_EQ(image.fill_color, RGB(50, 60, 70));
    }
}

TEST_F(FillStyles, StylesWithoutBrushKeepTheBrush) {
    device().set_fill_style(BS_HATCHED, HS_CROSS, nullptr);
    HGDIOBJ before = brush();
    for (int style : {4, 6, 42, 99, -1}) {
        device().set_fill_style(style, 0, nullptr);
        EXPECT_EQ(image.fill_style.style, style);
        EXPECT_EQ(brush(), before) << style;
    }
}

TEST_F(FillStyles, PatternStyleWithoutUsablePatternChangesNothing) {
    device().set_fill_style(BS_HATCHED, HS_CROSS, nullptr);
    HGDIOBJ before = brush();
    IMAGE no_surface;  // 0 by 0: no bitmap
    for (IMAGE* pattern : {static_cast<IMAGE*>(nullptr), &no_surface}) {
        for (int style : {FILL_PATTERN, FILL_DIB_PATTERN}) {
            device().set_fill_style(style, 0, pattern);
            EXPECT_EQ(image.fill_style.style, BS_HATCHED);
            EXPECT_EQ(image.fill_style.pattern_image, nullptr);
            EXPECT_EQ(brush(), before);
        }
    }
    // A record asking for a pattern it does not have: the record is taken, the brush stays.
    FILLSTYLE bare;
    bare.style = FILL_DIB_PATTERN;
    device().select_fill_style(&bare);
    EXPECT_EQ(brush(), before);
}

TEST_F(FillStyles, PatternImageIsOwnedAndDroppedByPlainStyles) {
    IMAGE pattern(4, 3);
    fill_pattern(pattern);
    device().set_fill_style(FILL_DIB_PATTERN, 0, &pattern);
    ASSERT_NE(image.fill_style.pattern_image, nullptr);
    EXPECT_NE(image.fill_style.pattern_image, &pattern);
    EXPECT_EQ(pixels_of(*image.fill_style.pattern_image), pixels_of(pattern));
    EXPECT_EQ(describe_brush(brush()).lbStyle, static_cast<UINT>(BS_DIBPATTERN));

    {
        FILLSTYLE copy;
        device().get_fill_style(&copy);
        ASSERT_NE(copy.pattern_image, nullptr);
        EXPECT_NE(copy.pattern_image, image.fill_style.pattern_image);
        EXPECT_EQ(pixels_of(*copy.pattern_image), pixels_of(pattern));
    }
    EXPECT_EQ(pixels_of(*image.fill_style.pattern_image), pixels_of(pattern));  // the copy's end left it

    FILLSTYLE solid;
    device().select_fill_style(&solid);
    EXPECT_EQ(image.fill_style.pattern_image, nullptr);
    device().set_fill_style(FILL_PATTERN, 0, &pattern);
    EXPECT_NE(image.fill_style.pattern_image, nullptr);
}

// The pattern of set_fill_pattern paints its set bits in the text colour and its clear bits in
// the background colour.
TEST_F(FillStyles, EightBytePatternPaintsInTextAndBackgroundColours) {
    const BYTE bits[8] = {0x80, 0, 0, 0, 0, 0, 0, 0x01};
    device().set_fill_pattern(bits);
    ASSERT_NE(image.fill_style.pattern_image, nullptr);
    const IMAGE& kept = *image.fill_style.pattern_image;
    ASSERT_EQ(kept.width, 8);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(kept.buffer[i], (i == 0 || i == 63) ? 0xFFFFFFu : 0u) << i;
    EXPECT_EQ(describe_brush(brush()).lbStyle, static_cast<UINT>(BS_PATTERN));

    device().set_text_color(RGB(255, 0, 0));
    device().set_bk_color(RGB(0, 0, 255));
    PatBlt(dc(), 0, 0, 16, 16, PATCOPY);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool set = (x % 8 == 0 && y % 8 == 0) || (x % 8 == 7 && y % 8 == 7);
            ASSERT_EQ(image.buffer[y * 16 + x] & 0xFFFFFF, set ? 0xFF0000u : 0x0000FFu) << x << "," << y;
        }
}

TEST_F(FillStyles, DibPatternPaintsThePatternPixels) {
    IMAGE pattern(3, 2);
    const DWORD pixels[6] = {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x010203};
    std::copy(pixels, pixels + 6, pattern.buffer);
    device().set_fill_style(FILL_DIB_PATTERN, 0, &pattern);
    PatBlt(dc(), 0, 0, 16, 16, PATCOPY);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(image.buffer[y * 16 + x] & 0xFFFFFF, pixels[(y % 2) * 3 + x % 3]) << x << "," << y;
}

// A record a program fills itself, with its own dash array: select_line_style copies the lengths
// into the target, and nothing frees the program's array. Stored straight into the target's own
// record, the array is used by the next pen and dropped, unfreed, by the next style.
TEST_F(LineStyles, ProgramsOwnArrayIsCopiedNeverFreed) {
    DWORD lengths[] = {6, 2, 1, 2};
    {
        LINESTYLE record;
        record.style = PS_USERSTYLE;
        record.thickness = 2;
        record.user_pattern = lengths;
        record.user_pattern_count = 4;
        select_line_style(&record);
        EXPECT_NE(image.line_style.user_pattern, lengths);
        EXPECT_EQ(describe_pen(pen()).entries, (std::vector<DWORD>{6, 2, 1, 2}));
    }
    lengths[0] = 8;
    set_line_color(RGB(1, 2, 3));
    EXPECT_EQ(describe_pen(pen()).entries, (std::vector<DWORD>{6, 2, 1, 2}));  // the target's own copy

    const struct {
        const char* name;
        void (*next_style)();
    } ends[] = {
        {"set_line_style", [] { set_line_style(PS_SOLID, 1); }},
        {"set_line_style with a pattern", [] {
             const DWORD two[] = {1, 1};
             set_line_style(PS_USERSTYLE, 1, two, 2);
         }},
        {"reset_defaults", [] { reset_defaults(); }},
        {"select_line_style of a plain record", [] {
             LINESTYLE plain;
             select_line_style(&plain);
         }},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.name);
        image.line_style.style = PS_USERSTYLE;
        image.line_style.user_pattern = lengths;
        image.line_style.user_pattern_count = 4;
        select_line_style(&image.line_style);
        EXPECT_EQ(describe_pen(pen()).entries, (std::vector<DWORD>{8, 2, 1, 2}));
        end.next_style();
        EXPECT_NE(image.line_style.user_pattern, lengths);
        EXPECT_EQ(lengths[0], 8u);
    }
}

// The same for a fill record holding the program's own image: copied into the target, never
// deleted, never drawn on, not even when handed back to set_fill_style through the field.
TEST_F(FillStyles, ProgramsOwnImageIsCopiedNeverTaken) {
    IMAGE picture(4, 4);
    fill_pattern(picture);
    const auto pixels = pixels_of(picture);
    {
        FILLSTYLE record;
        record.style = BS_DIBPATTERN;
        record.pattern_image = &picture;
        select_fill_style(&record);
        EXPECT_NE(image.fill_style.pattern_image, &picture);
        EXPECT_EQ(describe_brush(brush()).lbStyle, static_cast<UINT>(BS_DIBPATTERN));
    }
    EXPECT_EQ(pixels_of(picture), pixels);

    IMAGE other(2, 2);
    fill_pattern(other, 0x111111);
    const struct {
        const char* name;
        std::function<void()> next_style;
        const IMAGE* copied;  // the image of which the target's pattern is then a copy, if any
    } ends[] = {
        {"set_fill_style with another image", [&] { set_fill_style(BS_PATTERN, 0, &other); }, &other},
        {"set_fill_style with the field itself", [&] { set_fill_style(BS_DIBPATTERN, 0, image.fill_style.pattern_image); }, &picture},
        {"set_fill_pattern", [] { set_fill_pattern(std::vector<BYTE>(8, 0).data()); }, nullptr},
        {"set_fill_style solid", [] { set_fill_style(BS_SOLID); }, nullptr},  // the field is left as it is
        {"select_fill_style of a plain record", [] {
             FILLSTYLE plain;
             select_fill_style(&plain);
         }, nullptr},
        {"reset_defaults", [] { reset_defaults(); }, nullptr},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.name);
        image.fill_style.style = BS_DIBPATTERN;
        image.fill_style.pattern_image = &picture;
        end.next_style();
        if (end.copied) {
            ASSERT_NE(image.fill_style.pattern_image, nullptr);
            EXPECT_NE(image.fill_style.pattern_image, end.copied);
            EXPECT_NE(image.fill_style.pattern_image, &picture);
            EXPECT_EQ(pixels_of(*image.fill_style.pattern_image), pixels_of(*end.copied));
        }
        EXPECT_EQ(picture.get_width(), 4);
        EXPECT_EQ(pixels_of(picture), pixels);
    }
    image.fill_style.pattern_image = nullptr;
}

} // namespace
