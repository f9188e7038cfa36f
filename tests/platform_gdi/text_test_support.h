// Helpers for the text tests: fonts made from a face name and a few fields, selected for the
// life of a scope.
#pragma once

#include "gdi_test_support.h"

#include <string>
#include <string_view>

namespace gdi_test {

inline std::u16string face_name_of(HDC dc) {
    WCHAR buffer[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, buffer);
    std::u16string out;
    for (WCHAR c : buffer) {
        if (!c) break;
        out += static_cast<char16_t>(c);
    }
    return out;
}

struct FontSpec {
    std::u16string_view face;
    LONG height = 16;
    LONG weight = FW_NORMAL;
    BYTE charset = ANSI_CHARSET;
    BYTE pitch_family = DEFAULT_PITCH;
    BYTE quality = DEFAULT_QUALITY;
    BYTE italic = 0;
    LONG escapement = 0;
};

inline LOGFONTW log_font(const FontSpec& spec) {
    LOGFONTW lf{};
    lf.lfHeight = spec.height;
    lf.lfWeight = spec.weight;
    lf.lfCharSet = spec.charset;
    lf.lfPitchAndFamily = spec.pitch_family;
    lf.lfQuality = spec.quality;
    lf.lfItalic = spec.italic;
    lf.lfEscapement = spec.escapement;
    lf.lfOrientation = spec.escapement;
    for (std::size_t i = 0; i < spec.face.size() && i + 1 < LF_FACESIZE; ++i)
        lf.lfFaceName[i] = static_cast<WCHAR>(spec.face[i]);
    return lf;
}

// Selects a new font into a DC and, at the end of the scope, the previous one back and deletes it.
class SelectedFont {
public:
    SelectedFont(HDC dc, const FontSpec& spec) : dc_(dc) {
        const LOGFONTW lf = log_font(spec);
        font_ = CreateFontIndirectW(&lf);
        old_ = SelectObject(dc_, font_);
    }
    ~SelectedFont() {
        SelectObject(dc_, old_);
        DeleteObject(font_);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ old_;
};

// A string of the platform's wide characters.
inline std::basic_string<WCHAR> wide(std::u16string_view s) {
    return std::basic_string<WCHAR>(s.begin(), s.end());
}

} // namespace gdi_test
