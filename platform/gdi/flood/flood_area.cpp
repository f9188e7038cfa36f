#include "flood_area.h"

#include <algorithm>
#include <cstddef>

namespace layer::gdi {

namespace {

// Which pixels the fill may still take: not yet taken, inside the clip, and of the right value.
class FloodGrid {
public:
    FloodGrid(const PixelView& view, const RegionSet* clip, std::uint32_t value, FloodMode mode)
        : view_(view), value_(value), surface_(mode == FloodMode::surface),
          direct_(view.layout == PixelLayout::xrgb32),
          closed_(static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height), clip ? 1 : 0) {
        if (!clip) return;
        // Pixels outside the clip region stay closed: the fill neither paints nor crosses them.
        for (const RECT& r : clip->rects()) {
            const int left = std::max(0, static_cast<int>(r.left)), right = std::min(view.width, static_cast<int>(r.right));
            const int top = std::max(0, static_cast<int>(r.top)), bottom = std::min(view.height, static_cast<int>(r.bottom));
            for (int y = top; y < bottom && left < right; ++y)
                std::fill_n(closed_.begin() + index(left, y), right - left, std::uint8_t{0});
        }
    }

    int width() const { return view_.width; }
    int height() const { return view_.height; }

    bool open(int x, int y) const {
        if (closed_[index(x, y)]) return false;
        const std::uint32_t v = direct_ ? view_.row32(y)[x] : view_.get(x, y);
        return (v == value_) == surface_;
    }
    void close(int x0, int x1, int y) { std::fill_n(closed_.begin() + index(x0, y), x1 - x0, std::uint8_t{1}); }

private:
    std::ptrdiff_t index(int x, int y) const {
        return static_cast<std::ptrdiff_t>(y) * view_.width + x;
    }

    const PixelView& view_;
    std::uint32_t value_;
    bool surface_;
    bool direct_;
    std::vector<std::uint8_t> closed_;
};

struct Seed {
    int x;
    int y;
};

// Pushes one seed for every run of open pixels of row y within [x0, x1].
void seed_runs(const FloodGrid& grid, int x0, int x1, int y, std::vector<Seed>& stack) {
    if (y < 0 || y >= grid.height()) return;
    bool in_run = false;
    for (int x = x0; x <= x1; ++x) {
        const bool open = grid.open(x, y);
        if (open && !in_run) stack.push_back({x, y});
        in_run = open;
    }
}

} // namespace

std::vector<Span> flood_spans(const PixelView& view, const RegionSet* clip, int x, int y, std::uint32_t value,
                              FloodMode mode) {
    std::vector<Span> spans;
    if (!view.valid() || x < 0 || y < 0 || x >= view.width || y >= view.height) return spans;
    if (clip && !clip->contains(x, y)) return spans;
    FloodGrid grid(view, clip, value, mode);
    // Scanline fill with an explicit stack: each seed grows into the whole run of its row, and
    // the rows above and below that run give the next seeds.
    std::vector<Seed> stack{{x, y}};
    while (!stack.empty()) {
        const Seed s = stack.back();
        stack.pop_back();
        if (!grid.open(s.x, s.y)) continue;
        int left = s.x, right = s.x;
        while (left > 0 && grid.open(left - 1, s.y)) --left;
        while (right + 1 < grid.width() && grid.open(right + 1, s.y)) ++right;
        grid.close(left, right + 1, s.y);
        spans.push_back({s.y, left, right + 1});
        seed_runs(grid, left, right, s.y - 1, stack);
        seed_runs(grid, left, right, s.y + 1, stack);
    }
    // Row order lets the region be built without reshuffling.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
    return spans;
}

} // namespace layer::gdi
