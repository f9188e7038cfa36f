// Wide geometric pens drawn with GDI calls straight on the canvas: widths by ends and joins,
// dash kinds and user styles, closed outlines, and world transforms that scale, turn, shear and
// mirror the pen along with the path.
#include <array>
#include <vector>

#include "scene.h"
#include "scene_support.h"

namespace scenes {
namespace {

constexpr std::array<DWORD, 4> kWidths{2, 3, 7, 20};
constexpr std::array<DWORD, 3> kEnds{PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT};
constexpr std::array<DWORD, 3> kJoins{PS_JOIN_ROUND, PS_JOIN_BEVEL, PS_JOIN_MITER};

// Selects a new geometric pen into dc and deletes the one it replaces.
void select_pen(HDC dc, DWORD style, DWORD width, COLORREF colour, const std::vector<DWORD>& dashes = {}) {
    const LOGBRUSH brush{BS_SOLID, colour, 0};
    const bool user = (style & PS_STYLE_MASK) == PS_USERSTYLE;
    DeleteObject(SelectObject(dc, ExtCreatePen(PS_GEOMETRIC | style, width, &brush, user ? static_cast<DWORD>(dashes.size()) : 0,
                                               user ? dashes.data() : nullptr)));
}

void polyline(HDC dc, std::initializer_list<POINT> points) { Polyline(dc, points.begin(), static_cast<int>(points.size())); }

void outline(HDC dc, std::initializer_list<POINT> points) {
    const HGDIOBJ old = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Polygon(dc, points.begin(), static_cast<int>(points.size()));
    SelectObject(dc, old);
}

// One cell: a straight stroke, an elbow, a sharp turn and a shallow one.
void strokes(HDC dc, int x, int y, int scale) {
    const auto p = [&](int px, int py) { return POINT{x + px * scale / 4, y + py * scale / 4}; };
    polyline(dc, {p(2, 4), p(30, 12)});
    polyline(dc, {p(4, 22), p(28, 22), p(28, 44)});
    polyline(dc, {p(40, 44), p(52, 6), p(64, 44)});
    polyline(dc, {p(70, 10), p(96, 16), p(70, 24)});
}

// Every width with every end, round joins: the joins all platforms draw alike.
void widths_and_ends(IMAGE& canvas) {
    SetGraphicsMode(canvas.dc, GM_ADVANCED);
    int y = 4;
    for (DWORD width : kWidths) {
        int x = 6;
        for (DWORD end : kEnds) {
            select_pen(canvas.dc, PS_SOLID | end | PS_JOIN_ROUND, width, point_colour(x, y, width));
            strokes(canvas.dc, x, y, width == 20 ? 8 : 4);
            x += width == 20 ? 200 : 110;
        }
        y += width == 20 ? 100 : 52;
    }
}

// Bevel and miter joins at every width, on open and closed paths.
void bevel_and_miter(IMAGE& canvas) {
    SetGraphicsMode(canvas.dc, GM_ADVANCED);
    int y = 4;
    for (DWORD width : kWidths) {
        int x = 6;
        for (DWORD join : {kJoins[1], kJoins[2]}) {
            select_pen(canvas.dc, PS_SOLID | PS_ENDCAP_FLAT | join, width, point_colour(x, y, width));
            const int scale = width == 20 ? 8 : 4;
            strokes(canvas.dc, x, y, scale);
            const auto p = [&](int px, int py) { return POINT{x + 110 * scale / 4 + px * scale / 4, y + py * scale / 4}; };
            outline(canvas.dc, {p(4, 4), p(40, 4), p(40, 40), p(4, 40)});
            x += width == 20 ? 340 : 170;
        }
        y += width == 20 ? 100 : 52;
    }
}

// The platform's dash kinds with each end, a user style of odd length, and dashes that run over
// corners and around a closed outline.
void dash_kinds(IMAGE& canvas) {
    SetGraphicsMode(canvas.dc, GM_ADVANCED);
    const DWORD kinds[] = {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    int y = 6;
    for (DWORD kind : kinds) {
        int x = 4;
        for (DWORD end : kEnds) {
            select_pen(canvas.dc, kind | end | PS_JOIN_ROUND, 3, point_colour(x, y, kind));
            polyline(canvas.dc, {{x, y}, {x + 90, y}});
            select_pen(canvas.dc, kind | end | PS_JOIN_ROUND, 5, point_colour(x, y, kind + 7));
            polyline(canvas.dc, {{x, y + 8}, {x + 90, y + 30}});
            x += 100;
        }
        y += 44;
    }
    select_pen(canvas.dc, PS_USERSTYLE | PS_ENDCAP_FLAT | PS_JOIN_ROUND, 4, 0x0040C0FF, {7, 3, 2});
    polyline(canvas.dc, {{4, 190}, {120, 214}, {40, 250}, {150, 250}});
    select_pen(canvas.dc, PS_USERSTYLE | PS_ENDCAP_SQUARE | PS_JOIN_ROUND, 3, 0x00FF8040, {5, 4});
    polyline(canvas.dc, {{160, 190}, {200, 250}, {240, 190}, {290, 250}});
    select_pen(canvas.dc, PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_ROUND, 4, 0x0080FF80);
    outline(canvas.dc, {{300, 186}, {390, 186}, {390, 250}, {300, 250}});
}

// The pen follows the world transform: moved by fractions, scaled up and down (widths rounding
// to whole pixels), turned, sheared and mirrored.
void transformed(IMAGE& canvas) {
    SetGraphicsMode(canvas.dc, GM_ADVANCED);
    const XFORM transforms[] = {
        {1, 0, 0, 1, 3.5f, 2.25f},   {2, 0, 0, 2, 0, 0},           {0.5f, 0, 0, 0.5f, 0, 0}, {1.5f, 0, 0, 1.5f, 0, 0},
        {0.866025f, 0.5f, -0.5f, 0.866025f, 30, -10}, {1, 0, 0.5f, 1, 0, 0}, {-1, 0, 0, 1, 120, 0}, {2, 0, 0, 1, 0, 0},
    };
    int cell = 0;
    for (const XFORM& t : transforms) {
        const int x = (cell % 4) * 130;
        const int y = (cell / 4) * 120;
        XFORM placed = t;
        placed.eDx += static_cast<float>(x);
        placed.eDy += static_cast<float>(y);
        set_transform(canvas, placed);
        select_pen(canvas.dc, PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 5, point_colour(x, y, 3));
        polyline(canvas.dc, {{6, 10}, {50, 20}, {20, 50}});
        select_pen(canvas.dc, PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_ROUND, 3, point_colour(x, y, 5));
        polyline(canvas.dc, {{10, 60}, {60, 60}, {60, 30}});
        select_pen(canvas.dc, PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_ROUND, 2, point_colour(x, y, 9));
        polyline(canvas.dc, {{4, 80}, {90, 100}});
        ++cell;
    }
    set_transform(canvas, {1, 0, 0, 1, 0, 0});
}

constexpr Scene table[] = {
    {"wide_pen_widths_and_ends", 630, 360, widths_and_ends},
    {"wide_pen_bevel_and_miter", 700, 360, bevel_and_miter},
    {"wide_pen_dash_kinds", 400, 260, dash_kinds},
    {"wide_pen_transformed", 520, 250, transformed},
};

} // namespace

std::span<const Scene> wide_pen_scenes() { return table; }

} // namespace scenes
