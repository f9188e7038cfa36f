// Flood fills and colour argument forms drawn with GDI calls on the canvas's own device context:
// fields of few colours with many separate areas, filled by border and by surface colour with
// every kind of brush, through mix modes, inside clip regions, under a world transform (which the
// start point ignores), and with colours given in their palette forms.
#include <cstdint>

#include "scene.h"
#include "scene_support.h"

namespace scenes {
namespace {

// A field of `colours` values in blocks and speckles, so that areas of one colour touch at
// corners (which a 4-connected fill does not cross) and wind around each other.
void field(IMAGE& canvas, std::uint32_t seed, int colours) {
    static constexpr std::uint32_t palette[] = {0xFFFFFF, 0x202020, 0x3070C0, 0xC04030, 0x40A040};
    fill_pattern(canvas, seed);
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            DWORD& pixel = canvas.buffer[y * canvas.width + x];
            // Blocks of 6 by 5 with every seventh pixel or so of noise.
            const std::uint32_t block = point_colour(x / 6, y / 5, seed) % static_cast<std::uint32_t>(colours);
            const std::uint32_t noise = pixel % 7 == 0 ? static_cast<std::uint32_t>(pixel) % static_cast<std::uint32_t>(colours) : block;
            pixel = palette[noise];
        }
}

// Start points spread over the canvas, by their own pattern.
POINT start(const IMAGE& canvas, int i) {
    return {static_cast<LONG>((i * 37 + 5) % canvas.width), static_cast<LONG>((i * 23 + 3) % canvas.height)};
}

COLORREF pixel_at(const IMAGE& canvas, POINT p) { return swap_red_blue(canvas.buffer[p.y * canvas.width + p.x]); }

// Fills from start points first .. first + count - 1 in turn, alternating the mode, with the
// brush the caller selected.
void many_fills(IMAGE& canvas, int first, int count) {
    for (int i = first; i < first + count; ++i) {
        const POINT p = start(canvas, i);
        GdiFlush();
        if (i % 2)
            ExtFloodFill(canvas.dc, p.x, p.y, pixel_at(canvas, p), FLOODFILLSURFACE);
        else
            ExtFloodFill(canvas.dc, p.x, p.y, RGB(0x20, 0x20, 0x20), FLOODFILLBORDER);
    }
}

class SelectedBrush {
public:
    SelectedBrush(HDC dc, HBRUSH brush) : dc_(dc), brush_(brush), old_(SelectObject(dc, brush)) {}
    ~SelectedBrush() {
        SelectObject(dc_, old_);
        DeleteObject(brush_);
    }
    SelectedBrush(const SelectedBrush&) = delete;
    SelectedBrush& operator=(const SelectedBrush&) = delete;

private:
    HDC dc_;
    HBRUSH brush_;
    HGDIOBJ old_;
};

void solid_fills(IMAGE& canvas) {
    field(canvas, 40, 3);
    for (int i = 0; i < 12; ++i) {
        SelectedBrush brush(canvas.dc, CreateSolidBrush(point_colour(i, 0, 41)));
        many_fills(canvas, 3 * i, 3);
    }
}

void hatched_fills(IMAGE& canvas) {
    field(canvas, 42, 4);
    SetBrushOrgEx(canvas.dc, 3, 5, nullptr);
    for (int i = 0; i < 24; ++i) {
        // A fresh brush for each mode: the platform keeps a hatch brush's background from its
        // first use until it is selected again.
        SetBkMode(canvas.dc, i % 2 ? TRANSPARENT : OPAQUE);
        SetBkColor(canvas.dc, point_colour(i, 1, 43));
        SelectedBrush brush(canvas.dc, CreateHatchBrush(i % 6, point_colour(i, 2, 43)));
        const POINT p = start(canvas, i * 3);
        GdiFlush();
        ExtFloodFill(canvas.dc, p.x, p.y, pixel_at(canvas, p), FLOODFILLSURFACE);
    }
}

void pattern_fills(IMAGE& canvas) {
    field(canvas, 44, 3);
    const WORD rows[8] = {0x81, 0x42, 0x24, 0x18, 0x3C, 0x24, 0x42, 0xFF};
    const HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
    SetTextColor(canvas.dc, RGB(10, 120, 200));
    SetBkColor(canvas.dc, RGB(240, 220, 90));
    SetBrushOrgEx(canvas.dc, 2, 1, nullptr);
    {
        SelectedBrush brush(canvas.dc, CreatePatternBrush(pattern));
        many_fills(canvas, 0, 20);
    }
    DeleteObject(pattern);
}

void mix_modes(IMAGE& canvas) {
    field(canvas, 46, 3);
    for (int rop = R2_BLACK; rop <= R2_WHITE; ++rop) {
        SetROP2(canvas.dc, rop);
        SetBkMode(canvas.dc, rop % 2 ? TRANSPARENT : OPAQUE);
        SelectedBrush brush(canvas.dc, rop % 3 ? CreateSolidBrush(point_colour(rop, 3, 47))
                                               : CreateHatchBrush(HS_DIAGCROSS, point_colour(rop, 4, 47)));
        const POINT p = start(canvas, rop * 5);
        GdiFlush();
        ExtFloodFill(canvas.dc, p.x, p.y, pixel_at(canvas, p), rop % 4 ? FLOODFILLSURFACE : 5);
    }
    SetROP2(canvas.dc, R2_COPYPEN);
}

void clipped_fills(IMAGE& canvas) {
    field(canvas, 48, 3);
    // Two overlapping rectangles joined, less a band that cuts areas in two.
    HRGN clip = CreateRectRgn(10, 8, 80, 60);
    HRGN more = CreateRectRgn(50, 30, 112, 84);
    HRGN hole = CreateRectRgn(40, 0, 52, 90);
    CombineRgn(clip, clip, more, RGN_OR);
    CombineRgn(clip, clip, hole, RGN_DIFF);
    SelectClipRgn(canvas.dc, clip);
    SelectedBrush brush(canvas.dc, CreateSolidBrush(RGB(250, 0, 200)));
    many_fills(canvas, 0, 40);
    SelectClipRgn(canvas.dc, nullptr);
    DeleteObject(hole);
    DeleteObject(more);
    DeleteObject(clip);
}

// The world transform moves neither the start point nor the brush pattern.
void transformed_fills(IMAGE& canvas) {
    field(canvas, 50, 3);
    const XFORM x{1.5f, 0.3f, -0.2f, 0.8f, 17.0f, -6.0f};
    set_transform(canvas, x);
    SelectedBrush brush(canvas.dc, CreateHatchBrush(HS_CROSS, RGB(0, 90, 255)));
    many_fills(canvas, 0, 30);
    set_transform(canvas, XFORM{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f});
}

// Palette forms of colour arguments, as brushes, border and surface colours, pixels and the
// background of a hatch.
void colour_forms(IMAGE& canvas) {
    static constexpr COLORREF forms[] = {0x01000003, 0x0100000D, 0x01000099, 0x02C08040, 0x03000005, 0x04102030,
                                         0x10FF0007, 0x10FE4080, 0x11FF0009, 0x80A0B0C0, 0xFF123456, 0x12FF0030};
    fill_pattern(canvas, 52);
    const int columns = 6, cell_w = canvas.width / columns, cell_h = canvas.height / 2;
    for (int i = 0; i < 12; ++i) {
        const int left = (i % columns) * cell_w, top = (i / columns) * cell_h;
        // A frame in one form, its inside in the default palette's white, filled with another.
        const RECT cell{left, top, left + cell_w, top + cell_h};
        {
            SelectedBrush frame(canvas.dc, CreateSolidBrush(forms[i]));
            FillRect(canvas.dc, &cell, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            const RECT inner{left + 2, top + 2, left + cell_w - 2, top + cell_h - 2};
            FillRect(canvas.dc, &inner, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            SetPixelV(canvas.dc, left + 5, top + 5, forms[(i + 3) % 12]);
            ExtFloodFill(canvas.dc, left + 4, top + 4, 0x01000000, FLOODFILLBORDER);
        }
        SetBkColor(canvas.dc, forms[(i + 5) % 12]);
        SelectedBrush hatch(canvas.dc, CreateHatchBrush(HS_BDIAGONAL, forms[(i + 7) % 12]));
        ExtFloodFill(canvas.dc, left + 3, top + cell_h - 4, forms[i], FLOODFILLSURFACE);
    }
}

constexpr Scene table[] = {
    {"flood_solid", 120, 90, solid_fills},       {"flood_hatched", 120, 90, hatched_fills},
    {"flood_pattern", 120, 90, pattern_fills},   {"flood_mix_modes", 120, 90, mix_modes},
    {"flood_clipped", 120, 90, clipped_fills},   {"flood_transformed", 120, 90, transformed_fills},
    {"flood_colour_forms", 120, 60, colour_forms},
};

} // namespace

std::span<const Scene> flood_scenes() { return table; }

} // namespace scenes
