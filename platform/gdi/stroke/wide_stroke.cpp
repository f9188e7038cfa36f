/*
 * Turns a path of logical points into the device spans a wide pen covers. wide_stroke_spans maps
 * the points through the world transform to rounded device points. A solid pen strokes the whole
 * path as one run; a dashed pen has its path cut into pieces by dash_pieces, and each piece is
 * stroked. stroke_run lays one outline polygon per piece of line, a join on each corner and caps
 * on open ends. Each shape becomes spans on its own and is appended, so the spans overlap;
 * wide_stroke_area merges them into a region.
 */
#include "wide_stroke.h"

#include "dash_pattern.h"
#include "gdi/shapes/polygon_fill.h"
#include "pen_ellipse.h"
#include "pen_shape.h"
#include "segment_outline.h"
#include "stroke_join.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace layer::gdi {

namespace {

// Every miter join uses this limit, in half widths, whatever the pen.
constexpr double kDefaultMiterLimit = 10.0;

void add(std::vector<Span>& into, const std::vector<Span>& more) { into.insert(into.end(), more.begin(), more.end()); }

void add_polygon(std::vector<Span>& into, const std::vector<PointF>& polygon) {
    // An empty polygon, such as the wedge of a point where the path runs straight on, adds
    // nothing. Otherwise the polygon fills by the winding rule, so an outline that crosses itself
    // still fills whole.
    if (!polygon.empty()) add(into, polygon_spans({polygon}, WINDING));
}

// The round end or join on a device point: an ellipse `width` pixels across.
void add_round_blot(std::vector<Span>& into, DevicePoint p, double width) {
    // The width is floored and the box starts half of that, by integer halving, up and left of p.
    // A width of 5.7 gives a 5-pixel box starting 2 pixels up and left of the point.
    const long long size = static_cast<long long>(std::floor(width));
    const long long half = size / 2;
    add(into, ellipse_spans(static_cast<int>(p.x - half), static_cast<int>(p.y - half), static_cast<int>(size),
                            static_cast<int>(size)));
}

// A dash that starts right on a point between two level steps the same way (a piece of no length,
// then the line on) has, with bevel and miter joins, one more pixel on the platform: the one just
// behind its start in the pen's top row.
void add_level_start_pixel(std::vector<Span>& spans, const std::vector<DevicePoint>& path,
                           const std::vector<DevicePoint>& dirs, double width) {
    // Only a path whose first two points coincide (a first piece of no length) and that goes on to
    // a third point qualifies; dirs[0] is then the stored direction of that empty piece.
    if (path.size() < 3 || !(path[0] == path[1])) return;
    const DevicePoint in = dirs[0];
    const DevicePoint out = dirs[1];
    // Both steps must be level and run the same way. Steps (3,0) then (5,0) pass; (3,0) then
    // (-2,0), a zero x, or any y part return.
    if (in.y != 0 || out.y != 0 || in.x == 0 || (in.x > 0) != (out.x > 0)) return;
    // The pixel lies on the pen's top row, floor(width)/2 above the point, just behind the start.
    // Width 7 at (10,20) running right gives row 17, from x 9 to 10.
    const long long half = static_cast<long long>(std::floor(width)) / 2;
    const long long x = in.x > 0 ? path[0].x - 1 : path[0].x;
    spans.push_back({static_cast<int>(path[0].y - half), static_cast<int>(x), static_cast<int>(x + 1)});
}

// Each point goes through the transform and is rounded to a pixel. A point landing on the same
// pixel as the last kept one is dropped, so neighbours never repeat, though the last point may
// still equal the first.
std::vector<DevicePoint> device_points(const XFORM& xform, const std::vector<PointF>& points) {
    std::vector<DevicePoint> out;
    out.reserve(points.size());
    for (const PointF& p : points) {
        const PointF d = apply(xform, p.x, p.y);
        const DevicePoint q{round_coordinate(d.x), round_coordinate(d.y)};
        if (out.empty() || !(out.back() == q)) out.push_back(q);
    }
    return out;
}

// One open or closed run of the pen: its pieces, the corners between them and its two ends.
void stroke_run(std::vector<Span>& spans, const PenShape& shape, const PathRun& run, bool closed) {
    std::vector<DevicePoint> path = run.points;
    std::vector<DevicePoint> dirs = run.directions;
    // A closed run gets its closing piece back to the first point, with its direction taken
    // last-to-first, so the loop below outlines it like any other piece.
    if (closed) {
        dirs.push_back({path.front().x - path.back().x, path.front().y - path.back().y});
        path.push_back(path.front());
    }
    const std::size_t n = path.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        SquareEnds square;
        // Square caps extend only the start of the first piece and the end of the last piece of an
        // open run; with n points the last piece has index n - 2.
        square.start = !closed && i == 0 && shape.end == PenEnd::square;
        square.end = !closed && i + 2 == n && shape.end == PenEnd::square;
        add_polygon(spans, segment_outline(path[i], path[i + 1], dirs[i], shape.width, square));
    }
    // Round joins put a blot on the corner whatever the turn. Bevel and miter joins go through
    // corner_wedge, which gives nothing where the path goes straight on.
    const auto corner = [&](DevicePoint at, DevicePoint in, DevicePoint out) {
        if (shape.join == PenJoin::round)
            add_round_blot(spans, at, shape.width);
        else
            add_polygon(spans, corner_wedge(at, in, out, shape.width, shape.join == PenJoin::miter, kDefaultMiterLimit));
    };
    // Corners sit at points 1 to n - 2, each between the piece before it and the piece after it.
    for (std::size_t i = 1; i + 1 < n; ++i) corner(path[i], dirs[i - 1], dirs[i]);
    if (!closed && shape.join != PenJoin::round) add_level_start_pixel(spans, path, dirs, shape.width);
    // A closed run also turns at its first point, from the closing piece into the first. Here n
    // counts the appended copy of the first point.
    if (closed && n > 2) corner(path.front(), dirs.back(), dirs.front());
    // Round caps are whole blots on both end points, laid over the piece outlines.
    if (!closed && shape.end == PenEnd::round) {
        add_round_blot(spans, path.front(), shape.width);
        add_round_blot(spans, path.back(), shape.width);
    }
}

