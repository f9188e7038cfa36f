// Closed shapes drawn with GDI calls straight on the canvas: polygon interiors by fill mode,
// rectangles of every extent, brush kinds, ROP2 modes, transforms and clipping; then the curved
// shapes with their outlines.
#include <array>

#include "scene.h"
#include "scene_support.h"

namespace scenes {
namespace {

// Interiors alone: no pen, a brush the scene selects.
void no_pen(IMAGE& canvas) {
    // Advanced mode lets later set_transform calls take effect; the pen that the null pen replaces
    // is deleted, so its handle must not be reused.
    SetGraphicsMode(canvas.dc, GM_ADVANCED);
    DeleteObject(SelectObject(canvas.dc, GetStockObject(NULL_PEN)));
}

void polygon(HDC dc, std::initializer_list<POINT> points) { Polygon(dc, points.begin(), static_cast<int>(points.size())); }

void polygon_fill_modes(IMAGE& canvas) {
    no_pen(canvas);
    select_solid_brush(canvas.dc, 0x0033CC99);
    // The first star uses the first colour under ALTERNATE; the brush swap ending each pass gives
    // the WINDING star, and every polygon after the loop, the second colour.
    for (int mode : {ALTERNATE, WINDING}) {
        const int dx = mode == ALTERNATE ? 0 : 48;
        SetPolyFillMode(canvas.dc, mode);
        // The five points trace a pentagram, so ALTERNATE leaves the centre pentagon empty while
        // WINDING fills it.
        polygon(canvas.dc, {{dx + 24, 2}, {dx + 38, 44}, {dx + 2, 16}, {dx + 46, 16}, {dx + 10, 44}});
        select_solid_brush(canvas.dc, 0x00C05020);
    }
    // Crossing and touching edges, a single point, two points.
    polygon(canvas.dc, {{2, 50}, {40, 62}, {2, 62}, {40, 50}});
    // The vertex (60, 62) lies on the closing edge from (80, 62) to (50, 62), so two edges touch
    // there.
    polygon(canvas.dc, {{50, 50}, {60, 50}, {60, 62}, {70, 50}, {80, 62}, {50, 62}});
    polygon(canvas.dc, {{90, 56}});
    polygon(canvas.dc, {{84, 50}, {94, 60}});
}

void rectangle_extents(IMAGE& canvas) {
    no_pen(canvas);
    select_solid_brush(canvas.dc, 0x0000A0FF);
    Rectangle(canvas.dc, 2, 2, 20, 14);
    Rectangle(canvas.dc, 40, 14, 22, 2);   // inverted both ways
    Rectangle(canvas.dc, 42, 2, 43, 3);    // one pixel
    Rectangle(canvas.dc, 46, 2, 46, 14);   // no width
    Rectangle(canvas.dc, 50, 8, 60, 8);    // no height
    // Coordinates of plus and minus 2^27 reach far past the 64 by 32 canvas, so these bands are
    // cut to it.
    Rectangle(canvas.dc, -134217728, 20, 134217728, 24);
    Rectangle(canvas.dc, 60, -134217728, 62, 134217728);
}

void brush_kinds(IMAGE& canvas) {
    no_pen(canvas);
    fill_pattern(canvas, 21);
    int x = 2;
    // Six cells 16 apart put x at 2, 18 and so on up to 82, the last reaching 96; odd styles leave
    // hatch gaps transparent.
    for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch) {
        DeleteObject(SelectObject(canvas.dc, CreateHatchBrush(hatch, 0x0000FF80)));
        SetBkMode(canvas.dc, hatch % 2 ? TRANSPARENT : OPAQUE);
        SetBkColor(canvas.dc, 0x00402010);
        SetBrushOrgEx(canvas.dc, hatch, 2 * hatch, nullptr);
        polygon(canvas.dc, {{x, 4}, {x + 14, 2}, {x + 12, 30}, {x + 2, 26}});
        x += 16;
    }
    // Each 8-pixel row takes one WORD because monochrome bitmap rows are word-aligned; the row's
    // pixels come from its first byte in memory.
    const std::array<WORD, 8> bits{0x55, 0xAA, 0x33, 0xCC, 0x0F, 0xF0, 0x81, 0x7E};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits.data());
    DeleteObject(SelectObject(canvas.dc, CreatePatternBrush(pattern)));
    // For a monochrome pattern brush, 0 bits are drawn in the text colour and 1 bits in the
    // background colour.
    SetTextColor(canvas.dc, 0x00FF2020);
    SetBkColor(canvas.dc, 0x002020FF);
    SetBrushOrgEx(canvas.dc, 3, 5, nullptr);
    Rectangle(canvas.dc, 4, 34, 50, 60);
    DeleteObject(SelectObject(canvas.dc, GetStockObject(WHITE_BRUSH)));
    DeleteObject(pattern);
}

