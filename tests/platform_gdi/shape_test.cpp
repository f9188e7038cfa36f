// Closed shapes: which pixels the interiors of polygons and rectangles take, by the fill mode,
// through transforms, ROP2 modes and brush origins, and what the calls accept.
#include "gdi_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace gdi_test;

namespace {

// A 10 by 8 surface in advanced mode whose brush paints pixel value 1, with no pen: what is drawn
// is the interior alone.
class ShapeInterior : public ::testing::Test {
public:
    ShapeInterior() : surface_(10, 8), brush_(CreateSolidBrush(RGB(0, 0, 1))) {
        SetGraphicsMode(dc(), GM_ADVANCED);
        SelectObject(dc(), brush_);
        SelectObject(dc(), GetStockObject(NULL_PEN));
    }
    ~ShapeInterior() override { SelectObject(dc(), GetStockObject(WHITE_BRUSH)); }

    HDC dc() const { return surface_.dc(); }
    std::string picture() const { return surface_.picture(0); }
    void polygon(std::vector<POINT> points) { EXPECT_TRUE(Polygon(dc(), points.data(), static_cast<int>(points.size()))); }

protected:

    Surface surface_;
    Owned<HBRUSH> brush_;
};

struct InteriorCase {
    const char* name;
    int fill_mode;
    XFORM xform;
    std::function<void(ShapeInterior&)> draw;
    const char* expected;
};

constexpr XFORM kIdentity{1, 0, 0, 1, 0, 0};

TEST_F(ShapeInterior, PixelsOnAndNearEdges) {
    const InteriorCase cases[] = {
        // A pixel is inside from the first column at or right of a crossing of its row; the
        // top vertex's row and the columns right of the crossings stay out.
        {"triangle", ALTERNATE, kIdentity, [](ShapeInterior& s) { s.polygon({{1, 1}, {8, 2}, {3, 7}}); },
         "..........|..........|..111111..|..11111...|..1111....|...11.....|...1......|.........."},
        {"crossed edges", ALTERNATE, kIdentity, [](ShapeInterior& s) { s.polygon({{1, 1}, {9, 6}, {1, 6}, {9, 1}}); },
         "..........|.11111111.|...11111..|.....1....|.....1....|...11111..|..........|.........."},
        {"star, alternate", ALTERNATE, kIdentity,
         [](ShapeInterior& s) { s.polygon({{5, 0}, {9, 7}, {0, 2}, {10, 2}, {1, 7}}); },
         "..........|.....1....|1111...111|..11...11.|...1...1..|...11.11..|..1.....1.|.........."},
        {"star, winding", WINDING, kIdentity,
         [](ShapeInterior& s) { s.polygon({{5, 0}, {9, 7}, {0, 2}, {10, 2}, {1, 7}}); },
         "..........|.....1....|1111111111|..1111111.|...11111..|...11.11..|..1.....1.|.........."},
        // A rectangle's interior holds its left and top edges, not its right and bottom ones.
        {"rectangle", ALTERNATE, kIdentity, [](ShapeInterior& s) { EXPECT_TRUE(Rectangle(s.dc(), 2, 1, 7, 5)); },
         "..........|..11111...|..11111...|..11111...|..11111...|..........|..........|.........."},
        {"inverted rectangle", ALTERNATE, kIdentity, [](ShapeInterior& s) { EXPECT_TRUE(Rectangle(s.dc(), 7, 5, 2, 1)); },
         "..........|..11111...|..11111...|..11111...|..11111...|..........|..........|.........."},
        {"one pixel", ALTERNATE, kIdentity, [](ShapeInterior& s) { EXPECT_TRUE(Rectangle(s.dc(), 2, 1, 3, 2)); },
         "..........|..1.......|..........|..........|..........|..........|..........|.........."},
        {"no width", ALTERNATE, kIdentity, [](ShapeInterior& s) { EXPECT_TRUE(Rectangle(s.dc(), 2, 1, 2, 5)); },
         "..........|..........|..........|..........|..........|..........|..........|.........."},
        {"no height", ALTERNATE, kIdentity, [](ShapeInterior& s) { EXPECT_TRUE(Rectangle(s.dc(), 2, 3, 8, 3)); },
         "..........|..........|..........|..........|..........|..........|..........|.........."},
        // Through a transform the corners are rounded to device pixels and filled as a polygon.
        {"halved", ALTERNATE, {0.5f, 0, 0, 0.5f, 0, 0}, [](ShapeInterior& s) { EXPECT_TRUE(Rectangle(s.dc(), 3, 3, 12, 12)); },
         "..........|..........|..1111....|..1111....|..1111....|..1111....|..........|.........."},
        {"turned 30 degrees", ALTERNATE, {0.866f, 0.5f, -0.5f, 0.866f, 5, 0},
         [](ShapeInterior& s) { EXPECT_TRUE(Rectangle(s.dc(), 0, 0, 6, 4)); },
         "..........|.....11...|....11111.|...1111111|.....11111|.......11.|..........|.........."},
        // Corners far outside the surface: the crossings are exact.
        {"far corners", ALTERNATE, kIdentity,
         [](ShapeInterior& s) { s.polygon({{1, 1}, {134217728, 2}, {3, 134217727}}); },
         "..........|..........|..11111111|..11111111|..11111111|..11111111|..11111111|..11111111"},
        {"surface inside", ALTERNATE, kIdentity,
         [](ShapeInterior& s) { EXPECT_TRUE(Rectangle(s.dc(), -134217728, -134217728, 134217728, 134217728)); },
         "1111111111|1111111111|1111111111|1111111111|1111111111|1111111111|1111111111|1111111111"},
    };
    for (const InteriorCase& c : cases) {
        surface_.fill_all(0);
        SetPolyFillMode(dc(), c.fill_mode);
        ASSERT_TRUE(SetWorldTransform(dc(), &c.xform));
        c.draw(*this);
        EXPECT_EQ(picture(), c.expected) << c.name;
    }
}

TEST_F(ShapeInterior, CurvedShapes) {
    const InteriorCase cases[] = {
        {"ellipse, even sizes", ALTERNATE, kIdentity, [](ShapeInterior& s) { EXPECT_TRUE(Ellipse(s.dc(), 1, 1, 9, 7)); },
         "..........|...1111...|..111111..|.11111111.|.11111111.|..111111..|...1111...|.........."},
        {"ellipse, odd width", ALTERNATE, kIdentity, [](ShapeInterior& s) { EXPECT_TRUE(Ellipse(s.dc(), 1, 1, 8, 7)); },
         "..........|...111....|..11111...|.1111111..|.1111111..|..11111...|...111....|.........."},
        {"ellipse, odd sizes, inverted", ALTERNATE, kIdentity, [](ShapeInterior& s) { EXPECT_TRUE(Ellipse(s.dc(), 8, 6, 1, 1)); },
         "..........|...111....|.1111111..|.1111111..|.1111111..|...111....|..........|.........."},
        // Two pixels or less across, an ellipse fills its box.
        {"narrow ellipse", ALTERNATE, kIdentity, [](ShapeInterior& s) { EXPECT_TRUE(Ellipse(s.dc(), 1, 1, 3, 7)); },
         "..........|.11.......|.11.......|.11.......|.11.......|.11.......|.11.......|.........."},
        {"flat ellipse", ALTERNATE, kIdentity, [](ShapeInterior& s) { EXPECT_TRUE(Ellipse(s.dc(), 1, 1, 9, 2)); },
         "..........|.11111111.|..........|..........|..........|..........|..........|.........."},
        {"round corners", ALTERNATE, kIdentity, [](ShapeInterior& s) { EXPECT_TRUE(RoundRect(s.dc(), 0, 0, 10, 8, 6, 4)); },
         ".11111111.|1111111111|1111111111|1111111111|1111111111|1111111111|1111111111|.11111111."},
        {"corners of two pixels", ALTERNATE, kIdentity, [](ShapeInterior& s) { EXPECT_TRUE(RoundRect(s.dc(), 0, 0, 10, 8, 2, 6)); },
         "1111111111|1111111111|1111111111|1111111111|1111111111|1111111111|1111111111|1111111111"},
        {"corners larger than the box", ALTERNATE, kIdentity,
         [](ShapeInterior& s) { EXPECT_TRUE(RoundRect(s.dc(), 0, 0, 10, 8, 40, 40)); },
         "...1111...|.11111111.|1111111111|1111111111|1111111111|1111111111|.11111111.|...1111..."},
        {"no corners", ALTERNATE, kIdentity, [](ShapeInterior& s) { EXPECT_TRUE(RoundRect(s.dc(), 0, 0, 10, 8, 0, 0)); },
         "1111111111|1111111111|1111111111|1111111111|1111111111|1111111111|1111111111|1111111111"},
    };
    for (const InteriorCase& c : cases) {
        surface_.fill_all(0);
        ASSERT_TRUE(SetWorldTransform(dc(), &c.xform));
        c.draw(*this);
        EXPECT_EQ(picture(), c.expected) << c.name;
    }
}

// A thin pen outlines an ellipse with the interior's own edge pixels, over the brush; a small
// ellipse takes the border of its box with the right and bottom edges.
TEST_F(ShapeInterior, ThinEllipseOutline) {
    Owned<HPEN> pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 2)));
    SelectObject(dc(), pen);
    SelectObject(dc(), GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(Ellipse(dc(), 1, 1, 9, 7));
    EXPECT_EQ(picture(), "..........|...2222...|..2....2..|.2......2.|.2......2.|..2....2..|...2222...|..........");
    surface_.fill_all(0);
    EXPECT_TRUE(Ellipse(dc(), 1, 1, 3, 3));
    EXPECT_EQ(picture(), "..........|.222......|.2.2......|.222......|..........|..........|..........|..........");
    surface_.fill_all(0);
    SetROP2(dc(), R2_XORPEN);
    SelectObject(dc(), brush_);
    EXPECT_TRUE(Ellipse(dc(), 1, 1, 9, 7));
    EXPECT_EQ(picture(), "..........|...3333...|..311113..|.31111113.|.31111113.|..311113..|...3333...|..........");
    SelectObject(dc(), GetStockObject(NULL_PEN));
}

