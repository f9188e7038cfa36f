// Painting device rows with a brush through a ROP3 code that uses no source: the inner loop of
// the region fills, the shape interiors and PatBlt.
#pragma once

#include "brush_pattern.h"
#include "pixel_view.h"
#include "rop.h"

#include <cstdint>
#include <vector>

namespace layer::gdi {

class AreaPainter {
public:
    // `paint` may be null when the code does not use the pattern and `lines_only` is false. With
    // `lines_only` a hatched paint's gaps keep their pixels and only its lines are mixed.
    AreaPainter(const PixelView& view, std::uint8_t code, const BrushPaint* paint, bool lines_only);
    AreaPainter(const AreaPainter&) = delete;
    AreaPainter& operator=(const AreaPainter&) = delete;

    // Mixes the pixels [x0, x1) of row y, which the caller has limited to the drawable ones.
    void row(int y, int x0, int x1);

    // Tells that the paint's rows repeat every `rows` rows (a hatch or pattern tile's height):
    // each row of the tile is then worked out once for a run of rows with the same ends, and
    // copied. Small tiles only; 0 (the default) works out every row.
    void repeat_rows(int rows);

private:
    // The paint's values (and hatch line flags) of one row of the tile, for one span.
    struct TileRow {
        int x0 = 0;
        int n = -1;
        std::vector<std::uint32_t> values;
        std::vector<std::uint8_t> lines;
    };

    void row_direct(int y, int x0, int n);
    void row_through_view(int y, int x0, int n);
    // The paint of the pixels [x0, x0 + n) of row y, and with `lines_only` their line flags.
    const TileRow& paint_row(int y, int x0, int n);

    const PixelView& view_;
    std::uint8_t code_;
    const BrushPaint* paint_;
    bool lines_only_;
    bool uniform_;  // the same pattern value everywhere (or none used): one ValueMix
    ValueMix mix_;
    std::vector<std::uint32_t> d_, old_;
    TileRow scratch_;             // the row when rows are not repeated
    std::vector<TileRow> tile_;   // one per row of the tile, when they are
};

} // namespace layer::gdi
