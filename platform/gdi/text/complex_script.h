// Scripts whose characters join, reorder or stack: they go through HarfBuzz, which turns a run
// of characters in one face into positioned glyphs.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace layer::gdi {

// Arabic, Hebrew, the Indic scripts, Thai and their neighbours, and combining marks.
bool needs_shaping(char32_t c);

struct ShapedGlyph {
    unsigned index = 0;   // glyph in the face
    std::size_t cluster = 0; // the first character of the run it stands for
    int advance = 0;      // pixels along the baseline
    int offset = 0;       // pixels along the baseline from where the pen stands
};

// Shapes characters with a face sized as it draws; the glyphs come in the order they are drawn,
// left to right.
std::vector<ShapedGlyph> shape_run(FT_Face face, std::int32_t load_flags, const char32_t* chars, std::size_t count);

} // namespace layer::gdi
