// Lines and shapes drawn through the library's drawing device: every primitive and every form of
// the closed shapes, crossed with line kinds, pen widths, brushes, raster operations, world
// transforms and a clip region, plus degenerate input.
#include <cmath>

#include "draw_on_img.h"
#include "graph_state.h"
#include "scene.h"
#include "scene_support.h"

namespace scenes {
namespace {

constexpr double pi = 3.14159265358979323846;

Pellux::DrawOnImg& device() { return *graph_state.current_device; }

// Every primitive and every form once, in a 160 by 120 logical area, with the styles in force.
void sampler() {
    auto& d = device();
    d.draw_line(4, 4, 60, 20);
    d.draw_line(60, 24, 4, 8);
    d.move_to(4, 30);
    d.draw_line_to(30, 56);
    d.draw_line_rel(30, -20);
    const POINT zigzag[5] = {{70, 4}, {90, 30}, {100, 6}, {120, 28}, {150, 8}};
    d.draw_polyline(zigzag, 5);
    const POINT curve[7] = {{70, 40}, {80, 10}, {110, 70}, {120, 40}, {130, 20}, {150, 60}, {156, 36}};
    d.draw_bezier(curve, 7);

    d.fill_rectangle(4, 62, 24, 80);
    d.draw_rectangle(28, 62, 48, 80);
    d.paint_rectangle(52, 62, 72, 80);
    d.erase_rectangle(56, 66, 66, 74);
    d.fill_circle(86, 71, 9);
    d.draw_circle(106, 71, 8);
    d.paint_circle(126, 71, 7);
    d.erase_circle(146, 71, 6);

    d.fill_ellipse(4, 84, 30, 100);
    d.draw_ellipse(34, 84, 57, 99);
    d.paint_ellipse(60, 84, 84, 100);
    d.erase_ellipse(64, 88, 78, 96);
    d.fill_round_rect(88, 84, 118, 100, 10, 8);
    d.draw_round_rect(122, 84, 156, 100, 14, 6);

    d.paint_round_rect(4, 102, 30, 118, 8, 8);
    d.fill_pie(34, 102, 60, 118, pi / 6, 4 * pi / 3);
    d.draw_pie(62, 102, 86, 118, -pi / 4, pi / 2);
    d.paint_pie(88, 102, 112, 118, pi, pi / 3);
    d.draw_arc(114, 102, 134, 118, 0.3, 2.9);
    const POINT star[5] = {{146, 102}, {156, 118}, {136, 108}, {156, 108}, {136, 118}};
    d.fill_polygon(star, 5);
}

void sampler_styles() {
    auto& d = device();
    d.set_bk_color(RGB(30, 30, 90));
    d.set_line_color(RGB(255, 220, 40));
    d.set_fill_color(RGB(40, 160, 220));
}

// The sampler under a world transform, with a width-1 pen and a solid brush.
template <float m11, float m12, float m21, float m22, float dx, float dy>
void shapes_transformed(IMAGE& canvas) {
    sampler_styles();
    set_transform(canvas, XFORM{m11, m12, m21, m22, dx, dy});
    sampler();
}

void shapes_rotated(IMAGE& canvas) {
    sampler_styles();
    const float c = static_cast<float>(std::cos(pi / 6)), s = static_cast<float>(std::sin(pi / 6));
    set_transform(canvas, XFORM{c, s, -s, c, 60.0f, -20.0f});
    sampler();
}

void shapes_clipped(IMAGE&) {
    sampler_styles();
    // Two overlapping rectangles with their overlap cut out.
    HRGN a = CreateRectRgn(10, 10, 120, 70);
    HRGN b = CreateRectRgn(70, 50, 150, 110);
    CombineRgn(a, a, b, RGN_XOR);
    device().set_clip_region(a);
    DeleteObject(a);
    DeleteObject(b);
    sampler();
}

// The sampler with a pen of the given style and width.
template <int style, int width>
void shapes_pen(IMAGE&) {
    sampler_styles();
    const DWORD user[] = {6, 3, 1, 3};
    device().set_line_style(style, width, (style & 0xF) == 7 ? user : nullptr, 4);
    sampler();
}

template <int style, int width, float scale>
void shapes_pen_scaled(IMAGE& canvas) {
    set_transform(canvas, XFORM{scale, 0.0f, 0.0f, scale, 0.0f, 0.0f});
    shapes_pen<style, width>(canvas);
}

// Each line kind in every direction, opaque and transparent background.
void line_kinds(IMAGE&) {
    auto& d = device();
    d.set_bk_color(RGB(60, 0, 60));
    d.set_line_color(RGB(0, 255, 128));
    const DWORD user[] = {5, 2, 1, 2, 3};
    const int kinds[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME, PS_USERSTYLE};
    for (int k = 0; k < 8; ++k) {
        d.set_line_style(kinds[k], 1, user, 5);
        for (int mode = 0; mode < 2; ++mode) {
            d.set_bk_mode(mode ? TRANSPARENT : OPAQUE);
            const int x0 = k * 24 + 2, y0 = mode * 60 + 2;
            d.draw_line(x0, y0, x0 + 20, y0);
            d.draw_line(x0, y0 + 3, x0 + 20, y0 + 12);
            d.draw_line(x0, y0 + 5, x0 + 6, y0 + 40);
            d.draw_line(x0 + 21, y0 + 56, x0, y0 + 14);
            d.draw_line(x0 + 20, y0 + 44, x0 + 20, y0 + 4);
            const POINT path[4] = {{x0 + 2, y0 + 50}, {x0 + 18, y0 + 50}, {x0 + 10, y0 + 30}, {x0 + 2, y0 + 50}};
            d.draw_polyline(path, 4);
        }
    }
}

// Each brush kind over a patterned background, with opaque and transparent background mode.
void brushes(IMAGE& canvas) {
    fill_pattern(canvas, 40);
    auto& d = device();
    d.set_bk_color(RGB(250, 250, 0));
    d.set_text_color(RGB(200, 0, 200));
    d.set_fill_color(RGB(0, 90, 255));
    d.set_line_color(RGB(255, 255, 255));
    IMAGE dib(5, 3);
    fill_pattern(dib, 41);
    const BYTE bits[8] = {0x81, 0x42, 0x24, 0x18, 0xF0, 0x0F, 0xAA, 0x55};
    for (int mode = 0; mode < 2; ++mode) {
        d.set_bk_mode(mode ? TRANSPARENT : OPAQUE);
        const int y = mode * 64;
        for (int i = 0; i < 10; ++i) {
            const int x = (i % 5) * 36, yy = y + (i / 5) * 32;
            if (i == 0) d.set_fill_style(BS_SOLID, 0, nullptr);
            else if (i == 1) d.set_fill_style(BS_NULL, 0, nullptr);
            else if (i < 8) d.set_fill_style(BS_HATCHED, i - 2, nullptr);
            else if (i == 8) d.set_fill_pattern(bits);
            else d.set_fill_style(FILL_DIB_PATTERN, 0, &dib);
            d.fill_rectangle(x + 1, yy + 1, x + 34, yy + 14);
            d.fill_ellipse(x + 1, yy + 15, x + 34, yy + 31);
        }
    }
}

// The sixteen raster operations on lines and filled shapes over a patterned background.
void rop2_modes(IMAGE& canvas) {
    fill_pattern(canvas, 42);
    auto& d = device();
    d.set_line_color(RGB(0x5A, 0xC3, 0x3C));
    d.set_fill_color(RGB(0xA5, 0x0F, 0xF0));
    for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
        const int x = ((mode - 1) % 8) * 20, y = ((mode - 1) / 8) * 40;
        d.set_rop2(mode);
        d.draw_line(x + 1, y + 1, x + 18, y + 10);
        d.fill_rectangle(x + 2, y + 12, x + 12, y + 24);
        d.fill_ellipse(x + 6, y + 20, x + 19, y + 38);
        d.put_pixel(x + 17, y + 2, RGB(0x12, 0x34, 0x56));
    }
    d.set_rop2(R2_COPYPEN);
}

// Degenerate input: nothing may crash or hang, and what is drawn matches the platform.
void degenerate(IMAGE&) {
    auto& d = device();
    d.set_line_color(RGB(255, 128, 0));
    d.set_fill_color(RGB(0, 128, 255));
    d.fill_rectangle(10, 10, 10, 20);    // empty
    d.fill_rectangle(30, 20, 20, 10);    // inverted
    d.draw_rectangle(40, 10, 41, 11);
    d.fill_ellipse(50, 10, 50, 10);
    d.fill_circle(70, 15, 0);
    d.fill_circle(80, 15, -3);
    d.fill_round_rect(90, 10, 110, 30, 0, 0);
    d.fill_round_rect(115, 10, 135, 30, 60, 60);  // corners larger than the rectangle
    d.fill_pie(10, 40, 30, 60, 1.0, 1.0);         // start and end alike
    d.draw_arc(40, 40, 40, 60, 0.0, pi);
    const POINT one[1] = {{60, 50}};
    d.fill_polygon(one, 1);
    d.draw_polyline(one, 1);
    d.draw_bezier(one, 1);
    const POINT two[2] = {{70, 40}, {90, 60}};
    d.fill_polygon(two, 2);
    d.draw_bezier(two, 2);
    d.draw_line(100, 50, 100, 50);
}

// Coordinates near 2^27: lines and shapes reaching far beyond the surface.
void far_coordinates(IMAGE&) {
    auto& d = device();
    d.set_line_color(RGB(255, 128, 0));
    d.set_fill_color(RGB(0, 128, 255));
    const int edge = 1 << 27;
    d.draw_line(-edge, -edge, edge, edge);
    d.draw_line(-edge, 70, edge, 72);
    d.fill_rectangle(-edge, 80, edge, 84);
    // No huge ellipse here: the reference corrupts its own memory on ellipses and pies half a
    // million pixels across. The layer's tests draw them.
    const POINT huge[3] = {{-edge, 100}, {edge, 100}, {0, edge}};
    d.fill_polygon(huge, 3);
}

void flood_fills(IMAGE&) {
    auto& d = device();
    d.set_line_color(RGB(255, 255, 255));
    d.set_fill_color(RGB(200, 30, 30));
    d.draw_rectangle(5, 5, 70, 55);
    d.draw_circle(35, 30, 15);
    d.draw_line(5, 5, 70, 55);
    d.flood_fill(60, 15, RGB(255, 255, 255), FLOODFILLBORDER);
    d.set_fill_style(BS_HATCHED, HS_DIAGCROSS, nullptr);
    d.flood_fill(35, 30, RGB(0, 0, 0), FLOODFILLSURFACE);
    d.set_fill_color(RGB(30, 200, 30));
    d.set_fill_style(BS_SOLID, 0, nullptr);
    d.flood_fill(100, 60, RGB(255, 255, 255), FLOODFILLBORDER);  // outside: the rest of the surface
}

constexpr int w = 160, h = 120;

constexpr Scene table[] = {
    {"shapes_identity", w, h, shapes_transformed<1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f>},
    {"shapes_translated", w, h, shapes_transformed<1.0f, 0.0f, 0.0f, 1.0f, 7.0f, -5.0f>},
    {"shapes_scaled_up", 2 * w, 2 * h, shapes_transformed<2.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f>},
    {"shapes_scaled_down", w / 2, h / 2, shapes_transformed<0.5f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f>},
    {"shapes_rotated", w + 60, h + 60, shapes_rotated},
    {"shapes_sheared", w + 60, h, shapes_transformed<1.0f, 0.0f, 0.4f, 1.0f, 0.0f, 0.0f>},
    {"shapes_mirrored", w, h, shapes_transformed<-1.0f, 0.0f, 0.0f, 1.0f, 159.0f, 0.0f>},
    {"shapes_clipped", w, h, shapes_clipped},
    {"shapes_pen_dash", w, h, shapes_pen<PS_DASH, 1>},
    {"shapes_pen_user", w, h, shapes_pen<PS_USERSTYLE, 1>},
    {"shapes_pen_inside_frame_3", w, h, shapes_pen<PS_INSIDEFRAME, 3>},
    {"shapes_pen_2_round", w, h, shapes_pen<0, 2>},
    {"shapes_pen_3_square_bevel", w, h, shapes_pen<int(PS_ENDCAP_SQUARE | PS_JOIN_BEVEL), 3>},
    {"shapes_pen_7_flat_miter", w, h, shapes_pen<int(PS_ENDCAP_FLAT | PS_JOIN_MITER), 7>},
    {"shapes_pen_20_round", w, h, shapes_pen<0, 20>},
    {"shapes_pen_3_dash_flat", w, h, shapes_pen<int(PS_DASH | PS_ENDCAP_FLAT), 3>},
    {"shapes_pen_1_scaled_up", 2 * w, 2 * h, shapes_pen_scaled<0, 1, 2.0f>},
    {"shapes_pen_3_scaled_down", w / 2, h / 2, shapes_pen_scaled<0, 3, 0.5f>},
    {"lines_kinds", 8 * 24, 120, line_kinds},
    {"shapes_brushes", 5 * 36, 128, brushes},
    {"shapes_rop2", 160, 80, rop2_modes},
    {"shapes_degenerate", 140, 110, degenerate},
    {"shapes_far_coordinates", 140, 110, far_coordinates},
    {"shapes_flood_fill", 120, 80, flood_fills},
};

} // namespace

std::span<const Scene> library_shape_scenes() { return table; }

} // namespace scenes
