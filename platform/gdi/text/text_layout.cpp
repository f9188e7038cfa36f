#include "text_layout.h"

#include "complex_script.h"

#include <algorithm>

namespace layer::gdi {

namespace {

// The character at unit i and how many units it takes: 1, or 2 for a surrogate pair.
char32_t char_at(const WCHAR* text, std::size_t count, std::size_t i, std::size_t& units) {
    const char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
        units = 2;
        return 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    units = 1;
    return c;
}

struct Decoded {
    std::vector<char32_t> chars;
    std::vector<std::size_t> units; // UTF-16 units of each character: 1, or 2 for a pair
};

Decoded decode(const WCHAR* text, std::size_t count) {
    Decoded d;
    d.chars.reserve(count);
    d.units.reserve(count);
    for (std::size_t i = 0; i < count;) {
        std::size_t units = 1;
        d.chars.push_back(char_at(text, count, i, units));
        d.units.push_back(units);
        i += units;
    }
    return d;
}

// No character of the text goes through the shaper: surrogates never do, so the units tell.
bool shapes_nothing(const WCHAR* text, std::size_t count) {
    return std::none_of(text, text + count, [](WCHAR u) { return needs_shaping(u); });
}

} // namespace

TextExtent measure_text(RealizedFont& font, const WCHAR* text, std::size_t count, int max_extent, INT* unit_ends) {
    TextExtent out;
    bool fitting = true;
    const auto reached = [&](int end) {
        fitting = fitting && end <= max_extent;
        if (fitting) ++out.fit;
    };
    if (text && !shapes_nothing(text, count)) {
        const TextLayout layout = lay_out(font, text, count, nullptr);
        for (const int end : layout.unit_ends) reached(end);
        if (unit_ends) std::copy(layout.unit_ends.begin(), layout.unit_ends.end(), unit_ends);
        out.width = layout.width;
        return out;
    }
    // Each character advances by its glyph's measured advance; both units of a pair end where the
    // pair does.
    for (std::size_t i = 0; i < count;) {
        std::size_t units = 1;
        out.width += font.char_advance(char_at(text, count, i, units));
        for (std::size_t u = 0; u < units; ++u) {
            reached(out.width);
            if (unit_ends) unit_ends[i + u] = out.width;
        }
        i += units;
    }
    return out;
}

namespace {

// One character's glyph at the pen, moving the pen by `placement` and the measure by `advance`;
// both units of a pair end where the character ends.
void place(TextLayout& out, GlyphRef g, std::size_t units, int advance, int placement, int& pen, int& width) {
    out.glyphs.push_back(g);
    out.offsets.push_back(pen);
    for (std::size_t u = 0; u < units; ++u) out.unit_ends.push_back(width + advance);
    width += advance;
    pen += placement;
}

// Text that goes through no shaper: each character by itself, one glyph each.
TextLayout lay_out_each(RealizedFont& font, const WCHAR* text, std::size_t count, const INT* dx, bool measured) {
    TextLayout out;
    out.glyphs.reserve(count);
    out.offsets.reserve(count);
    out.unit_ends.reserve(count);
    int pen = 0;   // where the next glyph is drawn
    int width = 0; // what the string measures so far
    for (std::size_t unit = 0; unit < count;) {
        std::size_t units = 1;
        const GlyphRef g = font.glyph_for(char_at(text, count, unit, units));
        int advance = 0;
        int placement = 0;
        if (dx) {
            for (std::size_t u = 0; u < units; ++u) advance += dx[unit + u];
            placement = advance;
        } else {
            advance = font.advance(g);
            placement = measured ? advance : font.placement(g);
        }
        place(out, g, units, advance, placement, pen, width);
        unit += units;
    }
    out.width = width;
    return out;
}

} // namespace

TextLayout lay_out(RealizedFont& font, const WCHAR* text, std::size_t count, const INT* dx, bool measured) {
    if (!text) return {};
    if (dx || shapes_nothing(text, count)) return lay_out_each(font, text, count, dx, measured);
    TextLayout out;
    const Decoded d = decode(text, count);
    std::vector<GlyphRef> refs;
    refs.reserve(d.chars.size());
    for (char32_t c : d.chars) refs.push_back(font.glyph_for(c));
    out.glyphs.reserve(count);
    out.offsets.reserve(count);
    out.unit_ends.reserve(count);
    int pen = 0;   // where the next glyph is drawn
    int width = 0; // what the string measures so far
    for (std::size_t start = 0; start < d.chars.size();) {
        // A run of characters from one face; shaped when it holds a complex script.
        std::size_t end = start + 1;
        while (end < d.chars.size() && refs[end].face == refs[start].face) ++end;
        const bool shaped = std::any_of(d.chars.begin() + static_cast<std::ptrdiff_t>(start),
                                        d.chars.begin() + static_cast<std::ptrdiff_t>(end), needs_shaping);
        if (shaped) {
            const std::vector<ShapedGlyph> glyphs = font.shape(refs[start].face, d.chars.data() + start, end - start);
            std::vector<int> char_end(end - start, width);
            for (const ShapedGlyph& g : glyphs) {
                out.glyphs.push_back({refs[start].face, g.index});
                out.offsets.push_back(pen + g.offset);
                pen += g.advance;
                width += g.advance;
                if (g.cluster < char_end.size()) char_end[g.cluster] = std::max(char_end[g.cluster], width);
            }
            // Each character ends where the glyphs of its cluster do, never before the one before it.
            int reached = out.unit_ends.empty() ? 0 : out.unit_ends.back();
            for (std::size_t k = start; k < end; ++k) {
                reached = std::max(reached, char_end[k - start]);
                for (std::size_t u = 0; u < d.units[k]; ++u) out.unit_ends.push_back(reached);
            }
            out.unit_ends.back() = width;
        } else {
            for (std::size_t k = start; k < end; ++k) {
                const int advance = font.advance(refs[k]);
                place(out, refs[k], d.units[k], advance, measured ? advance : font.placement(refs[k]), pen, width);
            }
        }
        start = end;
    }
    out.width = width;
    return out;
}

} // namespace layer::gdi
