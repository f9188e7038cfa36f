#include "wide_stroke.h"

#include "gdi/shapes/polygon_fill.h"
#include "pen_ellipse.h"
#include "pen_shape.h"
#include "segment_outline.h"
#include "stroke_join.h"

#include <cmath>

namespace layer::gdi {

namespace {

constexpr double kDefaultMiterLimit = 10.0;

// The round end or join on a device point: an ellipse `width` pixels across.
std::vector<Span> round_blot(DevicePoint p, double width) {
    const long long size = static_cast<long long>(std::floor(width));
    const long long half = size / 2;
    return ellipse_spans(static_cast<int>(p.x - half), static_cast<int>(p.y - half), static_cast<int>(size), static_cast<int>(size));
}

void add(std::vector<Span>& into, const std::vector<Span>& more) { into.insert(into.end(), more.begin(), more.end()); }

std::vector<DevicePoint> device_points(const XFORM& xform, const std::vector<PointF>& points) {
    std::vector<DevicePoint> out;
    out.reserve(points.size());
    for (const PointF& p : points) {
        const PointF d = apply(xform, p.x, p.y);
        out.push_back({round_coordinate(d.x), round_coordinate(d.y)});
    }
    return out;
}

} // namespace

bool draws_wide(const Pen& pen, const XFORM& xform) {
    if ((pen.style & PS_STYLE_MASK) == PS_NULL) return false;
    if (pen.extended && (pen.style & PS_TYPE_MASK) != PS_GEOMETRIC) return false;
    return pen_shape(pen, xform).width > 1.0;
}

RegionSet wide_stroke_area(const Pen& pen, const XFORM& xform, const std::vector<PointF>& points, bool closed) {
    const PenShape shape = pen_shape(pen, xform);
    std::vector<DevicePoint> path = device_points(xform, points);
    std::vector<Span> spans;
    if (path.empty()) return {};
    if (closed && path.size() > 1 && !(path.front() == path.back())) path.push_back(path.front());
    const std::size_t n = path.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        SquareEnds square;
        square.start = !closed && i == 0 && shape.end == PenEnd::square;
        square.end = !closed && i + 2 == n && shape.end == PenEnd::square;
        const std::vector<PointF> quad = segment_outline(path[i], path[i + 1], shape.width, square);
        if (!quad.empty()) add(spans, polygon_spans({quad}, WINDING));
    }
    if (!closed && shape.end == PenEnd::round) {
        add(spans, round_blot(path.front(), shape.width));
        add(spans, round_blot(path.back(), shape.width));
    }
    const auto join = [&](DevicePoint before, DevicePoint at, DevicePoint after) {
        if (shape.join == PenJoin::round) {
            add(spans, round_blot(at, shape.width));
            return;
        }
        const std::vector<PointF> wedge =
            corner_wedge(before, at, after, shape.width, shape.join == PenJoin::miter, kDefaultMiterLimit);
        if (!wedge.empty()) add(spans, polygon_spans({wedge}, WINDING));
    };
    for (std::size_t i = 1; i + 1 < n; ++i) join(path[i - 1], path[i], path[i + 1]);
    if (closed && n > 2) join(path[n - 2], path.front(), path[1]);
    return region_from_spans(spans);
}

} // namespace layer::gdi
