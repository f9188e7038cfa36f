// Closed shapes outlined with thin pens: a geometric pen's outline and the brush's interior are
// painted disjointly, while the outline of a pen from CreatePen or a cosmetic pen lies over the
// brush. Seen through R2_MERGEPEN, where a pixel both paint shows both.
#include "gdi_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace gdi_test;

namespace {

// The pen and brush colours share no bits, so where R2_MERGEPEN lays both on one pixel the result
// is 3, the "both" value in the expected pictures.
constexpr COLORREF kPen = RGB(0, 0, 1);
constexpr COLORREF kBrush = RGB(0, 0, 2);

// The three geometric kinds differ only in dash style; cosmetic ignores the requested width and is
// always 1 wide.
enum class PenKind { geometric, geometric_dash, geometric_dot, created, cosmetic };

// An unlisted kind falls through to nullptr, which drawn reports through its EXPECT_NE on the pen.
HPEN make_pen(PenKind kind, int width) {
    const LOGBRUSH ink{BS_SOLID, kPen, 0};
    switch (kind) {
    case PenKind::geometric: return ExtCreatePen(PS_GEOMETRIC | PS_SOLID, width, &ink, 0, nullptr);
    case PenKind::geometric_dash: return ExtCreatePen(PS_GEOMETRIC | PS_DASH, width, &ink, 0, nullptr);
    case PenKind::geometric_dot: return ExtCreatePen(PS_GEOMETRIC | PS_DOT, width, &ink, 0, nullptr);
    case PenKind::created: return CreatePen(PS_SOLID, width, kPen);
    case PenKind::cosmetic: return ExtCreatePen(PS_COSMETIC | PS_SOLID, 1, &ink, 0, nullptr);
    }
    return nullptr;
}

// What a shape draws on an empty surface in advanced mode with the given pen and the brush.
std::string drawn(int width, int height, PenKind kind, int pen_width, const XFORM& xform, int rop2,
                  const std::function<BOOL(HDC)>& draw) {
    // Each call starts from a fresh surface, so the picture holds only what this one shape
    // painted.
    Surface surface(width, height);
    // SetWorldTransform is refused outside GM_ADVANCED, so the mode must be set first or the
    // transform is silently lost.
    SetGraphicsMode(surface.dc(), GM_ADVANCED);
    SetWorldTransform(surface.dc(), &xform);
    Owned<HPEN> pen(make_pen(kind, pen_width));
    EXPECT_NE(pen.get(), nullptr);
    Owned<HBRUSH> brush(CreateSolidBrush(kBrush));
    const HGDIOBJ old_pen = SelectObject(surface.dc(), pen);
    const HGDIOBJ old_brush = SelectObject(surface.dc(), brush);
    // The caller picks the mix: R2_MERGEPEN shows overlap between pen and brush, R2_COPYPEN only
    // coverage.
    SetROP2(surface.dc(), rop2);
    // The shape call itself must succeed; empty-box cases still expect TRUE although nothing is
    // painted.
    EXPECT_TRUE(draw(surface.dc()));
    // Reselecting the previous pen and brush means the created objects are no longer selected in
    // the DC when their owners leave scope.
    SelectObject(surface.dc(), old_pen);
    SelectObject(surface.dc(), old_brush);
    // Taken after the objects are deselected, since only the pixels matter from here.
    return surface.picture(0);
}

// One shape with its pen and the picture it must produce: rows separated by '|', one character per
// pixel, '.' untouched.
struct OutlineCase {
    const char* name;
    PenKind pen;
    int width;
    XFORM xform;
    // Draws the shape and reports the call's result, which drawn checks.
    std::function<BOOL(HDC)> draw;
    // 1 pen, 2 brush, 3 both.
    const char* expected;
};

// Leaves logical and device coordinates equal.
constexpr XFORM kIdentity{1, 0, 0, 1, 0, 0};
// Halves both axes: a width-2 pen becomes one device pixel, and Rectangle(2, 2, 20, 16) covers the
// same device box as rectangle().
constexpr XFORM kHalf{0.5f, 0, 0, 0.5f, 0, 0};

// Shared by several cases: with CreatePen or a cosmetic pen, column 10 and row 8 stay 1 because
// the brush stops before them, while the top and left edges become 3.
BOOL rectangle(HDC dc) { return Rectangle(dc, 1, 1, 10, 8); }
// Spans the full height of the 10-row surface, so its top and bottom rows touch the edges.
BOOL ellipse(HDC dc) { return Ellipse(dc, 1, 0, 11, 10); }

// Every picture here is 12 by 10, matching the surface drawn builds in the loop below.
TEST(GeometricOutline, BrushAndPenPixels) {
    const OutlineCase cases[] = {
        {"geometric rectangle", PenKind::geometric, 1, kIdentity, rectangle,
         "............|.1111111111.|.1222222221.|.1222222221.|.1222222221.|.1222222221.|.1222222221.|.1222222221."
         "|.1111111111.|............"},
        {"CreatePen rectangle", PenKind::created, 1, kIdentity, rectangle,
         "............|.3333333331.|.3222222221.|.3222222221.|.3222222221.|.3222222221.|.3222222221.|.3222222221."
         "|.1111111111.|............"},
        {"cosmetic rectangle", PenKind::cosmetic, 1, kIdentity, rectangle,
         "............|.3333333331.|.3222222221.|.3222222221.|.3222222221.|.3222222221.|.3222222221.|.3222222221."
         "|.1111111111.|............"},
        // The brush takes the gaps between dashes inside the interior.
        {"dashed geometric rectangle", PenKind::geometric_dash, 1, kIdentity,
         [](HDC dc) { return Rectangle(dc, 1, 1, 11, 9); },
         "............|.11121112111|.2222222222.|.12222222221|.12222222221|.12222222221|.2222222222.|.12222222221"
         "|.12222222221|.1.111.111.1"},
        // A wider pen that the transform makes thin is still a geometric one.
        {"geometric pen halved", PenKind::geometric, 2, kHalf, [](HDC dc) { return Rectangle(dc, 2, 2, 20, 16); },
         "............|.1111111111.|.1222222221.|.1222222221.|.1222222221.|.1222222221.|.1222222221.|.1222222221."
         "|.1111111111.|............"},
        {"geometric ellipse", PenKind::geometric, 1, kIdentity, ellipse,
         "....1111....|...122221...|..12222221..|.1222222221.|.1222222221.|.1222222221.|.1222222221.|..12222221.."
         "|...122221...|....1111...."},
        {"dotted geometric ellipse", PenKind::geometric_dot, 1, kIdentity, ellipse,
         "....2121....|...122222...|..22222221..|.1222222222.|.2222222221.|.1222222222.|.2222222221.|..12222222.."
         "|...222221...|....1212...."},
        {"geometric polygon", PenKind::geometric, 1, kIdentity,
         [](HDC dc) {
             // A triangle whose vertices lie on whole pixels, so its outline shows no rounding.
             const POINT points[3] = {{1, 1}, {10, 3}, {4, 9}};
             return Polygon(dc, points, 3);
         },
         "............|.111........|.1221111....|..122222111.|..12222221..|..1222221...|...12221....|...1221....."
         "|....11......|....1......."},
        {"geometric round rectangle", PenKind::geometric, 1, kIdentity, [](HDC dc) { return RoundRect(dc, 0, 0, 12, 10, 6, 6); },
         "..11111111..|.1222222221.|122222222221|122222222221|122222222221|122222222221|122222222221|122222222221"
         "|.1222222221.|..11111111.."},
        {"geometric pie", PenKind::geometric, 1, kIdentity, [](HDC dc) { return Pie(dc, 0, 0, 12, 10, 12, 0, 0, 0); },
         "....1111....|..11222211..|...122221...|....1221....|.....121....|......1.....|............|............"
         "|............|............"},
    };
    // Every case runs on the same 12 by 10 surface with R2_MERGEPEN, so 1, 2 and 3 can be read
    // straight off each pixel.
    for (const OutlineCase& c : cases) {
        // Names the failing case in gtest output, since all cases share one EXPECT_EQ.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(drawn(12, 10, c.pen, c.width, c.xform, R2_MERGEPEN, c.draw), c.expected);
    }
}

// A curve whose device box has no width or no height draws nothing, with any pen; a rectangle
// in the same box still draws its line.
TEST(GeometricOutline, CurvesInEmptyBoxesDrawNothing) {
    // Six empty rows of eight, the size of the surface in the loop below.
    constexpr const char* nothing = "........|........|........|........|........|........";
    // Each box has zero width or zero height in device pixels; the flattened ellipse gets there
    // through its 0.1 x scale.
    const OutlineCase cases[] = {
        {"point ellipse", PenKind::geometric, 1, kIdentity, [](HDC dc) { return Ellipse(dc, 3, 2, 3, 2); }, nothing},
        {"level ellipse", PenKind::created, 1, kIdentity, [](HDC dc) { return Ellipse(dc, 2, 2, 5, 2); }, nothing},
        {"upright ellipse, wide pen", PenKind::geometric, 3, kIdentity, [](HDC dc) { return Ellipse(dc, 3, 0, 3, 6); }, nothing},
        {"ellipse flattened by the transform", PenKind::geometric, 1, {0.1f, 0, 0, 1, 0, 0},
         [](HDC dc) { return Ellipse(dc, 4, 2, 9, 2); }, nothing},
        {"round rectangle", PenKind::cosmetic, 1, kIdentity, [](HDC dc) { return RoundRect(dc, 3, 1, 3, 5, 2, 2); }, nothing},
        {"round rectangle, square corners", PenKind::geometric, 1, kIdentity,
         [](HDC dc) { return RoundRect(dc, 3, 1, 3, 5, 0, 0); }, nothing},
        {"round rectangle, wide pen", PenKind::geometric, 3, kIdentity,
         [](HDC dc) { return RoundRect(dc, 1, 3, 6, 3, 2, 2); }, nothing},
        {"rectangle", PenKind::geometric, 1, kIdentity, [](HDC dc) { return Rectangle(dc, 3, 1, 3, 5); },
         "........|...1....|...1....|...1....|...1....|...1...."},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // R2_COPYPEN is enough here because only coverage is checked, not overlap between pen and
        // brush.
        EXPECT_EQ(drawn(8, 6, c.pen, c.width, c.xform, R2_COPYPEN, c.draw), c.expected);
    }
}

} // namespace
