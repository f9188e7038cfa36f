// Thin lines as the platform draws them: the pixels a segment covers, rounding through the world
// transform, pens from CreatePen against cosmetic and geometric ones, dash patterns, joins,
// ROP2 mixes, clipping, and the calls' results.
#include "gdi_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace gdi_test;

namespace {

constexpr std::uint32_t white = 0xFFFFFF;

HPEN geometric_pen(DWORD style, DWORD width, COLORREF color, DWORD count = 0, const DWORD* dashes = nullptr) {
    const LOGBRUSH brush{BS_SOLID, color, 0};
    return ExtCreatePen(PS_GEOMETRIC | style, width, &brush, count, dashes);
}

HPEN cosmetic_pen(DWORD style, COLORREF color, DWORD count = 0, const DWORD* dashes = nullptr) {
    const LOGBRUSH brush{BS_SOLID, color, 0};
    return ExtCreatePen(PS_COSMETIC | style, 1, &brush, count, dashes);
}

// The changed pixels row by row as "x,y" (and "=value" for any value but `pen`).
std::string changed(const Surface& s, std::uint32_t background, std::uint32_t pen = white) {
    std::string out;
    char text[40];
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const std::uint32_t v = s.at(x, y);
            if (v == background) continue;
            if (v == pen) std::snprintf(text, sizeof text, " %d,%d", x, y);
            else std::snprintf(text, sizeof text, " %d,%d=%x", x, y, static_cast<unsigned>(v));
            out += text;
        }
    return out.empty() ? out : out.substr(1);
}

// One row as characters: '#' pen (white), 'b' background colour (red), '.' untouched (black).
std::string row(const Surface& s, int y, int length) {
    std::string r;
    for (int x = 0; x < length; ++x) {
        const std::uint32_t v = s.at(x, y);
        r += v == 0 ? '.' : v == white ? '#' : v == 0xFF0000 ? 'b' : '?';
    }
    return r;
}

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

// From (8, 8) to points around it. Where the exact line passes half way between two pixels,
// the lower coordinate wins in every direction. Pens from CreatePen leave out the last pixel; a
// thin geometric pen draws it on slanted lines, but not on horizontal or vertical ones.
TEST(ThinLine, PixelsOfEachDirection) {
    struct Case {
        POINT end;
        const char* plain;
        const char* geometric;
    };
    const Case cases[] = {
        {{12, 10}, "8,8 9,8 10,9 11,9", "8,8 9,8 10,9 11,9 12,10"},
        {{4, 10}, "7,8 8,8 5,9 6,9", "7,8 8,8 5,9 6,9 4,10"},
        {{12, 6}, "11,6 9,7 10,7 8,8", "11,6 12,6 9,7 10,7 8,8"},
        {{4, 6}, "5,6 6,7 7,7 8,8", "4,6 5,6 6,7 7,7 8,8"},
        {{10, 12}, "8,8 8,9 9,10 9,11", "8,8 8,9 9,10 9,11 10,12"},
        {{6, 12}, "8,8 7,9 7,10 6,11", "8,8 7,9 7,10 6,11 6,12"},
        {{10, 4}, "9,5 9,6 8,7 8,8", "10,4 9,5 9,6 8,7 8,8"},
        {{6, 4}, "6,5 7,6 7,7 8,8", "6,4 6,5 7,6 7,7 8,8"},
        {{13, 8}, "8,8 9,8 10,8 11,8 12,8", "8,8 9,8 10,8 11,8 12,8"},
        {{8, 3}, "8,4 8,5 8,6 8,7 8,8", "8,4 8,5 8,6 8,7 8,8"},
        {{8, 8}, "", ""},
        {{-2, 1}, "0,2 1,3 2,4 3,4 4,5 5,6 6,7 7,7 8,8", "0,2 1,3 2,4 3,4 4,5 5,6 6,7 7,7 8,8"},
    };
    for (const Case& c : cases) {
        Surface plain(17, 17), geo(17, 17);
        {
            PenScope pen(plain.dc(), CreatePen(PS_SOLID, 0, white));
            line(plain.dc(), 8, 8, c.end.x, c.end.y);
        }
        {
            PenScope pen(geo.dc(), geometric_pen(PS_SOLID, 1, white));
            line(geo.dc(), 8, 8, c.end.x, c.end.y);
        }
        EXPECT_EQ(changed(plain, 0), c.plain) << "to " << c.end.x << "," << c.end.y;
        EXPECT_EQ(changed(geo, 0), c.geometric) << "to " << c.end.x << "," << c.end.y;
    }
}

