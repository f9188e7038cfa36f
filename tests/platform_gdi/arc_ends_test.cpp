// Where thin arcs start: which outline pixel the start ray picks in boxes of even width or
// height, and the whole outline when the two rays have no outline pixel between them.
#include "gdi_test_support.h"

#include <gtest/gtest.h>

#include <string>

using namespace gdi_test;

namespace {

constexpr std::uint32_t kInk = 1;

// A 64 by 64 surface in advanced mode with a one-pixel pen of value 1 and no brush.
class ArcEnds : public ::testing::Test {
public:
    ArcEnds() : surface_(64, 64), pen_(CreatePen(PS_SOLID, 1, RGB(0, 0, 1))) {
        SetGraphicsMode(dc(), GM_ADVANCED);
        SelectObject(dc(), pen_);
        SelectObject(dc(), GetStockObject(NULL_BRUSH));
    }
    ~ArcEnds() override { SelectObject(dc(), GetStockObject(BLACK_PEN)); }

    HDC dc() const { return surface_.dc(); }
    bool inked(POINT p) const { return surface_.at(p.x, p.y) == kInk; }
    int inked_count() const {
        int n = 0;
        for (int y = 0; y < surface_.height(); ++y)
            for (int x = 0; x < surface_.width(); ++x) n += surface_.at(x, y) == kInk ? 1 : 0;
        return n;
    }
    void clear() const { surface_.fill_all(0); }

protected:
    Surface surface_;
    Owned<HPEN> pen_;
};

struct StartCase {
    const char* name;
    RECT box;
    POINT start;
    POINT end;
    int direction;
    POINT first;  // the arc's first pixel
    POINT before; // the outline pixel just before it, left out
};

// Left of the centre in a box of even width, and above it in one of even height, an outline
// pixel counts as lying a pixel further right or down when the start ray picks the first one.
TEST_F(ArcEnds, StartRayPicksThePixelAsMirroredInEvenBoxes) {
    const StartCase cases[] = {
        {"even width, steep ray down the left side", {7, 3, 15, 40}, {8, 34}, {11, 3}, AD_COUNTERCLOCKWISE, {8, 30}, {7, 29}},
        {"even width, ray just below the centre row", {7, 3, 15, 40}, {8, 22}, {11, 3}, AD_COUNTERCLOCKWISE, {7, 23}, {7, 22}},
        {"even square, ray along the centre row", {10, 10, 42, 42}, {1026, 26}, {-974, 26}, AD_COUNTERCLOCKWISE, {41, 25}, {41, 26}},
        {"even square, ray down the centre column", {10, 10, 42, 42}, {26, 1026}, {26, -974}, AD_COUNTERCLOCKWISE, {27, 41}, {26, 41}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        SetArcDirection(dc(), c.direction);
        ASSERT_TRUE(Arc(dc(), c.box.left, c.box.top, c.box.right, c.box.bottom, c.start.x, c.start.y, c.end.x, c.end.y));
        EXPECT_TRUE(inked(c.first));
        EXPECT_FALSE(inked(c.before));
    }
    SetArcDirection(dc(), AD_COUNTERCLOCKWISE);
}

struct RoundCase {
    const char* name;
    RECT box;
    POINT start;
    POINT end;
    int direction;
};

// Two rays with no outline pixel between them start and end the arc on the same pixel: the arc
// goes the whole way round, and the pen leaves out only its last pixel.
TEST_F(ArcEnds, RaysWithNoPixelBetweenThemGoTheWholeWayRound) {
    const RoundCase cases[] = {
        {"tall box, counterclockwise", {12, 16, 19, 50}, {33, 49}, {38, 53}, AD_COUNTERCLOCKWISE},
        {"flat box, clockwise", {14, 5, 46, 14}, {35, 35}, {36, 49}, AD_CLOCKWISE},
        {"thin box, clockwise", {8, 9, 11, 49}, {46, 4}, {31, 17}, AD_CLOCKWISE},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        ASSERT_TRUE(Ellipse(dc(), c.box.left, c.box.top, c.box.right, c.box.bottom));
        const int outline = inked_count();
        ASSERT_GT(outline, 0);
        clear();
        SetArcDirection(dc(), c.direction);
        ASSERT_TRUE(Arc(dc(), c.box.left, c.box.top, c.box.right, c.box.bottom, c.start.x, c.start.y, c.end.x, c.end.y));
        EXPECT_EQ(inked_count(), outline - 1);
    }
    SetArcDirection(dc(), AD_COUNTERCLOCKWISE);
}

// A wide inside-frame pen keeps an arc inside its box, as it keeps an ellipse: the box shrinks
// by half the pen's width before the arc is placed in it.
TEST_F(ArcEnds, InsideFramePenKeepsTheArcInsideItsBox) {
    const Owned<HPEN> frame(CreatePen(PS_INSIDEFRAME, 3, RGB(0, 0, 1)));
    SelectObject(dc(), frame.get());
    const RECT box{10, 12, 40, 30};
    ASSERT_TRUE(Arc(dc(), box.left, box.top, box.right, box.bottom, 60, 10, 60, 10));
    const int drawn = inked_count();
    EXPECT_GT(drawn, 0);
    int outside = 0;
    for (int y = 0; y < surface_.height(); ++y)
        for (int x = 0; x < surface_.width(); ++x)
            if (surface_.at(x, y) == kInk && (x < box.left || x >= box.right || y < box.top || y >= box.bottom)) ++outside;
    EXPECT_EQ(outside, 0);
    // The arc's left and top edges touch the box's.
    bool left = false, top = false;
    for (int y = box.top; y < box.bottom; ++y) left = left || inked({box.left, y});
    for (int x = box.left; x < box.right; ++x) top = top || inked({x, box.top});
    EXPECT_TRUE(left);
    EXPECT_TRUE(top);
    SelectObject(dc(), pen_.get());
}

// A pie's outline runs from the arc's start round the arc, to the centre and back: a dotted pen's
// dots and gaps count from the arc's start, not from the centre.
TEST_F(ArcEnds, PieOutlineDashesStartAtTheArcsStart) {
    const Owned<HPEN> dots(CreatePen(PS_DOT, 1, RGB(0, 0, 1)));
    const Owned<HBRUSH> brush(CreateSolidBrush(RGB(0, 0, 2)));
    SelectObject(dc(), dots.get());
    SelectObject(dc(), brush.get());
    SetBkMode(dc(), OPAQUE);
    SetBkColor(dc(), RGB(0, 0, 3));
    ASSERT_TRUE(Pie(dc(), 10, 10, 40, 30, 40, 20, 10, 20));
    const auto row = [&](int y) {
        std::string s;
        for (int x = 10; x < 42; ++x) s += "0123456789"[surface_.at(x, y) % 10];
        return s;
    };
    // The top of the arc, the radii along row 19 and the bottom row round the centre.
    EXPECT_EQ(row(10), "00000000003111333111000000000000");
    EXPECT_EQ(row(19), "00001113331122222222221113331100");
    EXPECT_EQ(row(20), "00000000000013331113330000000000");
    SelectObject(dc(), pen_.get());
    SelectObject(dc(), GetStockObject(NULL_BRUSH));
}

} // namespace