// A wide pen's stroke and the interior share no pixel; an inside-frame pen keeps a curve's stroke
// inside the box, and leaves a rectangle as a solid pen does. Only the brush's pixels are
// compared: the stroke is the pen's business.
TEST(ShapeWidePen, InteriorLeftByTheStroke) {
    struct Case {
        const char* name;
        int style;
        int width;
        std::function<void(HDC)> draw;
        const char* interior;
    };
    const Case cases[] = {
        {"ellipse, inside frame", PS_INSIDEFRAME, 3, [](HDC dc) { Ellipse(dc, 1, 1, 11, 9); },
         "............|............|............|............|......1.....|......1.....|............|............|............|............"},
        {"ellipse, solid", PS_SOLID, 3, [](HDC dc) { Ellipse(dc, 1, 1, 11, 9); },
         "............|............|............|......11....|....11111...|....11111...|......11....|............|............|............"},
        {"rounded, inside frame", PS_INSIDEFRAME, 4, [](HDC dc) { RoundRect(dc, 0, 0, 12, 10, 6, 6); },
         "............|............|............|............|......11....|.....111....|............|............|............|............"},
        {"rectangle, inside frame", PS_INSIDEFRAME, 3, [](HDC dc) { Rectangle(dc, 1, 1, 11, 9); },
         "............|............|............|...1111111..|...1111111..|...1111111..|...1111111..|...1111111..|............|............"},
    };
    for (const Case& c : cases) {
        Surface s(12, 10);
        SetGraphicsMode(s.dc(), GM_ADVANCED);
        Owned<HBRUSH> brush(CreateSolidBrush(RGB(0, 0, 1)));
        Owned<HPEN> pen(CreatePen(c.style, c.width, RGB(0, 0, 2)));
        const HGDIOBJ old_brush = SelectObject(s.dc(), brush);
        const HGDIOBJ old_pen = SelectObject(s.dc(), pen);
        c.draw(s.dc());
        SelectObject(s.dc(), old_brush);
        SelectObject(s.dc(), old_pen);
        std::string interior = s.picture(0);
        for (char& ch : interior)
            if (ch != '1' && ch != '|') ch = '.';
        EXPECT_EQ(interior, c.interior) << c.name;
    }
}

