// Closed shapes: polygons, rectangles, ellipses, rounded rectangles, arcs and pies.
//
// Polygons and rectangles go through the world transform point by point. The curved shapes take
// only the device box their two corners span: the platform draws them upright in it, whatever
// the transform turns or slants (a rounded rectangle whose corners vanish under a turning or
// slanting transform excepted).
#include "curve_points.h"
#include "ellipse_arc.h"
#include "gdi/handle_table.h"
#include "gdi/lines/pen_path.h"
#include "gdi/stroke/wide_stroke.h"
#include "pixel_ellipse.h"
#include "polygon_fill.h"
#include "shape_paint.h"
#include "upright_rect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

using namespace layer::gdi;

namespace {

// A shape whose interior is the polygon of its outline points.
void draw_polygon(DeviceContext& dc, const std::vector<PointF>& logical) {
    ShapeCanvas canvas(dc);
    if (!canvas.valid()) return;
    const std::vector<PointF> rounded = device_points(dc, logical);
    // Upright rectangles, the common case, skip the general filler.
    if (std::optional<std::vector<Span>> block = upright_rect_spans(rounded, canvas_limit(canvas))) {
        paint_shape(canvas, *block, logical, true);
        return;
    }
    const std::vector<PointF> device = distinct_device_points(rounded);
    paint_shape(canvas, polygon_spans({device}, dc.poly_fill_mode, canvas_limit(canvas)), logical, true);
}

RECT device_box(const DeviceContext& dc, int left, int top, int right, int bottom) {
    const POINT p = to_device(dc.xform, left, top);
    const POINT q = to_device(dc.xform, right, bottom);
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}

// A curve in a box without width or height draws nothing at all, pen or brush.
bool empty_box(const RECT& box) { return box.left == box.right || box.top == box.bottom; }

std::vector<PointF> as_points(const std::vector<POINT>& pixels) {
    std::vector<PointF> points;
    points.reserve(pixels.size());
    for (const POINT& p : pixels) points.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    return points;
}

// Device points back in logical coordinates, for the pen, which takes logical paths.
std::vector<PointF> to_logical(const DeviceContext& dc, const std::vector<PointF>& device) {
    if (is_identity(dc.xform)) return device;
    XFORM inverse;
    if (!invert(dc.xform, inverse)) return {};
    std::vector<PointF> logical;
    logical.reserve(device.size());
    for (const PointF& p : device) logical.push_back(apply(inverse, p.x, p.y));
    return logical;
}

// A wide PS_INSIDEFRAME pen keeps a curved shape's stroke inside its box: the box shrinks by half
// the pen's width.
RECT inside_frame(const DeviceContext& dc, RECT box) {
    const Pen* pen = drawing_pen(dc);
    if (!pen || (pen->style & PS_STYLE_MASK) != PS_INSIDEFRAME || !draws_wide(*pen, dc.xform)) return box;
    // The larger half comes off the left and top.
    const long long lead = pen->width / 2, trail = (pen->width - 1) / 2;
    const long long width = static_cast<long long>(box.right) - box.left, height = static_cast<long long>(box.bottom) - box.top;
    const auto inset = [](long long from, long long to, long long size, long long a, long long b) {
        if (a + b >= size) return std::pair<LONG, LONG>(static_cast<LONG>(from + size / 2), static_cast<LONG>(from + size / 2));
        return std::pair<LONG, LONG>(static_cast<LONG>(from + a), static_cast<LONG>(to - b));
    };
    const auto [left, right] = inset(box.left, box.right, width, lead, trail);
    const auto [top, bottom] = inset(box.top, box.bottom, height, lead, trail);
    return {left, top, right, bottom};
}

// A pen that draws unbroken one-pixel lines.
bool solid_thin(const Pen& pen, const XFORM& xform) {
    const DWORD style = pen.style & PS_STYLE_MASK;
    return (style == PS_SOLID || style == PS_INSIDEFRAME) && !draws_wide(pen, xform);
}

// An upright curved shape, its interior traced in device pixels, its wide outline along the
// points `device_outline` gives. The interior is traced a pixel past the surface, so that its
// edge pixels are its own.
template <class Outline, class Interior>
void draw_traced(DeviceContext& dc, const RECT& box, bool square, Outline device_outline, Interior interior_in) {
    ShapeCanvas canvas(dc);
    if (!canvas.valid()) return;
    RECT limit = canvas_limit(canvas);
    limit = {limit.left - 1, limit.top - 1, limit.right + 1, limit.bottom + 1};
    const std::vector<Span> interior = interior_in(limit);
    paint_curved_shape(canvas, interior, thin_curved_outline(box, interior, square, limit),
                       [&] { return to_logical(dc, device_outline()); });
}

template <class Draw>
BOOL with_dc(HDC handle, Draw draw) {
    GdiGuard guard(gdi_mutex());
    DeviceContext* dc = find<DeviceContext>(handle);
    if (!dc) return FALSE;
    draw(*dc);
    return TRUE;
}

// The platform gives up on an outline round a curve this many pixels across and down together,
// and draws nothing of the shape.
constexpr long long kLargestOutlined = 1LL << 27;

bool outline_too_large(const DeviceContext& dc, long long width, long long height) {
    return drawing_pen(dc) != nullptr && width + height > kLargestOutlined;
}

long long box_extent(const RECT& box) {
    return static_cast<long long>(box.right) - box.left + (static_cast<long long>(box.bottom) - box.top);
}

// The device size of a rounded rectangle's corner ellipse: the logical size taken as a point
// through the transform, less the transformed origin, each rounded first. A turning or slanting
// transform mixes width and height, and the rounding follows the translation.
std::pair<long long, long long> device_corner(const XFORM& x, double width, double height) {
    const PointF corner = apply(x, width, height);
    const PointF origin = apply(x, 0, 0);
    return {std::llabs(static_cast<long long>(round_coordinate(corner.x)) - round_coordinate(origin.x)),
            std::llabs(static_cast<long long>(round_coordinate(corner.y)) - round_coordinate(origin.y))};
}

// Whether the transform turns or slants: the upright shapes then lose their corners differently.
bool turns_or_slants(const XFORM& x) { return x.eM12 != 0 || x.eM21 != 0; }

// The four corners of a rectangle, as the polygon Rectangle draws.
void draw_rectangle(DeviceContext& dc, int left, int top, int right, int bottom) {
    const double l = std::min(left, right), r = std::max(left, right);
    const double t = std::min(top, bottom), b = std::max(top, bottom);
    draw_polygon(dc, {{l, t}, {r, t}, {r, b}, {l, b}});
}

// A rectangle with quarter ellipses of the corner size in its corners, upright in the device box
// its two corners span; a corner larger than the box is limited to it. Corners two pixels or less
// across make a rectangle: under a turning or slanting transform the platform then draws the
// logical rectangle through the transform. False when the platform refuses the outline.
bool draw_round_rect(DeviceContext& dc, int left, int top, int right, int bottom, double width, double height) {
    RECT box = device_box(dc, left, top, right, bottom);
    if (empty_box(box)) return true;
    const std::pair<long long, long long> corner = device_corner(dc.xform, width, height);
    const auto corners = [&] {
        return std::pair(std::min<long long>(corner.first, static_cast<long long>(box.right) - box.left),
                         std::min<long long>(corner.second, static_cast<long long>(box.bottom) - box.top));
    };
    if (square_curve(corners().first, corners().second) && turns_or_slants(dc.xform)) {
        draw_rectangle(dc, left, top, right, bottom);
        return true;
    }
    // Square corners make a rectangle, which an inside-frame pen leaves as it is.
    if (!square_curve(corners().first, corners().second)) box = inside_frame(dc, box);
    // Plain names rather than a structured binding: the lambda below captures them.
    const auto size = corners();
    const auto w = size.first, h = size.second;
    if (outline_too_large(dc, w, h)) return false;
    const auto outline = [&] {
        if (!square_curve(w, h)) return as_points(round_rect_ring(box, w, h));
        const double l = box.left, t = box.top, r = box.right, b = box.bottom;
        return std::vector<PointF>{{l, t}, {r, t}, {r, b}, {l, b}};
    };
    draw_traced(dc, box, square_curve(w, h), outline, [&](const RECT& limit) { return round_rect_interior(box, w, h, limit); });
    return true;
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
    return with_dc(handle, [&](DeviceContext& dc) { draw_rectangle(dc, left, top, right, bottom); });
}

// A rounded rectangle whose corners are the whole rectangle: under any transform the platform
// draws exactly that, corner size and all.
BOOL WINAPI Ellipse(HDC handle, int left, int top, int right, int bottom) {
    bool drawn = true;
    const BOOL found = with_dc(handle, [&](DeviceContext& dc) {
        drawn = draw_round_rect(dc, left, top, right, bottom, static_cast<double>(right) - left, static_cast<double>(bottom) - top);
    });
    return found && drawn;
}

BOOL WINAPI RoundRect(HDC handle, int left, int top, int right, int bottom, int width, int height) {
    bool drawn = true;
    const BOOL found = with_dc(handle, [&](DeviceContext& dc) { drawn = draw_round_rect(dc, left, top, right, bottom, width, height); });
    return found && drawn;
}

BOOL WINAPI Arc(HDC handle, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
    bool refused = false;
    const BOOL found = with_dc(handle, [&](DeviceContext& dc) {
        const RECT box = inside_frame(dc, device_box(dc, left, top, right, bottom));
        if ((refused = outline_too_large(dc, box_extent(box), 0))) return;
        const ArcPixels arc = arc_pixels(box, to_device(dc.xform, xs, ys),
                                         to_device(dc.xform, xe, ye), dc.arc_direction == AD_COUNTERCLOCKWISE);
        ShapeCanvas canvas(dc);
        const Pen* pen = drawing_pen(dc);
        if (!canvas.valid() || !pen) return;
        if (solid_thin(*pen, dc.xform)) {
            // The outline pixels themselves; a cosmetic pen leaves the last, as a line leaves its
            // end, a geometric one only when a straight step reaches it.
            const bool geometric = pen->extended && (pen->style & PS_TYPE_MASK) == PS_GEOMETRIC;
            const bool leave_last = !arc.points.empty() && (!geometric || arc.straight_end);
            const std::size_t drawn = arc.points.size() - (leave_last ? 1 : 0);
            std::vector<pixman_box32_t> boxes;
            for (std::size_t i = 0; i < drawn; ++i)
                boxes.push_back({arc.points[i].x, arc.points[i].y, arc.points[i].x + 1, arc.points[i].y + 1});
            RegionSet pixels;
            pixels.set_boxes(boxes);
            Brush ink;
            pen_as_brush(*pen, ink);
            canvas.fill(pixels, ink);
            return;
        }
        draw_pen_path(canvas, to_logical(dc, as_points(arc.points)), false);
    });
    return found && !refused;
}

// The corners of a closed path of whole points: points in the middle of a straight stretch,
// which run on the way they came, are left out. The filler finds the same pixels for fewer edges.
std::vector<PointF> corners(const std::vector<PointF>& points) {
    const std::size_t n = points.size();
    if (n < 3) return points;
    std::vector<PointF> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const PointF& a = points[i == 0 ? n - 1 : i - 1];
        const PointF& b = points[i];
        const PointF& c = points[i + 1 == n ? 0 : i + 1];
        const long long ux = static_cast<long long>(b.x - a.x), uy = static_cast<long long>(b.y - a.y);
        const long long vx = static_cast<long long>(c.x - b.x), vy = static_cast<long long>(c.y - b.y);
        if (ux * vy != uy * vx || ux * vx + uy * vy <= 0) out.push_back(b);
    }
    return out;
}

