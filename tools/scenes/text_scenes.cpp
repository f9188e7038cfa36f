// Text drawn with the GDI calls directly, in faces both targets have: sizes from 8 to 72, bold,
// italic, underline and strike-out, escapements, opaque and transparent backgrounds, the
// alignments, world transforms, a clip region and Chinese text.
#include <string>
#include <string_view>

#include "scene.h"
#include "scene_support.h"

namespace scenes {
namespace {

using Text = std::basic_string<WCHAR>;

Text wide(std::u16string_view s) { return Text(s.begin(), s.end()); }

struct FontSpec {
    std::u16string_view face = u"Liberation Sans";
    LONG height = -12;
    LONG weight = FW_NORMAL;
    BYTE italic = 0;
    BYTE underline = 0;
    BYTE strike_out = 0;
    LONG escapement = 0;
    BYTE charset = ANSI_CHARSET;
    BYTE quality = NONANTIALIASED_QUALITY;
};

// Selects a font for one scope and deletes it afterwards.
class FontScope {
public:
    FontScope(HDC dc, const FontSpec& spec) : dc_(dc) {
        LOGFONTW lf{};
        lf.lfHeight = spec.height;
        lf.lfWeight = spec.weight;
        lf.lfItalic = spec.italic;
        lf.lfUnderline = spec.underline;
        lf.lfStrikeOut = spec.strike_out;
        lf.lfEscapement = spec.escapement;
        lf.lfOrientation = spec.escapement;
        lf.lfCharSet = spec.charset;
        lf.lfQuality = spec.quality;
        for (std::size_t i = 0; i < spec.face.size() && i + 1 < LF_FACESIZE; ++i) lf.lfFaceName[i] = static_cast<WCHAR>(spec.face[i]);
        font_ = CreateFontIndirectW(&lf);
        old_ = SelectObject(dc_, font_);
    }
    ~FontScope() {
        SelectObject(dc_, old_);
        DeleteObject(font_);
    }
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ old_;
};

void text_out(HDC dc, int x, int y, std::u16string_view s) {
    const Text t = wide(s);
    TextOutW(dc, x, y, t.c_str(), static_cast<int>(t.size()));
}

int line_height(HDC dc) {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    return tm.tmHeight;
}

// Each face at sizes from 8 to 72 pixels, one line each.
template <int Face>
void text_sizes(IMAGE& canvas) {
    constexpr std::u16string_view faces[] = {u"Liberation Sans", u"Liberation Serif", u"Liberation Mono", u"DejaVu Sans"};
    SetBkMode(canvas.dc, TRANSPARENT);
    int y = 2;
    int n = 0;
    for (LONG height : {-8, -9, -10, -11, -12, -13, -14, 16, -16, 20, -24, 30, -36, 48, -72}) {
        FontScope font(canvas.dc, {faces[Face], height});
        SetTextColor(canvas.dc, point_colour(n, y, 7));
        text_out(canvas.dc, 4, y, u"Quick brown fox, 0123456789 gjpqy!");
        y += line_height(canvas.dc);
        ++n;
    }
}

// Bold, italic, underline and strike-out, alone and together, in two faces and two sizes.
void text_styles(IMAGE& canvas) {
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, RGB(255, 255, 160));
    int y = 2;
    for (std::u16string_view face : {u"Liberation Sans", u"Liberation Serif"})
        for (LONG height : {-13, 24})
            for (int style = 0; style < 6; ++style) {
                FontSpec spec{face, height};
                spec.weight = style == 1 || style == 5 ? FW_BOLD : FW_NORMAL;
                spec.italic = style == 2 || style == 5;
                spec.underline = style == 3 || style == 5;
                spec.strike_out = style == 4 || style == 5;
                FontScope font(canvas.dc, spec);
                text_out(canvas.dc, 4, y, u"Styled text Hxg 42");
                y += line_height(canvas.dc);
            }
}

// Escapements of 0, 45, 90 and 270 degrees about one point, and the other alignments.
void text_escapements(IMAGE& canvas) {
    SetBkMode(canvas.dc, TRANSPARENT);
    int n = 0;
    for (LONG escapement : {0, 450, 900, 2700, 1800, 1350}) {
        FontSpec spec{u"Liberation Sans", -16};
        spec.escapement = escapement;
        FontScope font(canvas.dc, spec);
        SetTextColor(canvas.dc, point_colour(n, n, 3));
        text_out(canvas.dc, 120, 120, u"Turned text");
        ++n;
    }
}

// The background: opaque cells in the background colour, ETO_OPAQUE and ETO_CLIPPED
// rectangles, every alignment, and the current position moving with TA_UPDATECP.
void text_backgrounds(IMAGE& canvas) {
    FontScope font(canvas.dc, {u"Liberation Sans", -14});
    SetTextColor(canvas.dc, RGB(255, 64, 0));
    SetBkColor(canvas.dc, RGB(0, 64, 160));
    SetBkMode(canvas.dc, OPAQUE);
    text_out(canvas.dc, 4, 4, u"Opaque cell Ag");
    SetBkMode(canvas.dc, TRANSPARENT);
    text_out(canvas.dc, 130, 4, u"Transparent Ag");
    // ROP2 does not apply to text.
    SetROP2(canvas.dc, R2_XORPEN);
    text_out(canvas.dc, 4, 24, u"Through XOR");
    SetROP2(canvas.dc, R2_COPYPEN);
    const Text clipped = wide(u"Clipped and opaque text");
    RECT r{4, 46, 90, 62};
    ExtTextOutW(canvas.dc, 8, 44, ETO_OPAQUE | ETO_CLIPPED, &r, clipped.c_str(), static_cast<UINT>(clipped.size()), nullptr);
    RECT o{100, 46, 240, 66};
    ExtTextOutW(canvas.dc, 104, 48, ETO_OPAQUE, &o, clipped.c_str(), 6, nullptr);
    const UINT aligns[] = {TA_LEFT | TA_TOP, TA_RIGHT | TA_TOP, TA_CENTER | TA_TOP, TA_LEFT | TA_BASELINE,
                           TA_RIGHT | TA_BOTTOM, TA_CENTER | TA_BASELINE};
    int y = 80;
    SetBkMode(canvas.dc, OPAQUE);
    for (UINT align : aligns) {
        SetTextAlign(canvas.dc, align);
        text_out(canvas.dc, 128, y, u"Aligned");
        SetPixelV(canvas.dc, 128, y, RGB(255, 255, 255));
        y += 22;
    }
    SetTextAlign(canvas.dc, TA_LEFT | TA_TOP | TA_UPDATECP);
    MoveToEx(canvas.dc, 4, 216, nullptr);
    for (std::u16string_view part : {u"One ", u"two ", u"three"}) text_out(canvas.dc, 0, 0, part);
    SetTextAlign(canvas.dc, TA_LEFT | TA_TOP);
}

// Text through world transforms: scaled, turned, mirrored.
void text_transformed(IMAGE& canvas) {
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, RGB(160, 255, 160));
    FontScope font(canvas.dc, {u"Liberation Sans", -12});
    const XFORM transforms[] = {{2, 0, 0, 2, 4, 4}, {1.5f, 0, 0, 1, 4, 40}, {0.8660254f, 0.5f, -0.5f, 0.8660254f, 40, 80},
                                {0, 1, -1, 0, 230, 60}};
    for (const XFORM& x : transforms) {
        set_transform(canvas, x);
        text_out(canvas.dc, 0, 0, u"Transformed Ag");
    }
    set_transform(canvas, {1, 0, 0, 1, 0, 0});
}

