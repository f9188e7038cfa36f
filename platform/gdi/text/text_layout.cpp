#include "text_layout.h"

namespace layer::gdi {

TextLayout lay_out(RealizedFont& font, const WCHAR* text, std::size_t count, const INT* dx, bool measured) {
    TextLayout out;
    if (!text) return out;
    out.glyphs.reserve(count);
    out.offsets.reserve(count);
    out.unit_ends.reserve(count);
    int pen = 0;   // where the next glyph is drawn
    int width = 0; // what the string measures so far
    for (std::size_t i = 0; i < count;) {
        char32_t c = text[i];
        std::size_t units = 1;
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            units = 2;
        }
        const GlyphRef g = font.glyph_for(c);
        out.glyphs.push_back(g);
        out.offsets.push_back(pen);
        int advance = 0;
        int placement = 0;
        if (dx) {
            for (std::size_t k = 0; k < units; ++k) advance += dx[i + k];
            placement = advance;
        } else {
            advance = font.advance(g);
            placement = measured ? advance : font.placement(g);
        }
        // Both units of a pair end where the character ends.
        for (std::size_t k = 0; k < units; ++k) out.unit_ends.push_back(width + advance);
        width += advance;
        pen += placement;
        i += units;
    }
    out.width = width;
    return out;
}

} // namespace layer::gdi