// End points are rounded to device pixels first; the line is stepped between the rounded points.
TEST(ThinLine, EndPointsRoundThroughTheWorldTransform) {
    struct Case {
        const char* name;
        XFORM xform;
        POINT from, to;
        const char* pixels;
    };
    const Case cases[] = {
        {"half", {0.5f, 0, 0, 0.5f, 0, 0}, {7, 33}, {35, 15},
         "16,9 17,9 15,10 13,11 14,11 11,12 12,12 10,13 8,14 9,14 7,15 5,16 6,16 4,17"},
        {"half, short", {0.5f, 0, 0, 0.5f, 0, 0}, {27, 32}, {27, 30}, "14,16"},
        {"half, vanishing", {0.5f, 0, 0, 0.5f, 0, 0}, {23, 39}, {23, 40}, ""},
        {"half pixel shift", {1, 0, 0, 1, 0.5f, 0.5f}, {1, 1}, {5, 3}, "2,2 3,2 4,3 5,3"},
        {"rotation by 30 degrees", {0.8660254f, 0.5f, -0.5f, 0.8660254f, 20, 4}, {3, 10}, {10, 2},
         "23,12 20,13 21,13 22,13 18,14 19,14"},
        {"shear", {1, 0, 0.5f, 1, 0, 0}, {2, 2}, {4, 10}, "3,2 4,3 4,4 5,5 6,6 7,7 7,8 8,9"},
        {"mirror", {-1, 0, 0, 1, 20, 0}, {2, 2}, {9, 5}, "17,2 18,2 15,3 16,3 13,4 14,4 12,5"},
    };
    for (const Case& c : cases) {
        Surface s(24, 24);
        SetGraphicsMode(s.dc(), GM_ADVANCED);
        SetWorldTransform(s.dc(), &c.xform);
        PenScope pen(s.dc(), CreatePen(PS_SOLID, 0, white));
        line(s.dc(), c.from.x, c.from.y, c.to.x, c.to.y);
        EXPECT_EQ(changed(s, 0), c.pixels) << c.name;
    }
}

// A geometric pen stays thin while its width, carried from the logical origin through the
// transform and rounded to device pixels, spans at most one pixel each way: it then draws what a
// pen of width 0 draws.
TEST(ThinLine, GeometricPensStayThinUpToOneDevicePixel) {
    struct Case {
        const char* name;
        DWORD width;
        XFORM xform;
    };
    const Case cases[] = {
        {"width 2 at 0.6", 2, {0.6f, 0, 0, 0.6f, 0, 10}},
        {"width 4 at 0.3", 4, {0.3f, 0, 0, 0.3f, 0, 10}},
        {"width 1 at 1.4", 1, {1.4f, 0, 0, 1.4f, 0, 10}},
        {"width 1 at 1.2 shifted by 0.2", 1, {1.2f, 0, 0, 1.2f, 0.2f, 10}},
        {"width 1 at 2, y only", 1, {1, 0, 0, 2, 0, 10}},
        {"width 1 at 1.5, rotated", 1, {1.2990381f, 0.75f, -0.75f, 1.2990381f, 30, 10}},
        {"width 2 at 0.75, rotated", 2, {0.6495191f, 0.375f, -0.375f, 0.6495191f, 30, 10}},
    };
    for (const Case& c : cases) {
        Surface thin(64, 48), pen_of_width(64, 48);
        for (const Surface* s : {&thin, &pen_of_width}) {
            SetGraphicsMode(s->dc(), GM_ADVANCED);
            SetWorldTransform(s->dc(), &c.xform);
            PenScope pen(s->dc(), geometric_pen(PS_SOLID, s == &thin ? 0 : c.width, white));
            const POINT path[] = {{0, 0}, {20, 3}, {24, 17}};
            Polyline(s->dc(), path, 3);
        }
        EXPECT_NE(changed(thin, 0), "") << c.name;
        EXPECT_EQ(changed(pen_of_width, 0), changed(thin, 0)) << c.name;
    }
}

