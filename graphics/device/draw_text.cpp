// Text: drawing, measuring and choosing the font of the target's device context. The library
// keeps no font of its own; the font selected in the context is the only record.
#include "draw_on_img.h"

#include "graph_state.h"
#include <pellux/image.h>

namespace Pellux {

namespace {

IMAGE& target() { return *graph_state.target; }

int length_of(const WCHAR* text) { return text ? lstrlenW(text) : 0; }

SIZE extent_of(const WCHAR* text) {
    SIZE size{0, 0};
    // A text the platform cannot measure counts as nothing: 0 by 0.
    if (!text || !GetTextExtentPoint32W(graph_state.target_dc, text, length_of(text), &size)) return SIZE{0, 0};
    return size;
}

// Face names are cut to what the record holds: 31 characters and the terminator.
void copy_face(LOGFONTW& font, const WCHAR* face) {
    if (face) lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
}

} // namespace

void DrawOnImg::out_text(const WCHAR* text) {
    IMAGE& image = target();
    out_text_at(image.x, image.y, text);
    image.x += text_width(text);
}

void DrawOnImg::out_text_at(int x, int y, const WCHAR* text) {
    if (!text) return;
    TextOutW(graph_state.target_dc, x, y, text, length_of(text));
}

int DrawOnImg::draw_text_in_rect(const WCHAR* text, RECT* rect, UINT format) {
    // The platform reads both; a missing one is a failure, as the platform reports it.
    if (!text || !rect) return 0;
    return DrawTextW(graph_state.target_dc, text, -1, rect, format);
}

int DrawOnImg::text_width(const WCHAR* text) { return extent_of(text).cx; }

int DrawOnImg::text_height(const WCHAR* text) { return extent_of(text).cy; }

void DrawOnImg::select_text_style(const LOGFONTW* font) {
    if (!font) return;
    HFONT made = CreateFontIndirectW(font);
    if (!made) return;  // the previous font stays selected
    HGDIOBJ previous = SelectObject(graph_state.target_dc, made);
    if (!previous) {
        DeleteObject(made);
        return;
    }
    DeleteObject(previous);
}

void DrawOnImg::set_text_style_full(int height, int width, const WCHAR* face, int escapement, int orientation, int weight,
                                    BYTE italic, BYTE underline, BYTE strike_out, BYTE charset, BYTE out_precision,
                                    BYTE clip_precision, BYTE quality, BYTE pitch_and_family) {
    // A null face leaves the name empty, so the platform chooses the face from the other fields.
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfUnderline = underline;
    font.lfStrikeOut = strike_out;
    font.lfCharSet = charset;
    font.lfOutPrecision = out_precision;
    font.lfClipPrecision = clip_precision;
    font.lfQuality = quality;
    font.lfPitchAndFamily = pitch_and_family;
    copy_face(font, face);
    select_text_style(&font);
}

void DrawOnImg::set_text_style_ext(int height, int width, const WCHAR* face, int escapement, int orientation, int weight,
                                   BYTE italic, BYTE underline, BYTE strike_out) {
    LOGFONTW font{};
    get_text_style(&font);
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfUnderline = underline;
    font.lfStrikeOut = strike_out;
    copy_face(font, face);
    select_text_style(&font);
}

void DrawOnImg::set_text_style(int height, int width, const WCHAR* face) {
    LOGFONTW font{};
    get_text_style(&font);
    font.lfHeight = height;
    font.lfWidth = width;
    copy_face(font, face);
    select_text_style(&font);
}

void DrawOnImg::get_text_style(LOGFONTW* out) {
    if (!out) return;
    GetObjectW(GetCurrentObject(graph_state.target_dc, OBJ_FONT), sizeof(LOGFONTW), out);
}

} // namespace Pellux
