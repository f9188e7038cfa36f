// Shapes whose interiors and outlines are painted row by row: upright rectangles, level and
// upright outline runs, and hatch or pattern rows repeated down a shape. Each case mixes through
// XOR over a filled surface, so a pixel painted twice, or missed, shows.
#include "gdi_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace gdi_test;

namespace {

// A 12 by 9 surface of pixel value 3 in advanced mode, mixing by XOR.
class ShapeRows : public ::testing::Test {
public:
    ShapeRows() : surface_(12, 9, 3) {
        SetGraphicsMode(dc(), GM_ADVANCED);
        SetROP2(dc(), R2_XORPEN);
    }
    ~ShapeRows() override {
        SelectObject(dc(), GetStockObject(BLACK_PEN));
        SelectObject(dc(), GetStockObject(WHITE_BRUSH));
        SelectClipRgn(dc(), nullptr);
    }

    HDC dc() const { return surface_.dc(); }
    std::string picture() const { return surface_.picture(3); }

protected:
    Surface surface_;
};

struct RowCase {
    const char* name;
    XFORM xform;
    RECT clip; // empty: no clip region
    std::function<void(HDC)> draw;
    const char* expected;
};

constexpr XFORM kIdentity{1, 0, 0, 1, 0, 0};
constexpr RECT kNoClip{0, 0, 0, 0};

void polygon(HDC dc, std::vector<POINT> points) { EXPECT_TRUE(Polygon(dc, points.data(), static_cast<int>(points.size()))); }

// Pen value 4, brush value 1: an outline pixel over the interior reads 5, the corners each
// segment meets read as the segments left them.
TEST_F(ShapeRows, UprightRectanglesAndTheirOutlines) {
    Owned<HPEN> pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 4)));
    Owned<HBRUSH> brush(CreateSolidBrush(RGB(0, 0, 1)));
    const RowCase cases[] = {
        {"plain", kIdentity, kNoClip, [](HDC dc) { EXPECT_TRUE(Rectangle(dc, 2, 1, 9, 6)); },
         "............|..66666667..|..62222227..|..62222227..|..62222227..|..62222227..|..77777777..|............|............"},
        {"corners off every side", kIdentity, kNoClip, [](HDC dc) { EXPECT_TRUE(Rectangle(dc, -2, -1, 11, 10)); },
         "222222222227|222222222227|222222222227|222222222227|222222222227|222222222227|222222222227|222222222227|222222222227"},
        {"outline cut by a clip rectangle", kIdentity, {3, 2, 11, 8}, [](HDC dc) { EXPECT_TRUE(Rectangle(dc, 1, 1, 9, 7)); },
         "............|............|...2222227..|...2222227..|...2222227..|...2222227..|...2222227..|...7777777..|............"},
        {"mirrored", {-1, 0, 0, 1, 11, 0}, kNoClip, [](HDC dc) { EXPECT_TRUE(Rectangle(dc, 1, 2, 6, 8)); },
         "............|............|.....666667.|.....622227.|.....622227.|.....622227.|.....622227.|.....622227.|.....777777."},
        {"scaled by a half", {0.5f, 0, 0, 0.5f, 0.5f, 0}, kNoClip, [](HDC dc) { EXPECT_TRUE(Rectangle(dc, 3, 1, 18, 14)); },
         "............|..666666667.|..622222227.|..622222227.|..622222227.|..622222227.|..622222227.|..777777777.|............"},
        {"one pixel high", kIdentity, kNoClip, [](HDC dc) { EXPECT_TRUE(Rectangle(dc, 2, 3, 9, 4)); },
         "............|............|............|..66666667..|..77777777..|............|............|............|............"},
        {"polygon from the lower right, upwards first", kIdentity, kNoClip,
         [](HDC dc) { polygon(dc, {{9, 7}, {9, 2}, {3, 2}, {3, 7}}); },
         "............|............|...6666667..|...6222227..|...6222227..|...6222227..|...6222227..|...7777777..|............"},
        // Three sides upright or level, the fourth slanted: not a rectangle.
        {"four points, not a rectangle", kIdentity, kNoClip,
         [](HDC dc) { polygon(dc, {{2, 1}, {9, 1}, {9, 7}, {4, 6}}); },
         "............|..66666667..|..72222227..|...6222227..|...7222227..|....622227..|....666227..|.......777..|............"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        surface_.fill_all(3);
        SetWorldTransform(dc(), &c.xform);
        Owned<HRGN> clip(c.clip.right <= c.clip.left ? nullptr : CreateRectRgnIndirect(&c.clip));
        SelectClipRgn(dc(), clip);
        SelectObject(dc(), pen);
        SelectObject(dc(), brush);
        c.draw(dc());
        SelectClipRgn(dc(), nullptr);
        ModifyWorldTransform(dc(), nullptr, MWT_IDENTITY);
        EXPECT_EQ(picture(), c.expected);
    }
}

// The rows of a hatch or pattern repeat down the shape from the brush origin, whatever the
// span each row of the shape takes.
TEST_F(ShapeRows, TileRowsRepeatDownShapes) {
    const WORD rows[3] = {0xC1, 0x3C, 0x81};
    Owned<HBITMAP> three_rows(CreateBitmap(8, 3, 1, 1, rows));
    Owned<HBRUSH> pattern(CreatePatternBrush(three_rows));
    Owned<HBRUSH> hatch(CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 4)));
    SetTextColor(dc(), RGB(0, 0, 1));
    SetBkColor(dc(), RGB(0, 0, 2));
    const RowCase cases[] = {
        {"transparent hatch in an ellipse", kIdentity, kNoClip, [](HDC dc) {
             SetBkMode(dc, TRANSPARENT);
             SetBrushOrgEx(dc, 2, 3, nullptr);
             EXPECT_TRUE(Ellipse(dc, 0, 0, 12, 9));
         },
         "....7..7....|...7....7...|.77......77.|.77......77.|7..7....7..7|....7..7....|.....77.....|.....77.....|....7..7...."},
        {"opaque hatch in a rounded rectangle", kIdentity, kNoClip, [](HDC dc) {
             SetBkMode(dc, OPAQUE);
             SetBrushOrgEx(dc, 5, 1, nullptr);
             EXPECT_TRUE(RoundRect(dc, 0, 0, 12, 9, 6, 6));
         },
         "..11771111..|.1117711111.|111711711117|117111171171|771111117711|771111117711|117111171171|.1171171111.|..11771111.."},
        {"three-row pattern in an ellipse, clipped", kIdentity, {1, 1, 12, 9}, [](HDC dc) {
             SetBrushOrgEx(dc, 1, 2, nullptr);
             EXPECT_TRUE(Ellipse(dc, -1, 0, 12, 10));
         },
         "............|.122222211..|.1122222111.|.22111122221|.12222221122|.11222221112|.22111122221|.1222222112.|.112222211.."},
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const RowCase& c = cases[k];
        SCOPED_TRACE(c.name);
        surface_.fill_all(3);
        Owned<HRGN> clip(c.clip.right <= c.clip.left ? nullptr : CreateRectRgnIndirect(&c.clip));
        SelectClipRgn(dc(), clip);
        SelectObject(dc(), GetStockObject(NULL_PEN));
        SelectObject(dc(), k == 2 ? pattern.get() : hatch.get());
        c.draw(dc());
        SelectClipRgn(dc(), nullptr);
        SetBkMode(dc(), OPAQUE);
        SetBrushOrgEx(dc(), 0, 0, nullptr);
        EXPECT_EQ(picture(), c.expected);
    }
}

} // namespace