// Text cut by a clip region of two rectangles, opaque so that the cells show the cut too.
void text_clipped(IMAGE& canvas) {
    HRGN a = CreateRectRgn(10, 10, 120, 40);
    HRGN b = CreateRectRgn(60, 30, 200, 70);
    CombineRgn(a, a, b, RGN_OR);
    SelectClipRgn(canvas.dc, a);
    DeleteObject(a);
    DeleteObject(b);
    FontScope font(canvas.dc, {u"Liberation Serif", 24});
    SetTextColor(canvas.dc, RGB(255, 255, 255));
    SetBkColor(canvas.dc, RGB(128, 0, 64));
    SetBkMode(canvas.dc, OPAQUE);
    text_out(canvas.dc, 2, 8, u"Clipped by a region");
    text_out(canvas.dc, 2, 40, u"Second line of text");
    SelectClipRgn(canvas.dc, nullptr);
}

// Chinese text in the East Asian face, by its name and by the character set alone.
void text_chinese(IMAGE& canvas) {
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, RGB(255, 220, 120));
    int y = 4;
    for (LONG height : {-12, -16, 24, -32}) {
        FontSpec spec{u"WenQuanYi Micro Hei", height};
        spec.charset = GB2312_CHARSET;
        FontScope font(canvas.dc, spec);
        text_out(canvas.dc, 4, y, u"\u4e2d\u6587\u5b57\u4f53 \u6d4b\u8bd5 abc 123");
        y += line_height(canvas.dc);
    }
    FontSpec by_charset{u"SimSun", -16};
    by_charset.charset = GB2312_CHARSET;
    FontScope font(canvas.dc, by_charset);
    text_out(canvas.dc, 4, y, u"\u5b8b\u4f53 \u4e2d\u6587");
}

// Antialiased text in two sizes and weights, black on white and white on colour.
void text_antialiased(IMAGE& canvas) {
    SetBkMode(canvas.dc, OPAQUE);
    int y = 2;
    for (BYTE quality : {ANTIALIASED_QUALITY, DEFAULT_QUALITY})
        for (LONG height : {-11, 20})
            for (LONG weight : {FW_NORMAL, FW_BOLD}) {
                FontSpec spec{u"Liberation Sans", height};
                spec.weight = weight;
                spec.quality = quality;
                FontScope font(canvas.dc, spec);
                SetTextColor(canvas.dc, RGB(0, 0, 0));
                SetBkColor(canvas.dc, RGB(255, 255, 255));
                text_out(canvas.dc, 4, y, u"Smooth Agy");
                SetTextColor(canvas.dc, RGB(255, 255, 255));
                SetBkColor(canvas.dc, RGB(40, 90, 200));
                text_out(canvas.dc, 130, y, u"Smooth Agy");
                y += line_height(canvas.dc);
            }
}

constexpr Scene table[] = {
    {"text_sizes_sans", 620, 400, text_sizes<0>},
    {"text_sizes_serif", 620, 400, text_sizes<1>},
    {"text_sizes_mono", 820, 400, text_sizes<2>},
    {"text_sizes_dejavu", 720, 400, text_sizes<3>},
    {"text_styles", 260, 470, text_styles},
    {"text_escapements", 240, 240, text_escapements},
    {"text_backgrounds", 260, 240, text_backgrounds},
    {"text_transformed", 260, 180, text_transformed},
    {"text_clipped", 220, 80, text_clipped},
    {"text_chinese", 300, 160, text_chinese},
    {"text_antialiased", 260, 140, text_antialiased},
};

} // namespace

std::span<const Scene> text_scenes() { return table; }

} // namespace scenes