// The arc's outline pixels and the centre, as a polygon.
BOOL WINAPI Pie(HDC handle, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
    bool refused = false;
    const BOOL found = with_dc(handle, [&](DeviceContext& dc) {
        const RECT box = inside_frame(dc, device_box(dc, left, top, right, bottom));
        if ((refused = outline_too_large(dc, box_extent(box), 0))) return;
        const ArcPixels arc = arc_pixels(box, to_device(dc.xform, xs, ys),
                                         to_device(dc.xform, xe, ye), dc.arc_direction == AD_COUNTERCLOCKWISE);
        // The outline pixels, then the centre: the pen's dashes start at the arc's start.
        std::vector<PointF> device;
        device.reserve(arc.points.size() + 1);
        for (const POINT& p : arc.points) device.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
        device.push_back({static_cast<double>(arc.centre.x), static_cast<double>(arc.centre.y)});
        ShapeCanvas canvas(dc);
        if (!canvas.valid()) return;
        // The outline pixels lie within the ring of a box small enough to trace.
        const bool traced = !arc.points.empty() && box_extent(box) <= (1LL << 22);
        std::vector<std::vector<PointF>> polygon;
        polygon.push_back(traced ? corners(device) : device);
        const std::vector<Span> interior = polygon_spans(polygon, ALTERNATE, canvas_limit(canvas));
        // Without a transform the pen takes the device points as they are.
        if (is_identity(dc.xform)) paint_shape(canvas, interior, device, true);
        else paint_shape(canvas, interior, to_logical(dc, device), true);
    });
    return found && !refused;
}