// The sixteen mixes, one band each, over a patterned destination.
void rop2_modes(IMAGE& canvas) {
    no_pen(canvas);
    fill_pattern(canvas, 22);
    select_solid_brush(canvas.dc, 0x00A55AC3);
    // The sixteen mixes run 1 to 16, so x is 0, 6 and so on up to 90; each 9-wide band partly lies
    // under the next.
    for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
        SetROP2(canvas.dc, mode);
        const int x = (mode - 1) * 6;
        polygon(canvas.dc, {{x, 2}, {x + 9, 2}, {x + 5, 46}, {x, 40}});
    }
    SetROP2(canvas.dc, R2_COPYPEN);
}

void transformed(IMAGE& canvas) {
    no_pen(canvas);
    const XFORM forms[] = {
        {2.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f},        {0.5f, 0.0f, 0.0f, 0.5f, 34.0f, 0.0f},
        {0.866f, 0.5f, -0.5f, 0.866f, 62.0f, 2.0f},  {1.0f, 0.0f, 0.6f, 1.0f, 0.0f, 34.0f},
        {-1.0f, 0.0f, 0.0f, 1.0f, 70.0f, 34.0f},     {0.7f, -0.3f, 0.4f, 0.9f, 74.0f, 40.0f},
    };
    COLORREF colour = 0x00203040;
    for (const XFORM& form : forms) {
        set_transform(canvas, form);
        // The colour steps before each use: 0x00203040 becomes 0x00505050 for the first form, then
        // 0x00807060.
        select_solid_brush(canvas.dc, colour += 0x00302010);
        Rectangle(canvas.dc, 1, 1, 14, 11);
        polygon(canvas.dc, {{3, 15}, {15, 13}, {9, 22}, {13, 27}, {1, 26}});
    }
    set_transform(canvas, XFORM{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f});
}

void clipped(IMAGE& canvas) {
    no_pen(canvas);
    // XOR keeps both rectangles except their overlap from (40, 20) to (50, 40); SelectClipRgn
    // takes a copy, so both regions can be deleted at once.
    HRGN a = CreateRectRgn(6, 6, 50, 40);
    HRGN b = CreateRectRgn(40, 20, 90, 60);
    CombineRgn(a, a, b, RGN_XOR);
    SelectClipRgn(canvas.dc, a);
    DeleteObject(a);
    DeleteObject(b);
    select_solid_brush(canvas.dc, 0x0090E040);
    SetPolyFillMode(canvas.dc, WINDING);
    polygon(canvas.dc, {{0, 0}, {96, 10}, {20, 64}, {60, -10}, {90, 64}});
    SelectClipRgn(canvas.dc, nullptr);
}

// Every ellipse size from 1 to 12 across by 1 to 9 down, interiors alone, then outlined.
template <bool outlined>
void ellipse_sizes(IMAGE& canvas) {
    no_pen(canvas);
    select_solid_brush(canvas.dc, 0x0040C0E0);
    // The pen is created in both forms but selected only when outlined; otherwise it is deleted
    // unused.
    HPEN pen = CreatePen(PS_SOLID, 1, 0x00E04080);
    if (outlined) SelectObject(canvas.dc, pen);
    for (int w = 1; w <= 12; ++w)
        for (int h = 1; h <= 9; ++h) {
            // Offsets grow with the size: w = 1 starts at x = 2, w = 2 at 7, w = 12 at 112, ending
            // at 124 inside 140; h = 9 spans y 70 to 79.
            const int x = 2 + (w - 1) * (w + 4) / 2 + (w - 1) * 2, y = 2 + (h - 1) * (h + 4) / 2 + (h - 1) * 2;
            if (w % 2) Ellipse(canvas.dc, x, y, x + w, y + h);
            else Ellipse(canvas.dc, x + w, y + h, x, y); // inverted boxes
        }
    // The null pen goes back in before the created pen is deleted, so no selected pen is deleted.
    SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    DeleteObject(pen);
}

