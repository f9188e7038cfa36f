// Closed shapes: polygons, rectangles, ellipses, rounded rectangles, arcs and pies.
#include "curve_points.h"
#include "gdi/handle_table.h"
#include "gdi/lines/pen_path.h"
#include "pixel_ellipse.h"
#include "polygon_fill.h"
#include "shape_paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace layer::gdi;

namespace {

constexpr double kPi = std::numbers::pi;

std::vector<Span> interior_of(const ShapeCanvas& canvas, const std::vector<PointF>& logical, int fill_mode) {
    return polygon_spans({distinct_device_points(device_points(canvas.dc(), logical))}, fill_mode, canvas_limit(canvas));
}

// A shape whose interior is the polygon of its outline points.
void draw_polygon(DeviceContext& dc, const std::vector<PointF>& logical) {
    ShapeCanvas canvas(dc);
    if (!canvas.valid()) return;
    paint_shape(canvas, interior_of(canvas, logical, dc.poly_fill_mode), logical, true);
}

// A curved shape through a turning or slanting transform: the polygon of its points.
void draw_curved(DeviceContext& dc, const std::vector<PointF>& logical) {
    ShapeCanvas canvas(dc);
    if (!canvas.valid()) return;
    const std::vector<Span> interior = interior_of(canvas, logical, ALTERNATE);
    paint_curved_shape(canvas, interior, edge_pixels(region_from_spans(interior)), logical);
}

bool upright(const XFORM& x) { return x.eM12 == 0.0f && x.eM21 == 0.0f; }

RECT device_box(const DeviceContext& dc, const EllipseBox& b) {
    const POINT p = to_device(dc.xform, static_cast<int>(b.left), static_cast<int>(b.top));
    const POINT q = to_device(dc.xform, static_cast<int>(b.right), static_cast<int>(b.bottom));
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}

// An upright curved shape, traced in device pixels.
void draw_traced(DeviceContext& dc, const RECT& box, const std::vector<Span>& interior, bool square,
                 const std::vector<PointF>& logical) {
    ShapeCanvas canvas(dc);
    if (!canvas.valid()) return;
    paint_curved_shape(canvas, interior, thin_curved_outline(box, interior, square), logical);
}

EllipseBox box_of(int left, int top, int right, int bottom) {
    return {static_cast<double>(std::min(left, right)), static_cast<double>(std::min(top, bottom)),
            static_cast<double>(std::max(left, right)), static_cast<double>(std::max(top, bottom))};
}

// The angles an arc runs between, from the radial points, in the DC's arc direction; equal
// angles make the whole ellipse.
void arc_angles(const DeviceContext& dc, const EllipseBox& box, int xs, int ys, int xe, int ye, double& from, double& to) {
    from = ellipse_angle(box, xs, ys);
    to = ellipse_angle(box, xe, ye);
    if (dc.arc_direction == AD_COUNTERCLOCKWISE) {
        while (to <= from) to += 2 * kPi;
    } else {
        while (to >= from) to -= 2 * kPi;
    }
}

// Arcs and pies run through the pixel centres of the box's outer rows and columns, a device
// pixel inside its right and bottom edges.
EllipseBox arc_box(const DeviceContext& dc, int left, int top, int right, int bottom) {
    EllipseBox b = box_of(left, top, right, bottom);
    const double sx = std::hypot(dc.xform.eM11, dc.xform.eM12), sy = std::hypot(dc.xform.eM21, dc.xform.eM22);
    if (sx > 0 && b.right - b.left >= 1 / sx) b.right -= 1 / sx;
    if (sy > 0 && b.bottom - b.top >= 1 / sy) b.bottom -= 1 / sy;
    return b;
}

template <class Draw>
BOOL with_dc(HDC handle, Draw draw) {
    GdiGuard guard(gdi_mutex());
    DeviceContext* dc = find<DeviceContext>(handle);
    if (!dc) return FALSE;
    draw(*dc);
    return TRUE;
}

} // namespace