// Each segment of a cosmetic polyline is drawn on its own: retracing a line under XOR takes it
// away again. A thin geometric pen paints the pixels of the whole polyline once each.
TEST(ThinLine, PolylineJoinsUnderXor) {
    const POINT there_and_back[] = {{2, 2}, {12, 8}, {2, 2}};
    const POINT zigzag[] = {{2, 2}, {10, 6}, {2, 10}, {12, 12}};
    struct Case {
        const char* name;
        bool geometric;
        const POINT* points;
        int count;
        const char* pixels;
    };
    const Case cases[] = {
        {"cosmetic there and back", false, there_and_back, 3, "2,2 12,8"},
        {"geometric there and back", true, there_and_back, 3, "2,2 3,3 4,3 5,4 6,4 7,5 8,6 9,6 10,7 11,7 12,8"},
        {"cosmetic zigzag", false, zigzag, 4,
         "2,2 3,2 4,3 5,3 6,4 7,4 8,5 9,5 9,6 10,6 7,7 8,7 5,8 6,8 3,9 4,9 2,10 3,10 4,10 5,11 6,11 7,11 8,11 9,11 10,12 11,12"},
        {"geometric zigzag", true, zigzag, 4,
         "2,2 3,2 4,3 5,3 6,4 7,4 8,5 9,5 9,6 10,6 7,7 8,7 5,8 6,8 3,9 4,9 2,10 3,10 4,10 5,11 6,11 7,11 8,11 9,11 10,12 11,12 12,12"},
    };
    for (const Case& c : cases) {
        Surface s(16, 16);
        SetROP2(s.dc(), R2_XORPEN);
        PenScope pen(s.dc(), c.geometric ? geometric_pen(PS_SOLID, 1, white) : CreatePen(PS_SOLID, 0, white));
        EXPECT_TRUE(Polyline(s.dc(), c.points, c.count));
        EXPECT_EQ(changed(s, 0), c.pixels) << c.name;
    }
}

