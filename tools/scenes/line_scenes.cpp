// Thin lines drawn with the GDI calls directly: every direction, every dash kind of every kind of
// pen, the ROP2 modes, world transforms, clip regions, polyline joins and Bézier curves.
#include <array>
#include <cmath>

#include "scene.h"
#include "scene_support.h"

namespace scenes {
namespace {

HPEN geometric_pen(DWORD style, DWORD width, COLORREF colour, DWORD count = 0, const DWORD* dashes = nullptr) {
    const LOGBRUSH brush{BS_SOLID, colour, 0};
    return ExtCreatePen(PS_GEOMETRIC | style, width, &brush, count, dashes);
}

HPEN cosmetic_pen(DWORD style, COLORREF colour, DWORD count = 0, const DWORD* dashes = nullptr) {
    const LOGBRUSH brush{BS_SOLID, colour, 0};
    return ExtCreatePen(PS_COSMETIC | style, 1, &brush, count, dashes);
}

// Selects a pen for one scope and deletes it afterwards.
class PenScope {
public:
    PenScope(HDC dc, HPEN pen) : dc_(dc), pen_(pen), old_(SelectObject(dc, pen)) {}
    ~PenScope() {
        SelectObject(dc_, old_);
        DeleteObject(pen_);
    }
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

private:
    HDC dc_;
    HPEN pen_;
    HGDIOBJ old_;
};

void line(HDC dc, int x0, int y0, int x1, int y1) {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

// Lines from a centre to every point of a square ring around it, in changing colours.
void star(HDC dc, int cx, int cy, int radius, HPEN (*make)(COLORREF)) {
    int n = 0;
    for (int i = -radius; i <= radius; ++i) {
        const POINT ends[4] = {{cx + i, cy - radius}, {cx + radius, cy + i}, {cx - i, cy + radius}, {cx - radius, cy - i}};
        for (const POINT& e : ends) {
            PenScope pen(dc, make(point_colour(e.x, e.y, static_cast<std::uint32_t>(n++))));
            line(dc, cx, cy, e.x, e.y);
        }
    }
}

HPEN plain_pen(COLORREF c) { return CreatePen(PS_SOLID, 0, c); }
HPEN thin_geometric_pen(COLORREF c) { return geometric_pen(PS_SOLID, 1, c); }
HPEN zero_geometric_pen(COLORREF c) { return geometric_pen(PS_SOLID, 0, c); }

// Every direction, with the pens whose last pixels differ; the centres meet their lines under XOR.
void line_directions(IMAGE& canvas) {
    star(canvas.dc, 24, 24, 20, plain_pen);
    star(canvas.dc, 72, 24, 20, thin_geometric_pen);
    SetROP2(canvas.dc, R2_XORPEN);
    star(canvas.dc, 24, 72, 20, plain_pen);
    star(canvas.dc, 72, 72, 20, thin_geometric_pen);
    star(canvas.dc, 120, 48, 7, zero_geometric_pen);
    SetROP2(canvas.dc, R2_COPYPEN);
}

// Each dash kind, for pens from CreatePen, cosmetic pens and thin geometric pens, in OPAQUE and
// TRANSPARENT mode, along a polyline and along LineTo calls, slanted and straight.
void line_dashes(IMAGE& canvas) {
    fill_pattern(canvas, 30);
    static constexpr DWORD user[] = {3, 2, 1, 4, 5};
    static constexpr DWORD even_user[] = {1, 2, 6, 1};
    const DWORD kinds[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_INSIDEFRAME, PS_ALTERNATE, PS_USERSTYLE};
    SetBkColor(canvas.dc, RGB(200, 30, 90));
    int y = 2;
    for (int pen_kind = 0; pen_kind < 4; ++pen_kind)
        for (DWORD kind : kinds) {
            HPEN pen = nullptr;
            const bool user_style = kind == PS_USERSTYLE;
            if (pen_kind == 0 && kind <= PS_INSIDEFRAME) pen = CreatePen(static_cast<int>(kind), 0, RGB(250, 250, 120));
            if (pen_kind == 1 && kind != PS_INSIDEFRAME)
                pen = cosmetic_pen(kind, RGB(120, 250, 250), user_style ? 5 : 0, user_style ? user : nullptr);
            if (pen_kind >= 2 && kind != PS_ALTERNATE)
                pen = geometric_pen(kind, pen_kind - 2, RGB(250, 120, 250), user_style ? (pen_kind == 2 ? 5 : 4) : 0,
                                    user_style ? (pen_kind == 2 ? user : even_user) : nullptr);
            if (!pen) continue;
            PenScope scope(canvas.dc, pen);
            for (int mode : {OPAQUE, TRANSPARENT}) {
                SetBkMode(canvas.dc, mode);
                const int x = mode == OPAQUE ? 2 : 130;
                line(canvas.dc, x, y, x + 120, y);
                const POINT zigzag[] = {{x, y + 2}, {x + 9, y + 2}, {x + 17, y + 4}, {x + 30, y + 3}, {x + 31, y + 3}, {x + 60, y + 2}, {x + 120, y + 4}};
                Polyline(canvas.dc, zigzag, 7);
                MoveToEx(canvas.dc, x + 120, y + 6, nullptr);
                LineTo(canvas.dc, x + 100, y + 5);
                LineTo(canvas.dc, x + 70, y + 6);
                LineTo(canvas.dc, x, y + 5);
            }
            y += 8;
        }
}

// The sixteen ROP2 modes over a pattern, with a pen from CreatePen and a geometric pen.
void line_rop2(IMAGE& canvas) {
    fill_pattern(canvas, 31);
    for (int rop = R2_BLACK; rop <= R2_WHITE; ++rop) {
        SetROP2(canvas.dc, rop);
        const int x = ((rop - 1) % 4) * 40, y = ((rop - 1) / 4) * 40;
        {
            PenScope pen(canvas.dc, CreatePen(PS_DASHDOT, 0, RGB(0x35, 0xC8, 0x6A)));
            for (int i = 0; i < 8; ++i) line(canvas.dc, x + 2, y + 2 + i * 4, x + 37, y + 6 + i * 3);
        }
        PenScope pen(canvas.dc, geometric_pen(PS_SOLID, 1, RGB(0xE1, 0x17, 0x9C)));
        const POINT path[] = {{x + 4, y + 36}, {x + 20, y + 3}, {x + 36, y + 36}, {x + 4, y + 20}, {x + 36, y + 20}, {x + 4, y + 36}};
        Polyline(canvas.dc, path, 6);
    }
    SetROP2(canvas.dc, R2_COPYPEN);
}

// Stars and dashed polylines under world transforms; the pens stay thin under every one.
template <int which>
void line_transformed(IMAGE& canvas) {
    const float c = 0.8660254f, s = 0.5f;
    const std::array<XFORM, 6> transforms = {{
        {1, 0, 0, 1, 0.5f, 0.5f},
        {0.5f, 0, 0, 0.5f, 0.25f, 0},
        {c, s, -s, c, 48, -10},
        {1, 0, 0.5f, 1, -20, 0},
        {-1, 0, 0, 1, 127, 0},
        {0.75f, 0.2f, -0.1f, -1.25f, 3, 127},
    }};
    SetGraphicsMode(canvas.dc, GM_ADVANCED);
    set_transform(canvas, transforms[which]);
    star(canvas.dc, 40, 40, 18, plain_pen);
    star(canvas.dc, 90, 40, 12, zero_geometric_pen);
    static constexpr DWORD user[] = {2, 1, 5};
    for (int i = 0; i < 3; ++i) {
        PenScope pen(canvas.dc, i == 0   ? CreatePen(PS_DASHDOTDOT, 0, RGB(90, 200, 250))
                                : i == 1 ? geometric_pen(PS_USERSTYLE, 0, RGB(250, 200, 90), 3, user)
                                         : cosmetic_pen(PS_DOT, RGB(200, 250, 90)));
        const POINT path[] = {{10, 70 + i * 15}, {60, 64 + i * 15}, {75, 90 + i * 12}, {120, 75 + i * 10}};
        Polyline(canvas.dc, path, 4);
    }
    set_transform(canvas, XFORM{1, 0, 0, 1, 0, 0});
}

// Lines through a clip region of several rectangles and past every edge of the surface, some
// from far-off end points.
void line_clipping(IMAGE& canvas) {
    HRGN clip = CreateRectRgn(10, 10, 110, 90);
    HRGN hole = CreateRectRgn(40, 30, 80, 60);
    CombineRgn(clip, clip, hole, RGN_DIFF);
    SelectClipRgn(canvas.dc, clip);
    DeleteObject(clip);
    DeleteObject(hole);
    star(canvas.dc, 60, 45, 70, plain_pen);
    SelectClipRgn(canvas.dc, nullptr);
    {
        // Wine steps a dashed geometric line through its whole length: keep those short.
        PenScope pen(canvas.dc, geometric_pen(PS_DASH, 1, RGB(255, 255, 0)));
        line(canvas.dc, -300, 95, 400, 118);
        line(canvas.dc, 125, -1000, 118, 5000);
    }
    {
        PenScope pen(canvas.dc, geometric_pen(PS_SOLID, 1, RGB(255, 128, 0)));
        line(canvas.dc, -(1 << 27), 100, 1 << 27, 124);
    }
    PenScope pen(canvas.dc, CreatePen(PS_DOT, 0, RGB(0, 255, 255)));
    line(canvas.dc, -5, -3, 140, 125);
    line(canvas.dc, 131, 60, -9, 61);
    line(canvas.dc, 3, -(1 << 27), 9, 1 << 27);
}

// Closed and open polylines with XOR: where a pen paints a pixel twice it shows.
void line_polylines(IMAGE& canvas) {
    SetROP2(canvas.dc, R2_XORPEN);
    const POINT square[] = {{5, 5}, {45, 5}, {45, 40}, {5, 40}, {5, 5}};
    const POINT back[] = {{55, 5}, {95, 25}, {55, 5}, {60, 40}, {60, 40}, {95, 38}};
    const POINT star_points[] = {{25, 50}, {35, 90}, {5, 65}, {45, 65}, {15, 90}, {25, 50}};
    for (int pen_kind = 0; pen_kind < 3; ++pen_kind) {
        const int dy = pen_kind * 95;
        PenScope pen(canvas.dc, pen_kind == 0   ? CreatePen(PS_SOLID, 0, RGB(255, 200, 0))
                                : pen_kind == 1 ? geometric_pen(PS_SOLID, 1, RGB(0, 200, 255))
                                                : geometric_pen(PS_DOT, 1, RGB(200, 255, 0)));
        for (const auto& [points, count] : {std::pair{square, 5}, std::pair{back, 6}, std::pair{star_points, 6}}) {
            POINT moved[6];
            for (int i = 0; i < count; ++i) moved[i] = {points[i].x, points[i].y + dy};
            Polyline(canvas.dc, moved, count);
        }
    }
    SetROP2(canvas.dc, R2_COPYPEN);
}

constexpr Scene table[] = {
    {"line_directions", 144, 96, line_directions},
    {"line_dashes", 256, 250, line_dashes},
    {"line_rop2", 160, 160, line_rop2},
    {"line_translated_half", 128, 128, line_transformed<0>},
    {"line_scaled_half", 128, 128, line_transformed<1>},
    {"line_rotated", 128, 128, line_transformed<2>},
    {"line_sheared", 128, 128, line_transformed<3>},
    {"line_mirrored", 128, 128, line_transformed<4>},
    {"line_skewed", 128, 128, line_transformed<5>},
    {"line_clipping", 128, 128, line_clipping},
    {"line_polylines", 100, 285, line_polylines},
};

} // namespace

std::span<const Scene> line_scenes() { return table; }

} // namespace scenes
