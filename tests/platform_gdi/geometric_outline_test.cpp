// Closed shapes outlined with thin pens: a geometric pen's outline and the brush's interior are
// painted disjointly, while the outline of a pen from CreatePen or a cosmetic pen lies over the
// brush. Seen through R2_MERGEPEN, where a pixel both paint shows both.
#include "gdi_test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace gdi_test;

namespace {

constexpr COLORREF kPen = RGB(0, 0, 1);
constexpr COLORREF kBrush = RGB(0, 0, 2);

enum class PenKind { geometric, geometric_dash, geometric_dot, created, cosmetic };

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

struct OutlineCase {
    const char* name;
    PenKind pen;
    int width;
    XFORM xform;
    std::function<BOOL(HDC)> draw;
    // 1 pen, 2 brush, 3 both.
    const char* expected;
};

constexpr XFORM kIdentity{1, 0, 0, 1, 0, 0};
constexpr XFORM kHalf{0.5f, 0, 0, 0.5f, 0, 0};

BOOL rectangle(HDC dc) { return Rectangle(dc, 1, 1, 10, 8); }
BOOL ellipse(HDC dc) { return Ellipse(dc, 1, 0, 11, 10); }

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
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface(12, 10);
        SetGraphicsMode(surface.dc(), GM_ADVANCED);
        SetWorldTransform(surface.dc(), &c.xform);
        Owned<HPEN> pen(make_pen(c.pen, c.width));
        ASSERT_NE(pen.get(), nullptr);
        Owned<HBRUSH> brush(CreateSolidBrush(kBrush));
        const HGDIOBJ old_pen = SelectObject(surface.dc(), pen);
        const HGDIOBJ old_brush = SelectObject(surface.dc(), brush);
        SetROP2(surface.dc(), R2_MERGEPEN);
        EXPECT_TRUE(c.draw(surface.dc()));
        EXPECT_EQ(surface.picture(0), c.expected);
        SelectObject(surface.dc(), old_pen);
        SelectObject(surface.dc(), old_brush);
    }
}

} // namespace