// The dash patterns of each kind of pen along a horizontal line from x = 0, in OPAQUE mode
// (row 0) and TRANSPARENT mode (row 1); a Polyline of short pieces (row 2) continues the pattern,
// three LineTo calls (row 3: 7, 7 and then the rest) restart it, and a line drawn from right to
// left (row 4) starts it at its first pixel. Only pens from CreatePen paint the gaps.
TEST(ThinLine, DashPatterns) {
    const DWORD user[] = {3, 2, 1, 4, 5};
    struct Case {
        const char* name;
        HPEN (*make)(const DWORD* user);
        const char* rows[5];
    };
    const Case cases[] = {
        {"CreatePen dash", [](const DWORD*) { return CreatePen(PS_DASH, 0, white); },
         {"##################bbbbbb##################bbbbbb", "##################......##################......",
          "##################bbbbbb##################bbbbbb", "################################bbbbbb##########",
          ".##################bbbbbb##################bbbbb"}},
        {"CreatePen dot, width 1", [](const DWORD*) { return CreatePen(PS_DOT, 1, white); },
         {"###bbb###bbb###bbb###bbb###bbb###bbb###bbb###bbb", "###...###...###...###...###...###...###...###...",
          "###bbb###bbb###bbb###bbb###bbb###bbb###bbb###bbb", "###bbb####bbb####bbb###bbb###bbb###bbb###bbb###b",
          ".bbb###bbb###bbb###bbb###bbb###bbb###bbb###bbb##"}},
        {"CreatePen dash dot dot", [](const DWORD*) { return CreatePen(PS_DASHDOTDOT, 0, white); },
         {"#########bbb###bbb###bbb#########bbb###bbb###bbb", "#########...###...###...#########...###...###...",
          "#########bbb###bbb###bbb#########bbb###bbb###bbb", "#######################bbb###bbb###bbb#########b",
          ".bbb###bbb#########bbb###bbb###bbb#########bbb##"}},
        {"cosmetic dash dot", [](const DWORD*) { return cosmetic_pen(PS_DASHDOT, white); },
         {"#########......###......#########......###......", "#########......###......#########......###......",
          "#########......###......#########......###......", "#######################......###......#########.",
          ".###......#########......###......#########....."}},
        {"cosmetic alternate", [](const DWORD*) { return cosmetic_pen(PS_ALTERNATE, white); },
         {"#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.", "#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.",
          "#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.", "#.#.#.##.#.#.##.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.",
          "..#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#."}},
        {"cosmetic user style", [](const DWORD* u) { return cosmetic_pen(PS_USERSTYLE, white, 5, u); },
         {"#########......###............###############...", "#########......###............###############...",
          "#########......###............###############...", "#######################......###............####",
          "................############...######.........##"}},
        {"geometric dash", [](const DWORD*) { return geometric_pen(PS_DASH, 1, white); },
         {"###.###.###.###.###.###.###.###.###.###.###.###.", "###.###.###.###.###.###.###.###.###.###.###.###.",
          "###.###.###.###.###.###.###.###.###.###.###.###.", "###.######.######.###.###.###.###.###.###.###.##",
          ".##.###.###.###.###.###.###.###.###.###.###.###."}},
        {"geometric dash dot, width 0", [](const DWORD*) { return geometric_pen(PS_DASHDOT, 0, white); },
         {"###.#.###.#.###.#.###.#.###.#.###.#.###.#.###.#.", "###.#.###.#.###.#.###.#.###.#.###.#.###.#.###.#.",
          "###.#.###.#.###.#.###.#.###.#.###.#.###.#.###.#.", "###.#.####.#.####.#.###.#.###.#.###.#.###.#.###.",
          "..#.###.#.###.#.###.#.###.#.###.#.###.#.###.#.##"}},
        {"geometric user style", [](const DWORD* u) { return geometric_pen(PS_USERSTYLE, 1, white, 5, u); },
         {"###..#....#####...##.####.....###..#....#####...", "###..#....#####...##.####.....###..#....#####...",
          "###..#....#####...##.####.....###..#....#####...", "###..#.###..#.###..#....#####...##.####.....###.",
          "......####.##...#####....#..###.....####.##...##"}},
    };
    for (const Case& c : cases) {
        Surface s(100, 5);
        PenScope pen(s.dc(), c.make(user));
        SetBkColor(s.dc(), RGB(255, 0, 0));
        line(s.dc(), 0, 0, 90, 0);
        SetBkMode(s.dc(), TRANSPARENT);
        line(s.dc(), 0, 1, 90, 1);
        SetBkMode(s.dc(), OPAQUE);
        const POINT pieces[] = {{0, 2}, {7, 2}, {14, 2}, {21, 2}, {90, 2}};
        Polyline(s.dc(), pieces, 5);
        MoveToEx(s.dc(), 0, 3, nullptr);
        LineTo(s.dc(), 7, 3);
        LineTo(s.dc(), 14, 3);
        LineTo(s.dc(), 90, 3);
        line(s.dc(), 90, 4, 0, 4);
        for (int y = 0; y < 5; ++y) EXPECT_EQ(row(s, y, 48), c.rows[y]) << c.name << ", row " << y;
    }
}

// Thin geometric pens count their dashes in device pixels: a scaled-down pen dashes alike.
TEST(ThinLine, GeometricDashesIgnoreTheScale) {
    Surface s(64, 4);
    set_xform(s.dc(), 0.5f, 0.5f, 0, 0);
    PenScope pen(s.dc(), geometric_pen(PS_DASH, 2, white));
    line(s.dc(), 0, 2, 96, 2);
    EXPECT_EQ(row(s, 1, 24), "###.###.###.###.###.###.");
}

// A dashed slanted geometric line leaves its last pixel, unlike a solid one.
TEST(ThinLine, DashedGeometricLinesLeaveTheLastPixel) {
    Surface s(16, 16);
    PenScope pen(s.dc(), geometric_pen(PS_DOT, 1, white));
    line(s.dc(), 1, 1, 5, 3);
    EXPECT_EQ(changed(s, 0), "1,1 3,2");
}

