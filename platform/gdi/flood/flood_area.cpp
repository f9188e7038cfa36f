#include "flood_area.h"

#include <algorithm>
#include <cstddef>
#include <vector>
#include <limits>

namespace layer::gdi {

namespace {

// Which pixels the fill may still take: not yet taken, inside the clip, and of the right value.
// Each pixel's state: open to the fill, outside the clip, or taken.
class FloodGrid {
public:
    FloodGrid(const PixelView& view, const RegionSet* clip, std::uint32_t value, FloodMode mode)
        : view_(view), value_(value), surface_(mode == FloodMode::surface),
          direct_(view.layout == PixelLayout::xrgb32),
          closed_(static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height), clip ? clipped : open_state) {
        if (!clip) return;
        // Pixels outside the clip region stay closed: the fill neither paints nor crosses them.
        for (const RECT& r : clip->rects()) {
            const int left = std::max(0, static_cast<int>(r.left)), right = std::min(view.width, static_cast<int>(r.right));
            const int top = std::max(0, static_cast<int>(r.top)), bottom = std::min(view.height, static_cast<int>(r.bottom));
            for (int y = top; y < bottom && left < right; ++y)
                std::fill_n(closed_.begin() + index(left, y), right - left, open_state);
        }
    }

    int width() const { return view_.width; }
    int height() const { return view_.height; }

    bool open(int x, int y) const {
        if (closed_[index(x, y)]) return false;
        const std::uint32_t v = direct_ ? view_.row32(y)[x] : view_.get(x, y);
        return (v == value_) == surface_;
    }
    void take(int x0, int x1, int y) {
        std::fill_n(closed_.begin() + index(x0, y), x1 - x0, taken);
        top_ = std::min(top_, y);
        bottom_ = std::max(bottom_, y + 1);
    }

    // The taken pixels as one region: a box per run, row by row from the top, counted first so
    // that a fill of millions of runs copies its boxes once.
    RegionSet taken_area() const {
        std::size_t count = 0;
        for_each_run([&](int, int, int) { ++count; });
        std::vector<pixman_box32_t> boxes;
        boxes.reserve(count);
        for_each_run([&](int y, int x0, int x1) { boxes.push_back({x0, y, x1, y + 1}); });
        RegionSet area;
        area.set_boxes(boxes);
        return area;
    }

private:
    template <class Visit>
    void for_each_run(Visit visit) const {
        for (int y = top_; y < bottom_; ++y) {
            const std::uint8_t* row = closed_.data() + index(0, y);
            const std::uint8_t* end = row + view_.width;
            for (const std::uint8_t* p = std::find(row, end, taken); p != end;) {
                const std::uint8_t* stop = std::find_if(p, end, [](std::uint8_t v) { return v != taken; });
                visit(y, static_cast<int>(p - row), static_cast<int>(stop - row));
                p = std::find(stop, end, taken);
            }
        }
    }

    std::ptrdiff_t index(int x, int y) const {
        return static_cast<std::ptrdiff_t>(y) * view_.width + x;
    }

    static constexpr std::uint8_t open_state = 0;
    static constexpr std::uint8_t clipped = 1;
    static constexpr std::uint8_t taken = 2;

    const PixelView& view_;
    int top_ = std::numeric_limits<int>::max();
    int bottom_ = 0;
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

RegionSet flood_area(const PixelView& view, const RegionSet* clip, int x, int y, std::uint32_t value,
                     FloodMode mode) {
    if (!view.valid() || x < 0 || y < 0 || x >= view.width || y >= view.height) return {};
    if (clip && !clip->contains(x, y)) return {};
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
        grid.take(left, right + 1, s.y);
        seed_runs(grid, left, right, s.y - 1, stack);
        seed_runs(grid, left, right, s.y + 1, stack);
    }
    return grid.taken_area();
}

} // namespace layer::gdi
