// Lines, polylines, Bézier curves, arcs and flood fill: one platform call each on the target's
// device context, with the pen and brush that the current styles selected there.
#include "draw_on_img.h"

#include <cmath>
#include <cstdint>

#include "graph_state.h"
#include <pellux/image.h>

namespace Pellux {

namespace {

IMAGE& target() { return *graph_state.target; }
HDC dc() { return graph_state.target_dc; }

// Half away from zero: 2.5 gives 3, -2.5 gives -3, -0.4 gives 0.
int round_half_away(double v) { return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5); }

bool finite_angles(double start, double end) { return std::isfinite(start) && std::isfinite(end); }

} // namespace

void DrawOnImg::draw_line(int x1, int y1, int x2, int y2) {
    MoveToEx(dc(), x1, y1, nullptr);
    LineTo(dc(), x2, y2);
}

void DrawOnImg::draw_line_to(int x, int y) {
    draw_line(target().x, target().y, x, y);
    target().x = x;
    target().y = y;
}

void DrawOnImg::draw_line_rel(int dx, int dy) { draw_line_to(target().x + dx, target().y + dy); }

void DrawOnImg::draw_polyline(const POINT* points, int count) {
    // The platform rejects fewer than two points; nothing is drawn on any target.
    if (!points || count < 2) return;
    Polyline(dc(), points, count);
}

void DrawOnImg::draw_bezier(const POINT* points, int count) {
    // A start point and whole curves of three points each, at least one curve.
    if (!points || count < 4 || (count - 1) % 3 != 0) return;
    PolyBezier(dc(), points, static_cast<DWORD>(count));
}

void DrawOnImg::flood_fill(int x, int y, COLORREF color, int fill_type) {
    ExtFloodFill(dc(), x, y, color, static_cast<UINT>(fill_type));
}

void DrawOnImg::arc_endpoints(int left, int top, int right, int bottom, double start, double end, int* start_x,
                              int* start_y, int* end_x, int* end_y) {
    // 64-bit extents: the corners may lie at the ends of the int range.
    const std::int64_t min_x = left < right ? left : right, max_x = left < right ? right : left;
    const std::int64_t min_y = top < bottom ? top : bottom, max_y = top < bottom ? bottom : top;
    const std::int64_t rx = (max_x - min_x) / 2, ry = (max_y - min_y) / 2;
    const double cx = static_cast<double>(min_x + rx), cy = static_cast<double>(min_y + ry);
    // An angle that is not a number or infinite has no point on the ellipse: the centre stands in.
    auto x_at = [&](double a) { return std::isfinite(a) ? round_half_away(cx + static_cast<double>(rx) * std::cos(a)) : static_cast<int>(cx); };
    auto y_at = [&](double a) { return std::isfinite(a) ? round_half_away(cy - static_cast<double>(ry) * std::sin(a)) : static_cast<int>(cy); };
    if (start_x) *start_x = x_at(start);
    if (start_y) *start_y = y_at(start);
    if (end_x) *end_x = x_at(end);
    if (end_y) *end_y = y_at(end);
}

void DrawOnImg::draw_arc(int left, int top, int right, int bottom, double start, double end) {
    if (!finite_angles(start, end)) return;
    int sx = 0, sy = 0, ex = 0, ey = 0;
    arc_endpoints(left, top, right, bottom, start, end, &sx, &sy, &ex, &ey);
    Arc(dc(), left, top, right, bottom, sx, sy, ex, ey);
}

void DrawOnImg::fill_pie(int left, int top, int right, int bottom, double start, double end) {
    if (!finite_angles(start, end)) return;
    int sx = 0, sy = 0, ex = 0, ey = 0;
    arc_endpoints(left, top, right, bottom, start, end, &sx, &sy, &ex, &ey);
    Pie(dc(), left, top, right, bottom, sx, sy, ex, ey);
}

} // namespace Pellux
