/*
 * Decides which characters must be shaped, and shapes a run of them with HarfBuzz on a FreeType
 * face. shape_run wraps the face in a HarfBuzz font and fills a buffer with the UTF-32 run.
 * HarfBuzz guesses the script, direction and language, and the code copies out each glyph's index,
 * cluster, advance and offset in pixels.
 */
#include "complex_script.h"

#include <hb-ft.h>
#include <hb.h>

#include <cmath>
#include <memory>

namespace layer::gdi {

namespace {

struct FontFree {
    void operator()(hb_font_t* f) const { hb_font_destroy(f); }
};
struct BufferFree {
    void operator()(hb_buffer_t* b) const { hb_buffer_destroy(b); }
};

// Positions from a FreeType face are in 26.6 fixed point, 64 per pixel, rounded half away from
// zero: 96 gives 2, and -32 gives -1.
int pixels(hb_position_t v) { return static_cast<int>(std::lround(v / 64.0)); }

} // namespace

bool needs_shaping(char32_t c) {
    // The ranges are half-open code point ranges. Basic Latin letters and CJK ideographs fall
    // outside them and draw unshaped.
    return (c >= 0x0300 && c < 0x0370) || (c >= 0x0590 && c < 0x0800) || (c >= 0x0860 && c < 0x1100) ||
           (c >= 0x1780 && c < 0x1800) || (c >= 0xFB1D && c < 0xFE00) || (c >= 0xFE70 && c < 0xFF00);
}

std::vector<ShapedGlyph> shape_run(FT_Face face, std::int32_t load_flags, const char32_t* chars, std::size_t count) {
    std::vector<ShapedGlyph> out;
    if (!face || count == 0) return out;
    std::unique_ptr<hb_font_t, FontFree> font(hb_ft_font_create_referenced(face));
    std::unique_ptr<hb_buffer_t, BufferFree> buffer(hb_buffer_create());
    if (!font || !buffer) return out;
    // The glyphs load with the caller's FreeType flags, so the advances match how the face draws.
    hb_ft_font_set_load_flags(font.get(), load_flags);
    static_assert(sizeof(char32_t) == sizeof(std::uint32_t));
    // The whole run is added with item offset 0, so each cluster is an index into `chars`.
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(chars), static_cast<int>(count), 0,
                        static_cast<int>(count));
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(font.get(), buffer.get(), nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer.get(), &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer.get(), &n);
    out.reserve(n);
    for (unsigned i = 0; i < n; ++i)
        out.push_back({info[i].codepoint, info[i].cluster, pixels(pos[i].x_advance), pixels(pos[i].x_offset)});
    return out;
}

} // namespace layer::gdi
