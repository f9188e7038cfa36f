/*
 * Draws one-pixel-wide paths by walking each segment between consecutive device points, clipped to
 * the drawable box. Pens that are not geometric paint segment by segment without its end pixel,
 * through DirectPixels when the pen is solid and the surface allows it, or else through mix_pixel.
 * Geometric pens collect their pixels as spans and fill them with a brush made from the pen.
 * Either way a running start index carries the dash pattern from one segment into the next.
 */
#include "thin_path.h"

#include "dash_pattern.h"
#include "segment_walk.h"
#include "gdi/transform.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace layer::gdi {

namespace {

bool geometric(const Pen& pen) { return pen.extended && (pen.style & PS_TYPE_MASK) == PS_GEOMETRIC; }

// The pixels the canvas may draw in: its surface, narrowed to the clip region's extent.
PixelBox drawable_box(const ShapeCanvas& canvas) {
    PixelBox box{0, 0, canvas.view().width, canvas.view().height};
    // Only the clip's extent narrows the box. An empty clip's box is all zero, which leaves the
    // box empty, so no segment is ever planned.
    if (canvas.dc().clip) {
        const RECT r = canvas.dc().clip->box();
        box = {std::max<int>(box.x0, r.left), std::max<int>(box.y0, r.top), std::min<int>(box.x1, r.right),
               std::min<int>(box.y1, r.bottom)};
    }
    return box;
}

// Calls visit(a, b) for each segment of the path in order, the closing one last.
template <class Visit>
void for_each_segment(const std::vector<POINT>& points, bool closed, Visit&& visit) {
    for (std::size_t i = 1; i < points.size(); ++i) visit(points[i - 1], points[i]);
    // A path of one point has no segment; a closed path of two points walks the same segment back.
    if (closed && points.size() > 1) visit(points.back(), points.front());
}

void draw_separate_segments(ShapeCanvas& canvas, const Pen& pen, const std::vector<POINT>& points, bool closed) {
    const DashPattern dashes(pen);
    const std::uint32_t pen_value = canvas.device_value(pen.color);
    const bool gaps = dashes.paints_gaps() && canvas.dc().bk_mode == OPAQUE;
    const std::uint32_t gap_value = canvas.device_value(canvas.dc().bk_color);
    const PixelBox box = drawable_box(canvas);
    std::optional<ShapeCanvas::DirectPixels> direct;
    // direct stays empty when direct_pixels declines, and every branch below then falls back to
    // walk_segment with mix_pixel.
    if (dashes.solid()) canvas.direct_pixels(pen_value, direct);
    std::int64_t start = 0;
    for_each_segment(points, closed, [&](POINT a, POINT b) {
        if (dashes.solid()) {
            // The walk stays inside the box, which is inside a rectangular clip.
            if (direct && std::max(std::llabs(std::int64_t(b.x) - a.x), std::llabs(std::int64_t(b.y) - a.y)) == 1) {
                // One step (the pixels of curves): its first pixel alone.
                if (a.x >= box.x0 && a.x < box.x1 && a.y >= box.y0 && a.y < box.y1) (*direct)(a.x, a.y);
                // With include_last false a one-step segment has exactly one pixel, a; b is left
                // to the segment that starts there.
                return;
            }
            if (direct && (a.x == b.x || a.y == b.y)) {
                StraightRun run;
                // A zero-length segment also reaches here, and its run is empty, so it paints
                // nothing.
                if (!straight_run(a, b, false, box, run)) return;
                if (run.level) direct->row(run.at, run.from, run.to);
                else direct->column(run.at, run.from, run.to);
                return;
            }
            // Plain stores need not wait for the pixels they replace.
            if (direct && direct->stores()) {
                SegmentWalk walk;
                if (plan_walk(a, b, false, box, walk)) direct->store_walk(walk);
            } else if (direct) {
                walk_segment(a, b, false, box, [&](int x, int y, std::int64_t) { (*direct)(x, y); });
            } else {
                walk_segment(a, b, false, box, [&](int x, int y, std::int64_t) { canvas.mix_pixel(x, y, pen_value); });
            }
            return;
        }
        walk_segment(a, b, false, box, [&](int x, int y, std::int64_t i) {
            if (dashes.on(start + i)) canvas.mix_pixel(x, y, pen_value);
            else if (gaps) canvas.mix_pixel(x, y, gap_value);
        });
        // Every segment advances the dash index by its step count, even when wholly clipped, so
        // the pattern phase depends only on the geometry.
        start += segment_steps(a, b);
    });
}

void draw_united_segments(ShapeCanvas& canvas, const Pen& pen, const std::vector<POINT>& points, bool closed) {
    const std::vector<Span> pixels = united_path_pixels(canvas, pen, points, closed);
    if (pixels.empty()) return;
    Brush brush;
    pen_as_brush(pen, brush);
    canvas.fill(pixels, brush);
}

} // namespace

std::vector<Span> united_path_pixels(const ShapeCanvas& canvas, const Pen& pen, const std::vector<POINT>& points, bool closed) {
    const DashPattern dashes(pen);
    const PixelBox box = drawable_box(canvas);
    std::vector<Span> pixels;
    std::int64_t start = 0;
    for_each_segment(points, closed, [&](POINT a, POINT b) {
        const bool slanted = a.x != b.x && a.y != b.y;
        // Solid slanted segments include their end pixel, so a pixel shared by two segments can
        // appear twice in the list.
        walk_segment(a, b, dashes.solid() && slanted, box, [&](int x, int y, std::int64_t i) {
            if (dashes.on(start + i)) pixels.push_back({y, x, x + 1});
        });
        start += segment_steps(a, b);
    });
    return pixels;
}

bool pen_draws_thin(const Pen& pen, const XFORM& xform) {
    if (pen.extended && !geometric(pen)) return true;
    if (pen.width <= 1 && is_identity(xform)) return true;
    const POINT origin = to_device(xform, 0, 0);
    // The width is clamped to fit an int, and only the transformed x axis is measured: the pen is
    // thin when the image of (width, 0) lies within one device pixel of the image of the origin in
    // both x and y.
    const POINT across = to_device(xform, static_cast<int>(std::min<DWORD>(pen.width, 0x7FFFFFFF)), 0);
    return std::llabs(std::int64_t(across.x) - origin.x) <= 1 && std::llabs(std::int64_t(across.y) - origin.y) <= 1;
}

void draw_thin_path(ShapeCanvas& canvas, const Pen& pen, const std::vector<POINT>& points, bool closed) {
    if ((pen.style & PS_STYLE_MASK) == PS_NULL || !canvas.valid()) return;
    if (geometric(pen)) draw_united_segments(canvas, pen, points, closed);
    else draw_separate_segments(canvas, pen, points, closed);
}

} // namespace layer::gdi
