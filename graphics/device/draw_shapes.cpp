// The closed shapes. Each has its platform call (outline and fill, with the pen and brush as they
// are) and three forms built on it, which change only the styles that differ from the ones they
// need and put back only what they changed; every step goes through the device interface, so the
// window device locks each one.
#include "draw_on_img.h"

#include <algorithm>

#include "graph_state.h"
#include <pellux/image.h>

namespace Pellux {

namespace {

HDC dc() { return graph_state.target_dc; }

constexpr int NULL_FILL = BS_NULL;       // 1
constexpr int SOLID_FILL = BS_SOLID;     // 0
constexpr int NULL_LINE = 5;             // PS_NULL, the whole style value
constexpr int COPY_MIX = R2_COPYPEN;     // 13

// Outline only: the shape drawn with the null brush.
template <class Draw>
void outline_only(DrawOnImg& device, Draw fill) {
    FILLSTYLE saved;
    device.get_fill_style(&saved);
    const bool change = saved.style != NULL_FILL;
    if (change) device.set_fill_style(NULL_FILL, 0, nullptr);
    fill();
    if (change) device.select_fill_style(&saved);
}

// Fill without outline: the shape drawn with the null pen.
template <class Draw>
void fill_only(DrawOnImg& device, Draw fill) {
    LINESTYLE saved;
    device.get_line_style(&saved);
    const bool change = saved.style != NULL_LINE;
    if (change) device.set_line_style(NULL_LINE, saved.thickness, nullptr, 0);
    fill();
    if (change) device.select_line_style(&saved);
}

// Background fill: the shape's interior in the background colour, copied, with no outline.
template <class Paint>
void background_fill(DrawOnImg& device, Paint paint) {
    const int saved_mix = device.get_rop2();
    const COLORREF saved_color = device.get_fill_color();
    FILLSTYLE saved_style;
    device.get_fill_style(&saved_style);
    if (saved_mix != COPY_MIX) device.set_rop2(COPY_MIX);
    const COLORREF background = device.get_bk_color();
    if (saved_color != background) device.set_fill_color(background);
    if (saved_style.style != SOLID_FILL) device.set_fill_style(SOLID_FILL, 0, nullptr);
    paint();
    // Put back in the order colour, style, mix.
    if (saved_color != background) device.set_fill_color(saved_color);
    if (saved_style.style != SOLID_FILL) device.select_fill_style(&saved_style);
    if (saved_mix != COPY_MIX) device.set_rop2(saved_mix);
}

} // namespace

// Rectangles.
void DrawOnImg::fill_rectangle(int left, int top, int right, int bottom) { Rectangle(dc(), left, top, right, bottom); }
void DrawOnImg::draw_rectangle(int left, int top, int right, int bottom) {
    outline_only(*this, [&] { fill_rectangle(left, top, right, bottom); });
}
void DrawOnImg::paint_rectangle(int left, int top, int right, int bottom) {
    // The corners in order, and the lower and right edges taken in.
    fill_only(*this, [&] {
        fill_rectangle(std::min(left, right), std::min(top, bottom), std::max(left, right) + 1, std::max(top, bottom) + 1);
    });
}
void DrawOnImg::erase_rectangle(int left, int top, int right, int bottom) {
    background_fill(*this, [&] { paint_rectangle(left, top, right, bottom); });
}

// Circles.
void DrawOnImg::fill_circle(int x, int y, int radius) { Ellipse(dc(), x - radius, y - radius, x + radius, y + radius); }
void DrawOnImg::draw_circle(int x, int y, int radius) { outline_only(*this, [&] { fill_circle(x, y, radius); }); }
void DrawOnImg::paint_circle(int x, int y, int radius) { fill_only(*this, [&] { fill_circle(x, y, radius); }); }
void DrawOnImg::erase_circle(int x, int y, int radius) { background_fill(*this, [&] { paint_circle(x, y, radius); }); }

// Ellipses.
void DrawOnImg::fill_ellipse(int left, int top, int right, int bottom) { Ellipse(dc(), left, top, right, bottom); }
void DrawOnImg::draw_ellipse(int left, int top, int right, int bottom) {
    outline_only(*this, [&] { fill_ellipse(left, top, right, bottom); });
}
void DrawOnImg::paint_ellipse(int left, int top, int right, int bottom) {
    fill_only(*this, [&] { fill_ellipse(left, top, right, bottom); });
}
void DrawOnImg::erase_ellipse(int left, int top, int right, int bottom) {
    background_fill(*this, [&] { paint_ellipse(left, top, right, bottom); });
}

// Rounded rectangles.
void DrawOnImg::fill_round_rect(int left, int top, int right, int bottom, int corner_width, int corner_height) {
    RoundRect(dc(), left, top, right, bottom, corner_width, corner_height);
}
void DrawOnImg::draw_round_rect(int left, int top, int right, int bottom, int corner_width, int corner_height) {
    outline_only(*this, [&] { fill_round_rect(left, top, right, bottom, corner_width, corner_height); });
}
void DrawOnImg::paint_round_rect(int left, int top, int right, int bottom, int corner_width, int corner_height) {
    fill_only(*this, [&] { fill_round_rect(left, top, right, bottom, corner_width, corner_height); });
}
void DrawOnImg::erase_round_rect(int left, int top, int right, int bottom, int corner_width, int corner_height) {
    background_fill(*this, [&] { paint_round_rect(left, top, right, bottom, corner_width, corner_height); });
}

// Pies (fill_pie is with the arcs).
void DrawOnImg::draw_pie(int left, int top, int right, int bottom, double start, double end) {
    outline_only(*this, [&] { fill_pie(left, top, right, bottom, start, end); });
}
void DrawOnImg::paint_pie(int left, int top, int right, int bottom, double start, double end) {
    fill_only(*this, [&] { fill_pie(left, top, right, bottom, start, end); });
}
void DrawOnImg::erase_pie(int left, int top, int right, int bottom, double start, double end) {
    background_fill(*this, [&] { paint_pie(left, top, right, bottom, start, end); });
}

// Polygons.
void DrawOnImg::fill_polygon(const POINT* points, int count) {
    // Fewer than two points make no polygon on the platform; nothing is drawn on any target.
    if (!points || count < 2) return;
    Polygon(dc(), points, count);
}
void DrawOnImg::draw_polygon(const POINT* points, int count) { outline_only(*this, [&] { fill_polygon(points, count); }); }
void DrawOnImg::paint_polygon(const POINT* points, int count) { fill_only(*this, [&] { fill_polygon(points, count); }); }
void DrawOnImg::erase_polygon(const POINT* points, int count) {
    background_fill(*this, [&] { paint_polygon(points, count); });
}

} // namespace Pellux
