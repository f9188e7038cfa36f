// The shape forms: which style changes they make around the shape's own call, what they leave
// behind, and the current position rules of the lines.
#include "device_fixture.h"

#include <array>
#include <string>

namespace {

// Records the style steps and the shape calls made through the interface, then runs them.
class RecordingDevice : public Pellux::DrawOnImg {
public:
    // Each entry is the call's name plus the style, colour or coordinates it received, in call
    // order, and the tests compare the whole list.
    std::vector<std::string> calls;

    // Each override logs and then forwards to the base, so the drawing and the state changes still
    // happen.
    void set_line_style(int style, int thickness, const DWORD* pattern, DWORD count) override {
        calls.push_back("set_line_style " + std::to_string(style));
        DrawOnImg::set_line_style(style, thickness, pattern, count);
    }
    void select_line_style(LINESTYLE* style) override {
        calls.push_back("select_line_style " + std::to_string(style->style));
        DrawOnImg::select_line_style(style);
    }
    void set_fill_style(int style, int hatch, IMAGE* pattern) override {
        calls.push_back("set_fill_style " + std::to_string(style));
        DrawOnImg::set_fill_style(style, hatch, pattern);
    }
    void select_fill_style(FILLSTYLE* style) override {
        calls.push_back("select_fill_style " + std::to_string(style->style));
        DrawOnImg::select_fill_style(style);
    }
    void set_fill_color(COLORREF color) override {
        calls.push_back("set_fill_color " + std::to_string(color));
        DrawOnImg::set_fill_color(color);
    }
    void set_rop2(int mode) override {
        calls.push_back("set_rop2 " + std::to_string(mode));
        DrawOnImg::set_rop2(mode);
    }
    void fill_rectangle(int l, int t, int r, int b) override {
        calls.push_back("fill_rectangle " + std::to_string(l) + " " + std::to_string(t) + " " + std::to_string(r) + " " +
                        std::to_string(b));
        DrawOnImg::fill_rectangle(l, t, r, b);
    }
    void fill_circle(int x, int y, int r) override {
        calls.push_back("fill_circle");
        DrawOnImg::fill_circle(x, y, r);
    }
    void fill_pie(int l, int t, int r, int b, double s, double e) override {
        calls.push_back("fill_pie");
        DrawOnImg::fill_pie(l, t, r, b, s, e);
    }
    void fill_polygon(const POINT* p, int n) override {
        calls.push_back("fill_polygon");
        DrawOnImg::fill_polygon(p, n);
    }
    void draw_line(int x1, int y1, int x2, int y2) override {
        calls.push_back("draw_line " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
                        std::to_string(y2));
        DrawOnImg::draw_line(x1, y1, x2, y2);
    }
};

using Calls = std::vector<std::string>;

// The recorder is a separate device, yet its effects are checked on the fixture's image and on the
// pen and brush selected in that image's device context.
class ShapeForms : public DeviceTest {
protected:
    RecordingDevice recorder;
};

TEST_F(ShapeForms, OutlineOnlySwapsInTheNullBrush) {
    // Under the solid fill style 0, the outline form switches to style 1, BS_NULL, for the shape.
    // It then restores style 0 through select_fill_style alone, so the image's record never leaves
    // 0 and the solid brush returns.
    recorder.draw_rectangle(1, 2, 3, 4);
    // The setters reach the platform through the select operations, also through the interface.
    EXPECT_EQ(recorder.calls, (Calls{"set_fill_style 1", "select_fill_style 1", "fill_rectangle 1 2 3 4", "select_fill_style 0"}));
    EXPECT_EQ(image.fill_style.style, 0);
    EXPECT_EQ(describe_brush(brush()).lbStyle, static_cast<UINT>(BS_SOLID));

    // Already null: no change at all, and the same brush stays selected.
    recorder.set_fill_style(BS_NULL, 0, nullptr);
    HGDIOBJ before = brush();
    recorder.calls.clear();
    recorder.draw_rectangle(1, 2, 3, 4);
    EXPECT_EQ(recorder.calls, (Calls{"fill_rectangle 1 2 3 4"}));
    EXPECT_EQ(brush(), before);
}

TEST_F(ShapeForms, FillWithoutOutlineSwapsInTheNullPen) {
    // PS_DASH is 1 and PS_NULL is 5. The pen is swapped to 5 for the fill and set back to style 1
    // afterwards.
    recorder.set_line_style(PS_DASH, 3, nullptr, 0);
    recorder.calls.clear();
    recorder.paint_circle(5, 5, 3);
    EXPECT_EQ(recorder.calls, (Calls{"set_line_style 5", "select_line_style 5", "fill_circle", "select_line_style 1"}));
    EXPECT_EQ(image.line_style.style, PS_DASH);
    EXPECT_EQ(image.line_style.thickness, 3);
    // At width 3 the restored pen is geometric, and its style and width match what was set.
    const PenDescription restored = describe_pen(pen());
    EXPECT_EQ(restored.style, PS_GEOMETRIC | PS_DASH);
    EXPECT_EQ(restored.width, 3u);

    // Style 5 is already the null pen, so no swap is made and the same pen handle stays selected.
    recorder.set_line_style(5, 1, nullptr, 0);
    HGDIOBJ before = pen();
    recorder.calls.clear();
    recorder.paint_circle(5, 5, 3);
    EXPECT_EQ(recorder.calls, (Calls{"fill_circle"}));
    EXPECT_EQ(pen(), before);
}

TEST_F(ShapeForms, PaintRectangleOrdersCornersAndTakesInTheEdges) {
    // All three corner orders give left and top 5 and right and bottom 11. The form sorts the
    // corners and adds one so that the far edges are filled too.
    for (auto corners : {std::array<int, 4>{10, 10, 5, 5}, std::array<int, 4>{5, 5, 10, 10}, std::array<int, 4>{5, 10, 10, 5}}) {
        recorder.calls.clear();
        recorder.paint_rectangle(corners[0], corners[1], corners[2], corners[3]);
        // Call 2 is the fill between the null-pen swap and its restore to line style 0.
        ASSERT_EQ(recorder.calls.size(), 4u);
        EXPECT_EQ(recorder.calls[2], "fill_rectangle 5 5 11 11");
    }
    recorder.calls.clear();
    recorder.fill_rectangle(10, 10, 5, 5);  // handed on unordered
    EXPECT_EQ(recorder.calls, (Calls{"fill_rectangle 10 10 5 5"}));
}

TEST_F(ShapeForms, BackgroundFillChangesAndRestoresInItsOrder) {
    recorder.set_fill_color(RGB(255, 0, 0));
    recorder.set_fill_style(BS_HATCHED, HS_CROSS, nullptr);
    recorder.set_rop2(R2_XORPEN);
    recorder.set_bk_color(RGB(0, 0, 80));
    recorder.calls.clear();
    // The background fill needs copy mode (R2_COPYPEN, 13), the background colour, a solid fill
    // and the null pen. Afterwards the changes are undone in reverse: the pen first, then the fill
    // colour, whose reselection brings back the hatched style with no set_fill_style of its own,
    // and R2_XORPEN, 7, last.
    recorder.erase_rectangle(1, 1, 4, 4);
    // A colour change under a hatched style remakes the hatched brush in that colour.
    EXPECT_EQ(recorder.calls, (Calls{"set_rop2 13", "set_fill_color " + std::to_string(RGB(0, 0, 80)), "select_fill_style 2",
                                     "set_fill_style 0", "select_fill_style 0", "set_line_style 5", "select_line_style 5",
                                     "fill_rectangle 1 1 5 5", "select_line_style 0",
                                     "set_fill_color " + std::to_string(RGB(255, 0, 0)), "select_fill_style 2", "set_rop2 7"}));
    // Every setting, and the brush the platform holds, is back as it was before the call.
    EXPECT_EQ(recorder.get_rop2(), R2_XORPEN);
    EXPECT_EQ(image.fill_color, RGB(255, 0, 0));
    EXPECT_EQ(image.fill_style.style, BS_HATCHED);
    const LOGBRUSH b = describe_brush(brush());
    EXPECT_EQ(b.lbStyle, static_cast<UINT>(BS_HATCHED));
    EXPECT_EQ(b.lbColor, RGB(255, 0, 0));
    EXPECT_EQ(b.lbHatch, static_cast<ULONG_PTR>(HS_CROSS));
}

TEST_F(ShapeForms, BackgroundFillWithEverythingInPlaceChangesNothing) {
    // With the background colour equal to the fill colour, the solid fill style and the null pen
    // already in place, the erase forms have nothing to change, not even the raster mode, and log
    // only their shape calls.
    recorder.set_bk_color(RGB(1, 2, 3));
    recorder.set_fill_color(RGB(1, 2, 3));
    recorder.set_line_style(5, 1, nullptr, 0);
    HGDIOBJ pen_before = pen(), brush_before = brush();
    recorder.calls.clear();
    const POINT triangle[3] = {{0, 0}, {5, 0}, {0, 5}};
    recorder.erase_polygon(triangle, 3);
    recorder.erase_pie(0, 0, 9, 9, 0, 1);
    EXPECT_EQ(recorder.calls, (Calls{"fill_polygon", "fill_pie"}));
    EXPECT_EQ(pen(), pen_before);
    EXPECT_EQ(brush(), brush_before);
}

TEST_F(ShapeForms, FormsLeaveUserPatternAndPatternImage) {
    const DWORD dashes[3] = {5, 2, 1};
    // A user line style with its own three dashes, and a pattern brush made from eight rows of
    // bits.
    recorder.set_line_style(7, 2, dashes, 3);
    const BYTE bits[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    recorder.set_fill_pattern(bits);
    // Both forms swap styles and restore them. The checks show that the stored dash array and
    // pattern image survive and reach the platform again.
    recorder.erase_ellipse(0, 0, 8, 6);
    recorder.draw_round_rect(0, 0, 8, 6, 2, 2);
    ASSERT_NE(image.line_style.user_pattern, nullptr);
    EXPECT_EQ(image.line_style.user_pattern_count, 3u);
    EXPECT_EQ(describe_pen(pen()).entries, (std::vector<DWORD>{5, 2, 1}));
    ASSERT_NE(image.fill_style.pattern_image, nullptr);
    EXPECT_EQ(image.fill_style.style, FILL_PATTERN);
    EXPECT_EQ(describe_brush(brush()).lbStyle, static_cast<UINT>(BS_PATTERN));
}

// Point counts that make no polyline, curve or polygon draw nothing on any target.
TEST_F(ShapeForms, RejectedPointCountsDrawNothing) {
    // White on a black image makes any drawn pixel show up in the final check.
    recorder.set_line_color(RGB(255, 255, 255));
    recorder.set_fill_color(RGB(255, 255, 255));
    const POINT points[6] = {{1, 1}, {14, 2}, {13, 14}, {2, 13}, {8, 0}, {0, 8}};
    // Counts below two are rejected by every polyline and polygon form.
    for (int count : {-1, 0, 1}) {
        recorder.draw_polyline(points, count);
        recorder.fill_polygon(points, count);
        recorder.draw_polygon(points, count);
        recorder.erase_polygon(points, count);
    }
    // A Bezier takes one start point plus three per segment, with at least one segment, so 4 or 7
    // would draw. None of these counts has that form.
    for (int count : {-2, 0, 1, 2, 3, 5, 6}) recorder.draw_bezier(points, count);
    // A null point array is rejected even with a usable count.
    recorder.draw_polyline(nullptr, 3);
    recorder.fill_polygon(nullptr, 3);
    recorder.draw_bezier(nullptr, 4);
    for (int i = 0; i < 16 * 16; ++i) ASSERT_EQ(image.buffer[i], 0u) << i;
}

TEST_F(ShapeForms, CurrentPositionOfLines) {
    // draw_line leaves the current position at its starting (0, 0), while draw_line_to moves it to
    // its end.
    recorder.draw_line(1, 2, 3, 4);
    EXPECT_EQ(recorder.get_x(), 0);
    EXPECT_EQ(recorder.get_y(), 0);
    recorder.draw_line_to(7, 8);
    EXPECT_EQ(recorder.get_x(), 7);
    EXPECT_EQ(recorder.get_y(), 8);
    recorder.calls.clear();
    // The relative form adds (2, -3) to (7, 8) and draws through the draw_line override, from (7,
    // 8) to (9, 5).
    recorder.draw_line_rel(2, -3);
    EXPECT_EQ(recorder.calls, (Calls{"draw_line 7 8 9 5"}));
    EXPECT_EQ(recorder.get_x(), 9);
    EXPECT_EQ(recorder.get_y(), 5);
}

} // namespace