// Every ROP2 mode mixes the whole 32-bit pixel, top byte included; the pen's value has a zero
// top byte.
TEST(ThinLine, Rop2MixesTheWholePixel) {
    const std::uint32_t expected[16] = {0x00000000, 0x55e00b88, 0xaa100444, 0xfff00fcc, 0x000dc021, 0x55edcba9,
                                        0xaa1dc465, 0xfffdcfed, 0x00023012, 0x55e23b9a, 0xaa123456, 0xfff23fde,
                                        0x000ff033, 0x55effbbb, 0xaa1ff477, 0xffffffff};
    for (int rop = R2_BLACK; rop <= R2_WHITE; ++rop)
        for (bool geometric : {false, true}) {
            Surface s(4, 1, 0xAA123456);
            SetROP2(s.dc(), rop);
            const COLORREF color = RGB(0x0F, 0xF0, 0x33);
            PenScope pen(s.dc(), geometric ? geometric_pen(PS_SOLID, 1, color) : CreatePen(PS_SOLID, 0, color));
            line(s.dc(), 0, 0, 3, 0);
            EXPECT_EQ(s.at(0, 0), expected[rop - 1]) << "rop " << rop;
            EXPECT_EQ(s.at(2, 0), expected[rop - 1]) << "rop " << rop;
            EXPECT_EQ(s.at(3, 0), 0xAA123456u) << "rop " << rop;
        }
}

// Clipping keeps the pixels of the unclipped line (and the dash phase): it never moves a line.
TEST(ThinLine, ClippingKeepsTheLinesPixels) {
    struct Case {
        POINT from, to;
    };
    const Case cases[] = {{{-150, 37}, {160, 2}}, {{30, -90}, {12, 200}}, {{-3, -3}, {45, 41}}, {{60, 18}, {-20, 23}}};
    for (const Case& c : cases)
        for (bool geometric : {false, true}) {
            Surface whole(40, 40), clipped(40, 40);
            Owned<HRGN> clip(CreateRectRgn(5, 7, 33, 30));
            Owned<HRGN> hole(CreateRectRgn(0, 0, 20, 20));
            CombineRgn(clip, clip, hole, RGN_DIFF);
            SelectClipRgn(clipped.dc(), clip);
            for (const Surface* s : {&whole, &clipped}) {
                PenScope pen(s->dc(), geometric ? geometric_pen(PS_DASHDOT, 1, white) : CreatePen(PS_DOT, 0, white));
                line(s->dc(), c.from.x, c.from.y, c.to.x, c.to.y);
            }
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x) {
                    const bool inside = x >= 5 && x < 33 && y >= 7 && y < 30 && !(x < 20 && y < 20);
                    EXPECT_EQ(clipped.at(x, y), inside ? whole.at(x, y) : 0u) << x << "," << y;
                }
        }
}

// Lines between far-off points cost only their visible pixels.
TEST(ThinLine, FarOffEndPoints) {
    Surface s(40, 40);
    PenScope pen(s.dc(), CreatePen(PS_SOLID, 0, white));
    line(s.dc(), -(1 << 27), 3, 1 << 27, 30);
    std::string expected = "0,16";
    for (int x = 1; x < 40; ++x) expected += " " + std::to_string(x) + ",17";
    EXPECT_EQ(changed(s, 0), expected);
}

