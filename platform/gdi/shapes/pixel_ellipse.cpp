#include "pixel_ellipse.h"

#include "gdi/stroke/pen_ellipse.h"
#include "shape_paint.h"

namespace layer::gdi {

bool square_curve(int width, int height) { return width <= 2 || height <= 2; }

namespace {

std::vector<Span> box_spans(const RECT& box) {
    std::vector<Span> spans;
    for (int y = box.top; y < box.bottom; ++y) spans.push_back({y, box.left, box.right});
    return spans;
}

} // namespace

std::vector<Span> ellipse_interior(const RECT& box) {
    const int width = box.right - box.left, height = box.bottom - box.top;
    if (width <= 0 || height <= 0) return {};
    if (square_curve(width, height)) return box_spans(box);
    return ellipse_spans(box.left, box.top, width, height);
}

// The corner ellipse's upper rows go to the top, its lower rows to the bottom, its left ends to
// the left and its right ends to the right; the rows between its halves run the full width.
std::vector<Span> round_rect_interior(const RECT& box, int corner_width, int corner_height) {
    std::vector<Span> spans;
    const int width = box.right - box.left, height = box.bottom - box.top;
    if (width <= 0 || height <= 0) return spans;
    if (square_curve(corner_width, corner_height)) return box_spans(box);
    const int stretch_x = width - corner_width, stretch_y = height - corner_height;
    const int upper = corner_height / 2, lower = corner_height - corner_height / 2;
    for (const Span& s : ellipse_spans(0, 0, corner_width, corner_height)) {
        const int x0 = box.left + s.x0;
        const int x1 = box.left + s.x1 + stretch_x;
        if (s.y < upper) spans.push_back({box.top + s.y, x0, x1});
        else if (s.y >= lower) spans.push_back({box.top + s.y + stretch_y, x0, x1});
    }
    for (int y = box.top + upper; y < box.top + lower + stretch_y; ++y) spans.push_back({y, box.left, box.right});
    return spans;
}

RegionSet thin_curved_outline(const RECT& box, const std::vector<Span>& interior, bool square) {
    if (square)
        return edge_pixels(RegionSet(RECT{box.left, box.top, box.right + 1, box.bottom + 1}));
    return edge_pixels(region_from_spans(interior));
}

} // namespace layer::gdi
