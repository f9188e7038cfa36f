// DrawTextW with the GDI calls directly: alignment, word breaks, prefixes, tabs, ellipses,
// clipping and DT_CALCRECT, in the stock face and a TrueType one.
#include <string>

#include "scene.h"
#include "scene_support.h"

namespace scenes {
namespace {

const WCHAR* W(const char16_t* text) { return reinterpret_cast<const WCHAR*>(text); }

// Selects a face for one scope and deletes it afterwards; no face keeps the stock one.
class FaceScope {
public:
    FaceScope(HDC dc, const char16_t* face, int height) : dc_(dc) {
        if (face == nullptr) return;
        font_ = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                            NONANTIALIASED_QUALITY, 0, W(face));
        old_ = SelectObject(dc, font_);
    }
    ~FaceScope() {
        if (font_ == nullptr) return;
        SelectObject(dc_, old_);
        DeleteObject(font_);
    }
    FaceScope(const FaceScope&) = delete;
    FaceScope& operator=(const FaceScope&) = delete;

private:
    HDC dc_;
    HFONT font_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// The rectangle a text is given, in a dark colour unless it is backwards, then the text in it.
void boxed(HDC dc, RECT rect, const char16_t* text, UINT format, COLORREF box = RGB(40, 40, 90)) {
    if (rect.left < rect.right && rect.top < rect.bottom) {
        HBRUSH brush = CreateSolidBrush(box);
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
    }
    DrawTextW(dc, W(text), -1, &rect, format);
}

void plain_text(HDC dc, COLORREF colour) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
}

// Left, centre and right against top, centre and bottom, in both faces.
void draw_text_alignment(IMAGE& canvas) {
    HDC dc = canvas.dc;
    plain_text(dc, RGB(255, 255, 0));
    const UINT across[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    const UINT down[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};
    for (int face = 0; face < 2; ++face) {
        FaceScope scope(dc, face ? u"Tahoma" : nullptr, -13);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const int x = 4 + i * 82, y = 4 + face * 126 + j * 41;
                boxed(dc, {x, y, x + 77, y + 37}, u"Ag&xy", across[i] | down[j] | DT_SINGLELINE);
            }
    }
    // Multi-line text ignores the vertical choices; odd and even widths round the centre.
    FaceScope scope(dc, u"Tahoma", -13);
    boxed(dc, {250, 4, 311, 60}, u"one\r\ntwo\nthree\rfour", DT_CENTER | DT_VCENTER);
    boxed(dc, {250, 64, 312, 120}, u"one\r\ntwo\nthree\rfour", DT_RIGHT | DT_BOTTOM);
    boxed(dc, {250, 130, 260, 160}, u"wide text", DT_CENTER | DT_NOCLIP | DT_SINGLELINE | DT_VCENTER);
}

// Word breaks at several widths; the rectangle DT_CALCRECT gives back is filled behind the text.
void draw_text_word_breaks(IMAGE& canvas) {
    HDC dc = canvas.dc;
    plain_text(dc, RGB(0, 255, 128));
    const char16_t* text = u"The quick brown-fox jumps over  the lazy dog, twice: again\tand again.";
    const int widths[] = {30, 61, 95, 140};
    for (int face = 0; face < 2; ++face) {
        FaceScope scope(dc, face ? u"Tahoma" : nullptr, -13);
        int x = 4;
        for (int width : widths) {
            const int y = 4 + face * 170;
            RECT calc{x, y, x + width, y + 160};
            DrawTextW(dc, W(text), -1, &calc, DT_WORDBREAK | DT_CALCRECT);
            HBRUSH brush = CreateSolidBrush(RGB(70, 0, 70));
            FillRect(dc, &calc, brush);
            DeleteObject(brush);
            boxed(dc, {x, y, x + width, y + 160}, text, DT_WORDBREAK | (width == 95 ? DT_CENTER : width == 140 ? DT_RIGHT : 0),
                  RGB(30, 30, 60));
            x += width + 8;
        }
    }
}

// Prefixes in colours, doubled and at the ends of lines; tabs kept and expanded.
void draw_text_prefixes_and_tabs(IMAGE& canvas) {
    HDC dc = canvas.dc;
    plain_text(dc, RGB(255, 128, 0));
    for (int face = 0; face < 2; ++face) {
        FaceScope scope(dc, face ? u"Tahoma" : nullptr, -13);
        const int y = 4 + face * 110;
        boxed(dc, {4, y, 150, y + 50}, u"&File  E&dit  &&Help&\nline & two&\r\nend&", 0);
        SetTextColor(dc, RGB(0, 200, 255));
        boxed(dc, {4, y + 54, 150, y + 104}, u"&File  E&dit  &&Help&", DT_NOPREFIX);
        boxed(dc, {40, y + 80, 60, y + 104}, u"cut &underline", DT_SINGLELINE);
        SetTextColor(dc, RGB(255, 128, 0));
        boxed(dc, {156, y, 316, y + 50}, u"a\tb\tccc\td\nxx\t&yy\t\tz", DT_EXPANDTABS);
        boxed(dc, {156, y + 54, 316, y + 104}, u"a\tb\tccc\td\nxx\t&yy\t\tz", 0);
    }
}

// End and word ellipses at narrowing widths, alone and with word breaks.
void draw_text_ellipses(IMAGE& canvas) {
    HDC dc = canvas.dc;
    plain_text(dc, RGB(255, 255, 255));
    const char16_t* text = u"Ellipses shorten words";
    for (int face = 0; face < 2; ++face) {
        FaceScope scope(dc, face ? u"Tahoma" : nullptr, -13);
        for (int i = 0; i < 6; ++i) {
            const int width = 150 - i * 27;
            const int y = 4 + face * 150 + i * 20;
            boxed(dc, {4, y, 4 + width, y + 18}, text, DT_END_ELLIPSIS);
            boxed(dc, {160, y, 160 + width, y + 18}, text, DT_WORD_ELLIPSIS | DT_RIGHT);
        }
        boxed(dc, {4, 126 + face * 150, 90, 150 + face * 150}, u"two lines, both ellipsised at the end", DT_WORDBREAK | DT_END_ELLIPSIS);
    }
}

// Word breaks in narrow rectangles: words wider than the line, tabs cutting lines into pieces,
// and both ellipses on broken lines, the last line a short rectangle shows among them.
void draw_text_narrow_breaks(IMAGE& canvas) {
    HDC dc = canvas.dc;
    plain_text(dc, RGB(255, 220, 120));
    const UINT wrap = DT_WORDBREAK | DT_NOPREFIX;
    for (int face = 0; face < 2; ++face) {
        FaceScope scope(dc, face ? u"Tahoma" : nullptr, -13);
        const int y = 4 + face * 150;
        const int tab_widths[] = {6, 40, 70, 96};
        for (int i = 0; i < 4; ++i)
            boxed(dc, {4, y + i * 36, 4 + tab_widths[i], y + i * 36 + 34}, u"hello\tworld tab",
                  wrap | DT_EXPANDTABS | DT_NOCLIP);
        boxed(dc, {150, y, 200, y + 70}, u"Supercalifragilistic word more", wrap | DT_WORD_ELLIPSIS);
        boxed(dc, {150, y + 74, 200, y + 144}, u"Supercalifragilistic word more\nend",
              wrap | DT_WORD_ELLIPSIS | DT_EXPANDTABS);
        boxed(dc, {206, y, 262, y + 40}, u"one two three four five six seven", wrap | DT_END_ELLIPSIS);
        boxed(dc, {206, y + 44, 262, y + 84}, u"ab\ncd\nef\tgh\nij", DT_END_ELLIPSIS | DT_EXPANDTABS);
        boxed(dc, {206, y + 88, 236, y + 144}, u"x Supercalifragilistic\tab y", wrap | DT_END_ELLIPSIS | DT_EXPANDTABS);
        boxed(dc, {266, y, 316, y + 144}, u"a b c d e f g h i j k l m n o p q r s t u v w x y z",
              wrap | DT_RIGHT | DT_END_ELLIPSIS);
    }
}

// Clipped and unclipped text, opaque backgrounds, lines below the rectangle, empty texts.
void draw_text_clipping(IMAGE& canvas) {
    HDC dc = canvas.dc;
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 90, 0));
    SetTextColor(dc, RGB(255, 255, 255));
    for (int face = 0; face < 2; ++face) {
        FaceScope scope(dc, face ? u"Tahoma" : nullptr, -13);
        const int y = 4 + face * 120;
        boxed(dc, {10, y, 60, y + 40}, u"clipped text\nsecond\nthird\nfourth", DT_CENTER);
        boxed(dc, {90, y, 140, y + 40}, u"unclipped text\nsecond\nthird\nfourth", DT_CENTER | DT_NOCLIP);
        boxed(dc, {200, y + 30, 150, y + 10}, u"backwards\nrect", 0);
        boxed(dc, {200, y, 260, y + 40}, u"", DT_CALCRECT);
        boxed(dc, {220, y + 50, 300, y + 60}, u"&low box", DT_SINGLELINE | DT_BOTTOM);
        boxed(dc, {220, y + 70, 300, y + 71}, u"&thin box", DT_SINGLELINE | DT_VCENTER);
    }
    SetBkMode(dc, TRANSPARENT);
}

constexpr Scene table[] = {
    {"draw_text_alignment", 320, 256, draw_text_alignment},
    {"draw_text_word_breaks", 320, 340, draw_text_word_breaks},
    {"draw_text_prefixes_and_tabs", 320, 220, draw_text_prefixes_and_tabs},
    {"draw_text_ellipses", 320, 300, draw_text_ellipses},
    {"draw_text_narrow_breaks", 320, 300, draw_text_narrow_breaks},
    {"draw_text_clipping", 320, 240, draw_text_clipping},
};

} // namespace

std::span<const Scene> draw_text_scenes() { return table; }

} // namespace scenes