// A dash of no length: only its ends show.
void stroke_dot(std::vector<Span>& spans, const PenShape& shape, DevicePoint at, DevicePoint direction) {
    // A flat end draws nothing. A square end draws a piece of no length with both ends squared, so
    // only `direction` sets how the square lies.
    if (shape.end == PenEnd::round) add_round_blot(spans, at, shape.width);
    if (shape.end == PenEnd::square) add_polygon(spans, segment_outline(at, at, direction, shape.width, {true, true}));
}

// Directions are the raw steps between neighbours, one fewer than the points; the run's other
// fields keep their defaults.
PathRun whole_path(const std::vector<DevicePoint>& points) {
    PathRun run{points, {}};
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        run.directions.push_back({points[i + 1].x - points[i].x, points[i + 1].y - points[i].y});
    return run;
}

} // namespace

// Null pens never draw wide, nor do extended pens that are not geometric. Any other pen is wide
// only if its device width exceeds one pixel, so a width of exactly 1.0 stays thin.
bool draws_wide(const Pen& pen, const XFORM& xform) {
    if ((pen.style & PS_STYLE_MASK) == PS_NULL) return false;
    if (pen.extended && (pen.style & PS_TYPE_MASK) != PS_GEOMETRIC) return false;
    return pen_shape(pen, xform).width > 1.0;
}

RegionSet wide_stroke_area(const Pen& pen, const XFORM& xform, const std::vector<PointF>& points, bool closed) {
    return region_from_spans(wide_stroke_spans(pen, xform, points, closed));
}

std::vector<Span> wide_stroke_spans(const Pen& pen, const XFORM& xform, const std::vector<PointF>& points, bool closed) {
    const PenShape shape = pen_shape(pen, xform);
    std::vector<DevicePoint> path = device_points(xform, points);
    if (path.empty()) return {};
    std::vector<Span> spans;
    const std::vector<double> lengths = dash_lengths(shape);
    if (lengths.empty()) {
        // A solid closed path that repeats its first point at the end drops the repeat, because
        // stroke_run closes the path itself.
        if (closed && path.size() > 2 && path.front() == path.back()) path.pop_back();
        // A single point shows only a round cap. Two points stroke as an open line even when
        // closed.
        if (path.size() == 1) {
            if (shape.end == PenEnd::round) add_round_blot(spans, path.front(), shape.width);
        } else {
            stroke_run(spans, shape, whole_path(path), closed && path.size() > 2);
        }
        return spans;
    }
    // Dashed paths instead get the closing point appended, so the pattern runs on along the
    // closing piece.
    if (closed && path.size() > 1 && !(path.front() == path.back())) path.push_back(path.front());
    std::vector<PathRun> pieces = dash_pieces(path, lengths);
    // Around a closed figure, a dash that reaches the end runs on into the first one.
    if (closed && pieces.size() > 1) {
        PathRun& last = pieces.back();
        const PathRun& first = pieces.front();
        // The merge happens only when the last dash ends on the path's end and the first starts on
        // its start. The first dash's leading point is skipped, as it repeats the last dash's end.
        if (last.points.size() > 1 && first.points.size() > 1 && last.points.back() == path.back() &&
            first.points.front() == path.front()) {
            last.points.insert(last.points.end(), first.points.begin() + 1, first.points.end());
            last.directions.insert(last.directions.end(), first.directions.begin(), first.directions.end());
            pieces.erase(pieces.begin());
        }
    }
    // When every dash has no length, only the first one on each line shows.
    bool all_dots = true;
    // Dash lengths sit at even indices and gaps at odd ones. Lengths {0, 4} give all_dots true;
    // {0, 4, 2, 4} give false.
    for (std::size_t i = 0; i < lengths.size(); i += 2) all_dots = all_dots && lengths[i] <= 0;
    if (all_dots) {
        std::vector<PathRun> firsts;
        for (const PathRun& piece : pieces)
            if (firsts.empty() || firsts.back().first_line != piece.first_line) firsts.push_back(piece);
        pieces = std::move(firsts);
    }
    for (const PathRun& piece : pieces) {
        // A piece of one point is a dash of no length.
        if (piece.points.size() == 1)
            stroke_dot(spans, shape, piece.points.front(), piece.directions.front());
        else
            stroke_run(spans, shape, piece, false);
    }
    return spans;
}

} // namespace layer::gdi