// Under XOR the overlap shows: a cosmetic pen's outline lies over the ellipse's interior, a thin
// geometric pen's keeps clear of it.
TEST_F(ShapeInterior, ThinOutlineOverOrBesideTheInterior) {
    const LOGBRUSH ink{BS_SOLID, RGB(0, 0, 2), 0};
    Owned<HPEN> geometric(ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 1, &ink, 0, nullptr));
    Owned<HPEN> cosmetic(CreatePen(PS_SOLID, 1, RGB(0, 0, 2)));
    SetROP2(dc(), R2_XORPEN);
    surface_.fill_all(3);
    SelectObject(dc(), geometric);
    EXPECT_TRUE(Ellipse(dc(), 1, 1, 9, 7));
    EXPECT_EQ(picture(), "3333333333|3331111333|3312222133|3122222213|3122222213|3312222133|3331111333|3333333333");
    surface_.fill_all(3);
    SelectObject(dc(), cosmetic);
    EXPECT_TRUE(Ellipse(dc(), 1, 1, 9, 7));
    EXPECT_EQ(picture(), "3333333333|333....333|33.2222.33|3.222222.3|3.222222.3|33.2222.33|333....333|3333333333");
    SelectObject(dc(), GetStockObject(NULL_PEN));
}

TEST_F(ShapeInterior, MixesThroughTheRop2Mode) {
    surface_.fill_all(3);
    SetROP2(dc(), R2_XORPEN);
    EXPECT_TRUE(Rectangle(dc(), 2, 1, 7, 5));
    EXPECT_EQ(picture(), "3333333333|3322222333|3322222333|3322222333|3322222333|3333333333|3333333333|3333333333");
    SetROP2(dc(), R2_NOP);
    EXPECT_TRUE(Rectangle(dc(), 0, 0, 10, 8));
    EXPECT_EQ(picture(), "3333333333|3322222333|3322222333|3322222333|3322222333|3333333333|3333333333|3333333333");
}

