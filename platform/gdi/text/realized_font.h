// A font as the platform realizes it for drawing: the chosen face at the size a LOGFONTW asks
// for, its metrics in logical units, and its glyphs rendered for one device transform, cached.
// Callers hold the GDI lock.
#pragma once

#include "complex_script.h"
#include "face_choice.h"
#include "font_file_store.h"
#include "glyph_table.h"
#include "win32.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace layer::gdi {

// A glyph's pixels relative to its origin on the baseline, in device pixels: the coverage rows
// start `top` pixels above the origin and `left` pixels right of it.
struct GlyphImage {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage; // 0 to 255 per pixel; 0 or 255 when not antialiased
};

// Where a character's glyph comes from: a face of the font (0 is the chosen one, then the
// fallbacks) and the glyph in it.
struct GlyphRef {
    int face = 0;
    unsigned index = 0;
};

// Lines drawn with the text, in logical units below the baseline (negative: above it).
struct TextDecoration {
    int underline_offset = 0;
    int underline_size = 1;
    int strikeout_offset = 0;
    int strikeout_size = 1;
};

class RealizedFont {
public:
    // `device` is the linear part of the world transform the glyphs are drawn through.
    RealizedFont(const LOGFONTW& log, const XFORM& device);
    RealizedFont(const RealizedFont&) = delete;
    RealizedFont& operator=(const RealizedFont&) = delete;

    bool valid() const { return !faces_.empty(); }
    const TEXTMETRICW& metrics() const { return metrics_; }
    const std::u16string& face_name() const { return face_.name; }
    const TextDecoration& decoration() const { return decoration_; }
    bool antialiased() const { return antialiased_; }

    // The lookups text makes for every character: a table entry once the glyph is known.
    GlyphRef glyph_for(char32_t c) {
        const GlyphRef* known = chars_.find(c);
        return known ? *known : find_glyph(c);
    }
    // The advance along the baseline in logical units that strings measure by.
    int advance(GlyphRef g) {
        const int* known = advances_.find(g.face, g.index);
        return known ? *known : advance_of(g, true);
    }
    // The advance that places the next glyph when drawing.
    int placement(GlyphRef g) {
        const int* known = placements_.find(g.face, g.index);
        return known ? *known : advance_of(g, false);
    }
    // advance(glyph_for(c)) in one lookup.
    int char_advance(char32_t c) {
        const int* known = char_advances_.find(c);
        return known ? *known : char_advances_.insert(c, advance(glyph_for(c)));
    }
    const GlyphImage& image(GlyphRef g);
    // A run of characters all drawn from face `face`, shaped into glyphs in logical units.
    std::vector<ShapedGlyph> shape(int face, const char32_t* chars, std::size_t count);
    // The step to the next glyph on the device, in whole pixels, y down: what places turned and
    // transformed glyphs.
    POINT device_advance(GlyphRef g);
    // How far down the device, straight down whatever the turning, text drawn through the
    // transform moves from its baseline when aligned by the top of its cell (`top`) or by the
    // bottom (negative: up). The platform takes the cell's ascent or descent on the device and scales
    // it three times by the cosine of the turning, rounding after the first two: measured for
    // the top at three sizes and every 10 degrees up to 90; the bottom comes within a pixel.
    double device_drop(bool top) const;

private:
    struct Face {
        OpenFace open;
        FaceFile file;
        FT_Size logical = nullptr; // owned by the face
        FT_Size device = nullptr;
    };
    bool add_face(const FaceFile& file);
    GlyphRef find_glyph(char32_t c);
    bool load(GlyphRef g, bool device, bool plain);
    int advance_of(GlyphRef g, bool plain);
    std::int32_t load_flags() const;
    void compute_metrics();

    LOGFONTW log_;
    FaceFile face_;
    std::vector<Face> faces_;
    bool fallbacks_added_ = false;
    bool antialiased_ = false;
    long ppem_ = 1;          // logical pixels per em, y
    long ppem_x_ = 1;        // logical pixels per em, x (lfWidth squeezes or stretches)
    double device_scale_ = 1; // how much taller the device draws glyphs than logical units
    bool transformed_ = false; // glyphs turn or skew on the device
    FT_Matrix matrix_{0x10000, 0, 0, 0x10000};
    double upright_ = 1;      // how much of the glyphs' height stays upright on the device
    double height_scale_ = 1; // how much taller the cell is on the device than in logical units
    long device_ascent_ = 0;  // the cell's ascent and descent on the device, in pixels
    long device_descent_ = 0;
    TEXTMETRICW metrics_{};
    TextDecoration decoration_{};
    PagedTable<GlyphRef> chars_;
    PagedTable<int> char_advances_;
    FaceGlyphTable<int> advances_;
    FaceGlyphTable<int> placements_;
    FaceGlyphTable<GlyphImage> images_;
    FaceGlyphTable<POINT> device_advances_;
};

} // namespace layer::gdi
