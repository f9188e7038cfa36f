// Where each character of a string goes along the baseline, in logical units.
#pragma once

#include "realized_font.h"

#include <cstddef>
#include <vector>

namespace layer::gdi {

struct TextLayout {
    std::vector<GlyphRef> glyphs;
    std::vector<int> offsets;   // where each glyph is drawn, from the start
    std::vector<int> unit_ends; // extent after each UTF-16 unit of the string
    int width = 0;              // what the string measures
};

// A surrogate pair is one character; an unpaired surrogate stands for itself (and draws as the
// face's missing glyph). `dx`, when given, holds the advance after each unit instead of the
// font's. Turned or transformed glyphs are placed by the advances strings measure by (`measured`),
// as on the platform; upright ones by the advances of the bitmaps drawn.
TextLayout lay_out(RealizedFont& font, const WCHAR* text, std::size_t count, const INT* dx, bool measured = false);

struct TextExtent {
    int width = 0; // what the string measures
    int fit = 0;   // the leading units that end within the maximum
};

// What lay_out measures, without placing glyphs: the width, how many leading UTF-16 units end
// within `max_extent`, and, when `unit_ends` is given, the extent after each of the `count` units.
TextExtent measure_text(RealizedFont& font, const WCHAR* text, std::size_t count, int max_extent, INT* unit_ends);

} // namespace layer::gdi