BOOL WINAPI Polygon(HDC handle, const POINT* points, int count) {
    if (!points || count < 2) return FALSE;
    return with_dc(handle, [&](DeviceContext& dc) {
        std::vector<PointF> logical;
        logical.reserve(count);
        for (int i = 0; i < count; ++i) logical.push_back({static_cast<double>(points[i].x), static_cast<double>(points[i].y)});
        draw_polygon(dc, logical);
    });
}

// The four corners as a polygon: its interior holds the left and top edges, and the pen runs
// along all four, so that the outline takes in the right and bottom ones.
BOOL WINAPI Rectangle(HDC handle, int left, int top, int right, int bottom) {
    return with_dc(handle, [&](DeviceContext& dc) {
        const EllipseBox b = box_of(left, top, right, bottom);
        draw_polygon(dc, {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}});
    });
}

BOOL WINAPI Ellipse(HDC handle, int left, int top, int right, int bottom) {
    return with_dc(handle, [&](DeviceContext& dc) {
        const EllipseBox b = box_of(left, top, right, bottom);
        std::vector<PointF> points;
        append_arc(points, b, 0, 2 * kPi, dc.xform);
        points.pop_back();
        if (upright(dc.xform)) {
            const RECT box = device_box(dc, b);
            draw_traced(dc, box, ellipse_interior(box), square_curve(box.right - box.left, box.bottom - box.top), points);
        } else {
            draw_curved(dc, points);
        }
    });
}

// Quarter ellipses of the corner size in the corners; a corner larger than the rectangle is
// limited to it, and a corner of no size leaves the rectangle.
BOOL WINAPI RoundRect(HDC handle, int left, int top, int right, int bottom, int width, int height) {
    return with_dc(handle, [&](DeviceContext& dc) {
        const EllipseBox b = box_of(left, top, right, bottom);
        const double w = std::min(std::fabs(static_cast<double>(width)), b.right - b.left);
        const double h = std::min(std::fabs(static_cast<double>(height)), b.bottom - b.top);
        std::vector<PointF> points;
        append_arc(points, {b.right - w, b.top, b.right, b.top + h}, 0, kPi / 2, dc.xform);
        append_arc(points, {b.left, b.top, b.left + w, b.top + h}, kPi / 2, kPi, dc.xform);
        append_arc(points, {b.left, b.bottom - h, b.left + w, b.bottom}, kPi, 1.5 * kPi, dc.xform);
        append_arc(points, {b.right - w, b.bottom - h, b.right, b.bottom}, 1.5 * kPi, 2 * kPi, dc.xform);
        if (upright(dc.xform)) {
            const RECT box = device_box(dc, b);
            const int cw = std::min(round_coordinate(w * std::fabs(dc.xform.eM11)), static_cast<int>(box.right - box.left));
            const int ch = std::min(round_coordinate(h * std::fabs(dc.xform.eM22)), static_cast<int>(box.bottom - box.top));
            draw_traced(dc, box, round_rect_interior(box, cw, ch), square_curve(cw, ch), points);
        } else {
            draw_curved(dc, points);
        }
    });
}

BOOL WINAPI Arc(HDC handle, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
    return with_dc(handle, [&](DeviceContext& dc) {
        const EllipseBox b = arc_box(dc, left, top, right, bottom);
        double from = 0, to = 0;
        arc_angles(dc, b, xs, ys, xe, ye, from, to);
        std::vector<PointF> points;
        append_arc(points, b, from, to, dc.xform);
        ShapeCanvas canvas(dc);
        if (canvas.valid() && drawing_pen(dc)) draw_pen_path(canvas, points, false);
    });
}

// The arc and the two radii back to the centre.
BOOL WINAPI Pie(HDC handle, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
    return with_dc(handle, [&](DeviceContext& dc) {
        const EllipseBox b = arc_box(dc, left, top, right, bottom);
        double from = 0, to = 0;
        arc_angles(dc, b, xs, ys, xe, ye, from, to);
        std::vector<PointF> points{{(b.left + b.right) / 2, (b.top + b.bottom) / 2}};
        append_arc(points, b, from, to, dc.xform);
        draw_polygon(dc, points);
    });
}