// A curve draws the polyline the platform flattens it to. The platform halves a curve until its
// control points lie within a pixel of the chord, with the chord's slope cut to whole sixteenths:
// the first two curves stay whole although a control point is 1.33 pixels off the exact chord,
// the next two are halved for 1.17 pixels on the other side.
TEST(Bezier, DrawsThePlatformsPolyline) {
    struct Case {
        std::vector<POINT> curve;
        std::vector<POINT> polyline;
    };
    const Case cases[] = {
        {{{0, 8}, {0, 7}, {8, 6}, {12, 3}}, {{0, 8}, {12, 3}}},
        {{{0, 8}, {0, 8}, {10, 5}, {12, 3}}, {{0, 8}, {12, 3}}},
        {{{0, 8}, {2, 6}, {0, 8}, {12, 3}}, {{0, 8}, {2, 7}, {12, 3}}},
        {{{0, 8}, {4, 5}, {0, 8}, {12, 3}}, {{0, 8}, {3, 6}, {12, 3}}},
        {{{0, 2}, {8, 2}, {16, 5}, {24, 2}}, {{0, 2}, {12, 3}, {24, 2}}},
        {{{0, 2}, {8, 9}, {16, 2}, {24, 2}}, {{0, 2}, {6, 5}, {12, 5}, {18, 3}, {24, 2}}},
        // Below the first halving the control points' distance along the chord counts in whole
        // pixels: these split where sixteenths would keep a piece whole, and the other way round.
        {{{32, 11}, {32, 33}, {15, 0}, {0, 23}},
         {{32, 11}, {31, 17}, {30, 18}, {29, 19}, {22, 17}, {17, 15}, {11, 15}, {6, 17}, {3, 19}, {0, 23}}},
        {{{16, 18}, {2, 26}, {15, 10}, {25, 4}}, {{16, 18}, {12, 20}, {10, 20}, {12, 16}, {17, 10}, {25, 4}}},
        {{{38, 19}, {15, 6}, {10, 4}, {11, 27}}, {{38, 19}, {24, 12}, {16, 10}, {13, 11}, {12, 14}, {11, 27}}},
        {{{2, 38}, {32, 3}, {0, 24}, {29, 4}},
         {{2, 38}, {15, 21}, {16, 17}, {16, 15}, {16, 14}, {17, 13}, {29, 4}}},
        // Pieces shorter than a pixel at a cusp split while a control point lies beyond their
        // ends, which keeps the tip's pixel.
        {{{39, 13}, {4, 28}, {1, 36}, {5, 31}}, {{39, 13}, {7, 30}, {4, 32}, {4, 33}, {4, 32}, {5, 31}}},
        {{{21, 17}, {12, 36}, {14, 40}, {14, 28}}, {{21, 17}, {14, 34}, {14, 35}, {14, 34}, {14, 28}}},
        // Chords running up or left: a control point level with the start splits the piece.
        {{{9, 27}, {16, 29}, {7, 23}, {0, 21}}, {{9, 27}, {12, 27}, {11, 27}, {10, 26}, {0, 21}}},
        {{{21, 25}, {21, 27}, {6, 26}, {21, 22}}, {{21, 25}, {20, 26}, {19, 26}, {15, 26}, {15, 24}, {21, 22}}},
        {{{26, 8}, {17, 8}, {25, 25}, {17, 14}}, {{26, 8}, {23, 9}, {22, 11}, {21, 15}, {21, 18}, {19, 17}, {17, 14}}},
        // A piece under half a pixel along stays whole with its control points pixels across.
        {{{16, 18}, {35, 21}, {19, 18}, {16, 23}}, {{16, 18}, {24, 19}, {24, 20}, {20, 21}, {16, 23}}},
        {{{29, 1}, {39, 2}, {3, 0}, {0, 4}}, {{29, 1}, {29, 1}, {19, 1}, {7, 2}, {0, 4}}},
    };
    for (const Case& c : cases) {
        Surface curve(44, 44), polyline(44, 44);
        {
            PenScope pen(curve.dc(), CreatePen(PS_SOLID, 0, white));
            EXPECT_TRUE(PolyBezier(curve.dc(), c.curve.data(), static_cast<DWORD>(c.curve.size())));
        }
        {
            PenScope pen(polyline.dc(), CreatePen(PS_SOLID, 0, white));
            Polyline(polyline.dc(), c.polyline.data(), static_cast<int>(c.polyline.size()));
        }
        EXPECT_EQ(changed(curve, 0), changed(polyline, 0)) << "curve through " << c.curve[1].x << "," << c.curve[1].y;
    }
}