// Corners of no size, small, ordinary, and larger than the rectangle; outlined on the right.
void round_rects(IMAGE& canvas) {
    no_pen(canvas);
    select_solid_brush(canvas.dc, 0x00A0E040);
    HPEN pen = CreatePen(PS_SOLID, 1, 0x002040E0);
    const SIZE corners[] = {{0, 0}, {2, 2}, {3, 9}, {8, 6}, {16, 12}, {60, 60}, {-10, 7}};
    for (int pass = 0; pass < 2; ++pass) {
        if (pass) SelectObject(canvas.dc, pen);
        int y = 2;
        for (const SIZE& c : corners) {
            // Width is 40 - cy % 5 and height 14 + cx % 4: {3, 9} gives 36 by 17, and {-10, 7}
            // gives 38 by 12, as -10 % 4 is -2.
            RoundRect(canvas.dc, 2 + pass * 50, y, 2 + pass * 50 + 40 - c.cy % 5, y + 14 + c.cx % 4, c.cx, c.cy);
            y += 20;
        }
    }
    SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    DeleteObject(pen);
}

// Pies both ways round, between the same radial points, a whole one from equal points.
void pies(IMAGE& canvas) {
    no_pen(canvas);
    const POINT ends[][2] = {{{60, 20}, {30, -10}}, {{0, 30}, {60, 40}}, {{30, 60}, {30, 60}}, {{-5, -5}, {70, 5}}};
    int x = 2;
    for (const auto& e : ends) {
        for (int direction : {AD_COUNTERCLOCKWISE, AD_CLOCKWISE}) {
            SetArcDirection(canvas.dc, direction);
            select_solid_brush(canvas.dc, direction == AD_CLOCKWISE ? 0x00E0A040 : 0x0040A0E0);
            const int y = direction == AD_CLOCKWISE ? 40 : 2;
            // Radial points are halved and offset into the 34 by 30 box, so some fall outside it;
            // -5 / 2 truncates to -2, giving (x - 2, y - 2).
            Pie(canvas.dc, x, y, x + 34, y + 30, x + e[0].x / 2, y + e[0].y / 2, x + e[1].x / 2, y + e[1].y / 2);
        }
        x += 38;
    }
    SetArcDirection(canvas.dc, AD_COUNTERCLOCKWISE);
}

// Curves through turning, slanting and scaling transforms.
void curves_transformed(IMAGE& canvas) {
    no_pen(canvas);
    const XFORM forms[] = {
        {2.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f},       {0.5f, 0.0f, 0.0f, 0.5f, 60.0f, 0.0f},
        {0.866f, 0.5f, -0.5f, 0.866f, 100.0f, 4.0f}, {1.0f, 0.0f, 0.6f, 1.0f, 0.0f, 50.0f},
        {-1.0f, 0.0f, 0.0f, 1.0f, 120.0f, 50.0f},
    };
    COLORREF colour = 0x00402030;
    for (const XFORM& form : forms) {
        set_transform(canvas, form);
        select_solid_brush(canvas.dc, colour += 0x00203010);
        Ellipse(canvas.dc, 1, 1, 24, 17);
        RoundRect(canvas.dc, 2, 20, 26, 38, 10, 8);
        Pie(canvas.dc, 28, 2, 50, 30, 50, 10, 28, 2);
    }
    set_transform(canvas, XFORM{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f});
}

// Each entry pairs a name and two extents with its drawing function; ellipse_sizes appears twice,
// once per template argument.
constexpr Scene table[] = {
    {"shape_polygon_fill_modes", 96, 64, polygon_fill_modes},
    {"shape_rectangle_extents", 64, 32, rectangle_extents},
    {"shape_brush_kinds", 96, 64, brush_kinds},
    {"shape_rop2_modes", 96, 48, rop2_modes},
    {"shape_transformed", 96, 64, transformed},
    {"shape_clipped", 96, 64, clipped},
    {"shape_ellipse_sizes", 140, 96, ellipse_sizes<false>},
    {"shape_ellipse_outlines", 140, 96, ellipse_sizes<true>},
    {"shape_round_rects", 100, 144, round_rects},
    {"shape_pies", 156, 76, pies},
    {"shape_curves_transformed", 140, 100, curves_transformed},
};

} // namespace

std::span<const Scene> shape_scenes() { return table; }

} // namespace scenes
