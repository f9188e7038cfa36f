// An image destroyed while it is the target: the library forgets it, as if no target had been
// chosen, so that every later call does nothing and every query answers "no target".
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "draw_on_wnd.h"
#include "graph_state.h"
#include "graph_wnd.h"
#include <pellux/pellux.h>
#include "image_helpers.h"

namespace {

// A call under test, with the name SCOPED_TRACE reports when it fails.
struct Call {
    const char* name;
    std::function<void()> call;
};

// The list is built once; the arrays are static so the pointers the calls take stay valid. Images
// made inside an entry are local and are destroyed when it returns.
const std::vector<Call>& drawing_calls() {
    static const DWORD dashes[] = {3, 1, 2};
    static const POINT points[] = {{1, 1}, {9, 2}, {5, 8}, {2, 9}};
    static const BYTE bits[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
    static const std::vector<Call> calls{
        {"clear_target", [] { clear_target(); }},
        {"reset_defaults", [] { reset_defaults(); }},
        {"set_line_color", [] { set_line_color(RGB(1, 2, 3)); }},
        {"set_fill_color", [] { set_fill_color(RGB(1, 2, 3)); }},
        {"set_text_color", [] { set_text_color(RGB(1, 2, 3)); }},
        {"set_bk_color", [] { set_bk_color(RGB(1, 2, 3)); }},
        {"set_bk_mode", [] { set_bk_mode(TRANSPARENT); }},
        {"set_rop2", [] { set_rop2(R2_XORPEN); }},
        {"set_poly_fill_mode", [] { set_poly_fill_mode(WINDING); }},
        {"set_origin", [] { set_origin(2, 3); }},
        {"set_aspect_ratio", [] { set_aspect_ratio(2, 2); }},
        {"set_clip_region", [] {
             // The region is deleted right after the call, so this entry leaves no handle behind.
             HRGN region = CreateRectRgn(0, 0, 4, 4);
             set_clip_region(region);
             DeleteObject(region);
         }},
        {"clear_clip_region", [] { clear_clip_region(); }},
        {"set_line_style", [] { set_line_style(PS_USERSTYLE, 2, dashes, 3); }},
        {"select_line_style", [] {
             LINESTYLE record;
             record.style = PS_DASH;
             record.thickness = 3;
             select_line_style(&record);
         }},
        {"get_line_style", [] {
             LINESTYLE out;
             get_line_style(&out);
         }},
        {"set_fill_style", [] { set_fill_style(BS_HATCHED, HS_CROSS); }},
        {"set_fill_style with a pattern", [] {
             // This pattern image is local and is destroyed when the lambda returns, while the
             // target is already dead.
             IMAGE pattern(4, 4);
             set_fill_style(BS_DIBPATTERN, 0, &pattern);
         }},
        {"set_fill_pattern", [] { set_fill_pattern(bits); }},
        {"select_fill_style", [] {
             FILLSTYLE record;
             record.style = BS_NULL;
             select_fill_style(&record);
         }},
        {"get_fill_style", [] {
             FILLSTYLE out;
             get_fill_style(&out);
         }},
        {"put_pixel", [] { put_pixel(1, 1, RGB(255, 0, 0)); }},
        {"putpixel", [] { putpixel(1, 1, RGB(255, 0, 0)); }},
        {"move_to", [] { move_to(4, 4); }},
        {"move_rel", [] { move_rel(4, 4); }},
        {"draw_line", [] { draw_line(0, 0, 9, 9); }},
        {"draw_line_to", [] { draw_line_to(9, 9); }},
        {"draw_line_rel", [] { draw_line_rel(3, 3); }},
        {"draw_polyline", [] { draw_polyline(points, 4); }},
        {"draw_bezier", [] { draw_bezier(points, 4); }},
        {"draw_arc", [] { draw_arc(0, 0, 9, 9, 0.0, 2.0); }},
        {"draw_rectangle", [] { draw_rectangle(1, 1, 8, 8); }},
        {"fill_rectangle", [] { fill_rectangle(1, 1, 8, 8); }},
        {"paint_rectangle", [] { paint_rectangle(1, 1, 8, 8); }},
        {"erase_rectangle", [] { erase_rectangle(1, 1, 8, 8); }},
        {"fill_circle", [] { fill_circle(5, 5, 3); }},
        {"fill_ellipse", [] { fill_ellipse(1, 1, 8, 6); }},
        {"fill_round_rect", [] { fill_round_rect(1, 1, 8, 8, 3, 3); }},
        {"fill_pie", [] { fill_pie(0, 0, 9, 9, 0.0, 2.0); }},
        {"fill_polygon", [] { fill_polygon(points, 4); }},
        {"erase_polygon", [] { erase_polygon(points, 4); }},
        {"flood_fill", [] { flood_fill(5, 5, RGB(255, 255, 255), FLOODFILLBORDER); }},
        {"out_text_at", [] { out_text_at(1, 1, "Ab"); }},
        {"out_text", [] { out_text("Ab"); }},
        {"set_text_style", [] { set_text_style(20, 0, "Arial"); }},
        {"get_text_style", [] {
             LOGFONTW font{};
             get_text_style(&font);
         }},
        {"select_text_style", [] {
             LOGFONTW font{};
             font.lfHeight = 12;
             select_text_style(&font);
         }},
        {"put_image", [] {
             IMAGE source(3, 3);
             put_image(0, 0, &source, SRCCOPY);
         }},
        {"batch", [] {
             // The full batch sequence in order: begin, flush, end.
             begin_batch();
             flush_batch();
             end_batch();
         }},
    };
    return calls;
}

// What every query answers without a target.
void expect_no_target() {
    EXPECT_EQ(graph_state.target, nullptr);
    EXPECT_EQ(graph_state.current_device, nullptr);
    EXPECT_EQ(graph_state.target_dc, nullptr);
    EXPECT_EQ(get_pixel(1, 1), CLR_INVALID);
    EXPECT_EQ(get_line_color(), CLR_INVALID);
    EXPECT_EQ(get_fill_color(), CLR_INVALID);
    EXPECT_EQ(get_text_color(), CLR_INVALID);
    EXPECT_EQ(get_bk_color(), CLR_INVALID);
    EXPECT_EQ(get_bk_mode(), 0);
    EXPECT_EQ(get_rop2(), 0);
    EXPECT_EQ(get_poly_fill_mode(), 0);
    EXPECT_EQ(get_width(), 0);
    EXPECT_EQ(get_height(), 0);
    EXPECT_EQ(get_x(), 0);
    EXPECT_EQ(get_y(), 0);
    EXPECT_EQ(text_width("Ab"), 0);
    EXPECT_EQ(text_height("Ab"), 0);
    // DT_CALCRECT asks only for a measurement, and it still answers 0.
    RECT rect{0, 0, 50, 20};
    EXPECT_EQ(draw_text_in_rect("Ab", &rect, DT_CALCRECT), 0);
}

// The image is made on the heap, so that the address sanitizer sees any later use of it.
std::unique_ptr<IMAGE> image_as_target() {
    // The 10 by 10 image becomes the target and is given state that differs from the defaults: a
    // green line, a 2-on 2-off user dash, a 0x55 fill pattern and the position (3, 4). Forgetting
    // the target must drop all of it. The vectors live only until the end of their statements.
    auto image = std::make_unique<IMAGE>(10, 10);
    set_target_image(image.get());
    set_line_color(RGB(0, 255, 0));
    set_line_style(PS_USERSTYLE, 1, std::vector<DWORD>{2, 2}.data(), 2);
    set_fill_pattern(std::vector<BYTE>(8, 0x55).data());
    move_to(3, 4);
    return image;
}

class DeadTarget : public testing::Test {
protected:
    // Choosing nullptr makes the window the target again, so every test starts from the same
    // choice.
    void TearDown() override { set_target_image(nullptr); }
};

TEST_F(DeadTarget, EveryCallAfterTheTargetIsDestroyedDoesNothing) {
    for (const Call& call : drawing_calls()) {
        SCOPED_TRACE(call.name);
        // A fresh target is made and destroyed before each call, so every call meets a dead target
        // whatever the one before did. The checks before and after show that neither the
        // destruction nor the call leaves a target.
        image_as_target().reset();
        expect_no_target();
        call.call();
        expect_no_target();
    }
}

// Only the target itself is forgotten: other images, and the window, stay as chosen.
TEST_F(DeadTarget, DestroyingAnotherImageKeepsTheTarget) {
    IMAGE target(6, 6);
    set_target_image(&target);
    // An unrelated image is made and destroyed at once; the target must not change.
    std::make_unique<IMAGE>(4, 4).reset();
    EXPECT_EQ(graph_state.target, &target);
    EXPECT_EQ(graph_state.target_dc, target.dc);
    put_pixel(2, 2, RGB(255, 0, 0));
    EXPECT_EQ(get_pixel(2, 2), RGB(255, 0, 0));

    // With nullptr the window is the target, and destroying another image must leave both the
    // window and its device chosen.
    set_target_image(nullptr);
    std::make_unique<IMAGE>(4, 4).reset();
    EXPECT_EQ(graph_state.target, graph_state.window.get());
    EXPECT_EQ(graph_state.current_device, static_cast<Pellux::DrawOnImg*>(graph_state.window_device.get()));
}

// After a target has gone, choosing one works as the first choice does.
TEST_F(DeadTarget, ANewTargetCanBeChosenAfterwards) {
    image_as_target().reset();
    IMAGE next(5, 5);
    set_target_image(&next);
    // A new image starts with a white line, while the dead one had green, so no state is carried
    // over.
    EXPECT_EQ(get_line_color(), 0xFFFFFFu);  // the new image's own state, not the dead one's
    put_pixel(4, 4, RGB(0, 0, 255));
    EXPECT_EQ(get_pixel(4, 4), RGB(0, 0, 255));
    EXPECT_EQ(get_width(), 5);
}

// A style record's pattern image chosen as the target (allowed, if odd) goes with its record.
TEST_F(DeadTarget, PatternImageOfADestroyedRecord) {
    IMAGE pattern(4, 4);
    fill_pattern(pattern);
    {
        IMAGE holder(8, 8);
        set_target_image(&holder);
        set_fill_style(BS_DIBPATTERN, 0, &pattern);
        FILLSTYLE copy;
        get_fill_style(&copy);
        ASSERT_NE(copy.pattern_image, nullptr);
        // copy.pattern_image is the record's image, not the outer pattern, which outlives the
        // block; choosing it as the target ties the target to holder's record.
        set_target_image(copy.pattern_image);
        EXPECT_EQ(get_width(), 4);
    }
    // Leaving the block destroyed holder and, with its record, the target image.
    expect_no_target();
    // With no target this fill must do nothing; under the address sanitizer, any touch of the
    // freed image fails the run.
    fill_rectangle(0, 0, 3, 3);
}

} // namespace