// The platform flattens a curve on its logical whole coordinates and carries the polyline's
// vertices through the world transform: a curve scaled up keeps its few logical segments, one
// scaled down keeps its many. Polylines as the platform flattens the curves under identity.
TEST(Bezier, FlattensInLogicalUnits) {
    const std::vector<POINT> small{{0, 2}, {8, 9}, {16, 2}, {24, 2}};
    const std::vector<POINT> small_polyline{{0, 2}, {6, 5}, {12, 5}, {18, 3}, {24, 2}};
    const std::vector<POINT> large{{61, 22}, {15, 40}, {121, 116}, {152, 194}};
    const std::vector<POINT> large_polyline{{61, 22}, {54, 26}, {50, 31}, {50, 38}, {52, 46}, {61, 64}, {78, 86},
                                            {98, 110}, {118, 137}, {128, 151}, {137, 165}, {145, 180}, {152, 194}};
    struct Case {
        const char* name;
        XFORM xform;
        const std::vector<POINT>& curve;
        const std::vector<POINT>& polyline;
    };
    const Case cases[] = {
        {"scale 3", {3, 0, 0, 3, 0, 0}, small, small_polyline},
        {"mirrored scale 5", {-5, 0, 0, 5, 130, 0}, small, small_polyline},
        {"scale 0.5", {0.5f, 0, 0, 0.5f, 0, 0}, large, large_polyline},
        {"quarter turn", {0, 1, -1, 0, 200, 0}, large, large_polyline},
        {"shear", {1, 0, 0.5f, 1, 0, 0}, large, large_polyline},
    };
    for (const Case& c : cases) {
        Surface curve(260, 200), polyline(260, 200);
        for (Surface* s : {&curve, &polyline}) {
            SetGraphicsMode(s->dc(), GM_ADVANCED);
            SetWorldTransform(s->dc(), &c.xform);
        }
        {
            PenScope pen(curve.dc(), CreatePen(PS_SOLID, 0, white));
            EXPECT_TRUE(PolyBezier(curve.dc(), c.curve.data(), static_cast<DWORD>(c.curve.size())));
        }
        {
            PenScope pen(polyline.dc(), CreatePen(PS_SOLID, 0, white));
            Polyline(polyline.dc(), c.polyline.data(), static_cast<int>(c.polyline.size()));
        }
        EXPECT_NE(changed(curve, 0), "") << c.name;
        EXPECT_EQ(changed(curve, 0), changed(polyline, 0)) << c.name;
    }
}

TEST(LineCalls, ResultsAndCurrentPosition) {
    Surface s(8, 8);
    const POINT points[8] = {{0, 0}, {5, 5}, {1, 6}, {7, 0}, {2, 2}, {3, 3}, {4, 4}, {5, 1}};
    for (int count : {-1, 0, 1}) EXPECT_FALSE(Polyline(s.dc(), points, count)) << count;
    EXPECT_TRUE(Polyline(s.dc(), points, 2));
    for (DWORD count : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 0x80000001u}) EXPECT_FALSE(PolyBezier(s.dc(), points, count)) << count;
    const HDC bogus = reinterpret_cast<HDC>(static_cast<std::uintptr_t>(0x1234));
    EXPECT_FALSE(LineTo(bogus, 1, 1));
    EXPECT_FALSE(Polyline(bogus, points, 2));

    POINT at{};
    MoveToEx(s.dc(), 1, 1, nullptr);
    EXPECT_TRUE(Polyline(s.dc(), points, 3));
    GetCurrentPositionEx(s.dc(), &at);
    EXPECT_EQ(at.x, 1);
    EXPECT_EQ(at.y, 1);
    EXPECT_TRUE(PolyBezier(s.dc(), points, 7)); // moves to its last point
    GetCurrentPositionEx(s.dc(), &at);
    EXPECT_EQ(at.x, 4);
    EXPECT_EQ(at.y, 4);

    // The null pen draws nothing, yet the calls succeed and LineTo still moves.
    s.fill_all(0);
    SelectObject(s.dc(), GetStockObject(NULL_PEN));
    EXPECT_TRUE(LineTo(s.dc(), 3, 3));
    GetCurrentPositionEx(s.dc(), &at);
    EXPECT_EQ(at.x, 3);
    EXPECT_EQ(at.y, 3);
    EXPECT_TRUE(Polyline(s.dc(), points, 3));
    EXPECT_TRUE(PolyBezier(s.dc(), points, 4));
    EXPECT_EQ(changed(s, 0), "");
}

} // namespace