// A hatch is laid from the brush origin, whatever the shape; in transparent mode its gaps stay.
TEST_F(ShapeInterior, HatchFromTheBrushOrigin) {
    Owned<HBRUSH> hatch(CreateHatchBrush(HS_VERTICAL, RGB(0, 0, 1)));
    SelectObject(dc(), hatch);
    SetBkMode(dc(), TRANSPARENT);
    SetBrushOrgEx(dc(), 1, 0, nullptr);
    EXPECT_TRUE(Rectangle(dc(), 0, 0, 10, 8));
    SelectObject(dc(), brush_);
    EXPECT_EQ(picture(), ".....1....|.....1....|.....1....|.....1....|.....1....|.....1....|.....1....|.....1....");
}

TEST_F(ShapeInterior, TheClipRegionLimitsTheInterior) {
    Owned<HRGN> clip(CreateRectRgn(4, 2, 10, 4));
    SelectClipRgn(dc(), clip);
    EXPECT_TRUE(Rectangle(dc(), 2, 1, 7, 5));
    SelectClipRgn(dc(), nullptr);
    EXPECT_EQ(picture(), "..........|..........|....111...|....111...|..........|..........|..........|..........");
}

// Fewer than two points are refused and draw nothing; two points make a polygon with no inside.
TEST_F(ShapeInterior, PointCounts) {
    const POINT points[] = {{1, 1}, {8, 1}, {8, 6}};
    EXPECT_FALSE(Polygon(dc(), points, -1));
    EXPECT_FALSE(Polygon(dc(), points, 0));
    EXPECT_FALSE(Polygon(dc(), points, 1));
    EXPECT_TRUE(Polygon(dc(), points, 2));
    EXPECT_EQ(picture(), "..........|..........|..........|..........|..........|..........|..........|..........");
    EXPECT_FALSE(Polygon(nullptr, points, 3));
    EXPECT_FALSE(Rectangle(nullptr, 0, 0, 4, 4));
}

} // namespace

namespace {

struct ArcEndCase {
    const char* name;
    POINT end;
    bool geometric;
    std::vector<POINT> drawn;
};

} // namespace

// Where a thin arc stops on the outline pixels of a circle of radius 20 centred on (20, 20),
// counterclockwise from the ray along the middle row. A pixel reached by a straight step is left
// out by either pen; one reached by a diagonal step only by a cosmetic pen.
TEST(ShapeArc, StopsWhereThePlatformStops) {
    const ArcEndCase cases[] = {
        {"straight step, geometric", {1000, -80}, true, {{40, 19}, {40, 20}}},
        {"straight step, cosmetic", {1000, -80}, false, {{40, 19}, {40, 20}}},
        {"diagonal step, geometric", {1000, -240}, true, {{39, 15}, {40, 16}, {40, 17}, {40, 18}, {40, 19}, {40, 20}}},
        {"diagonal step, cosmetic", {1000, -240}, false, {{40, 16}, {40, 17}, {40, 18}, {40, 19}, {40, 20}}},
    };
    const LOGBRUSH ink{BS_SOLID, RGB(0, 0, 1), 0};
    for (const ArcEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface(48, 48);
        SetGraphicsMode(surface.dc(), GM_ADVANCED);
        Owned<HPEN> pen(c.geometric ? ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 1, &ink, 0, nullptr) : CreatePen(PS_SOLID, 1, RGB(0, 0, 1)));
        SelectObject(surface.dc(), pen);
        EXPECT_TRUE(Arc(surface.dc(), 0, 0, 41, 41, 100, 20, c.end.x, c.end.y));
        std::vector<POINT> drawn;
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                if (surface.at(x, y) != 0) drawn.push_back({x, y});
        std::vector<POINT> expected = c.drawn;
        std::sort(expected.begin(), expected.end(), [](POINT a, POINT b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        ASSERT_EQ(drawn.size(), expected.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].x, expected[i].x);
            EXPECT_EQ(drawn[i].y, expected[i].y);
        }
        SelectObject(surface.dc(), GetStockObject(BLACK_PEN));
    }
}
