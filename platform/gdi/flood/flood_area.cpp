#include "flood_area.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <vector>

namespace layer::gdi {

namespace {

// The first byte of [p, end) that is `state`, or end.
const std::uint8_t* find_state(const std::uint8_t* p, const std::uint8_t* end, std::uint8_t state) {
    const void* found = p < end ? std::memchr(p, state, static_cast<std::size_t>(end - p)) : nullptr;
    return found ? static_cast<const std::uint8_t*>(found) : end;
}

// The first byte of [p, end) that is not `state`, or end; eight bytes at a time while they match.
const std::uint8_t* run_end(const std::uint8_t* p, const std::uint8_t* end, std::uint8_t state) {
    const std::uint64_t all = 0x0101010101010101u * state;
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if (word != all) break;
        p += 8;
    }
    while (p != end && *p == state) ++p;
    return p;
}

// One byte per pixel: open to the fill, closed (outside the clip, or of the wrong value), or
// taken by the fill. Deciding every pixel once up front keeps the fill itself to byte scans.
class FloodGrid {
public:
    static constexpr std::uint8_t open = 0;
    static constexpr std::uint8_t closed = 1;
    static constexpr std::uint8_t taken = 2;

    FloodGrid(const PixelView& view, const RegionSet* clip, std::uint32_t value, FloodMode mode)
        : width_(view.width), height_(view.height),
          state_(static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height)) {
        // open is 0 and closed 1: a pixel of the value is closed in border mode, open in surface mode.
        const std::uint8_t flip = mode == FloodMode::surface ? 1 : 0;
        std::vector<std::uint32_t> values(static_cast<std::size_t>(width_));
        for (int y = 0; y < height_; ++y) {
            const std::uint32_t* pixels = values.data();
            if (view.layout == PixelLayout::xrgb32) {
                pixels = view.row32(y);
            } else if (view.layout == PixelLayout::rgb555) {
                // All 16 bits count, the unused top bit too.
                const std::uint8_t* bytes = view.row(y);
                for (int x = 0; x < width_; ++x)
                    values[static_cast<std::size_t>(x)] = bytes[2 * x] | (std::uint32_t{bytes[2 * x + 1]} << 8);
            } else {
                view.read(0, y, width_, values.data());
            }
            std::uint8_t* row = this->row(y);
            for (int x = 0; x < width_; ++x) row[x] = static_cast<std::uint8_t>((pixels[x] == value) ^ flip);
        }
        if (clip) close_outside(*clip);
    }

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint8_t* row(int y) { return state_.data() + static_cast<std::ptrdiff_t>(y) * width_; }
    const std::uint8_t* row(int y) const { return state_.data() + static_cast<std::ptrdiff_t>(y) * width_; }

    void take(int x0, int x1, int y) {
        std::fill(row(y) + x0, row(y) + x1, taken);
        top_ = std::min(top_, y);
        bottom_ = std::max(bottom_, y + 1);
    }

    // The taken pixels as one region: a box per run, row by row from the top, counted first so
    // that a fill of millions of runs copies its boxes once.
    RegionSet taken_area() const {
        std::size_t count = 0;
        for_each_run(taken, top_, bottom_, [&](int, int, int) { ++count; });
        std::vector<pixman_box32_t> boxes;
        boxes.reserve(count);
        for_each_run(taken, top_, bottom_, [&](int y, int x0, int x1) { boxes.push_back({x0, y, x1, y + 1}); });
        RegionSet area;
        area.set_boxes(boxes);
        return area;
    }

    // Calls visit(y, x0, x1) for every run [x0, x1) of pixels in `state` of rows [top, bottom).
    template <class Visit>
    void for_each_run(std::uint8_t state, int top, int bottom, Visit visit) const {
        for (int y = top; y < bottom; ++y) for_each_run_in(state, y, 0, width_, visit);
    }

    // The same within [from, to) of one row.
    template <class Visit>
    void for_each_run_in(std::uint8_t state, int y, int from, int to, Visit visit) const {
        const std::uint8_t* r = row(y);
        const std::uint8_t* end = r + to;
        for (const std::uint8_t* p = find_state(r + from, end, state); p != end;) {
            const std::uint8_t* stop = run_end(p, end, state);
            visit(y, static_cast<int>(p - r), static_cast<int>(stop - r));
            p = find_state(stop, end, state);
        }
    }

private:
    // Pixels outside the clip region stay closed: the fill neither paints nor crosses them.
    void close_outside(const RegionSet& clip) {
        std::vector<std::uint8_t> inside(state_.size(), 0);
        for (const RECT& r : clip.rects()) {
            const int left = std::max(0, static_cast<int>(r.left)), right = std::min(width_, static_cast<int>(r.right));
            const int top = std::max(0, static_cast<int>(r.top)), bottom = std::min(height_, static_cast<int>(r.bottom));
            for (int y = top; y < bottom && left < right; ++y)
                std::fill_n(inside.begin() + static_cast<std::ptrdiff_t>(y) * width_ + left, right - left, std::uint8_t{1});
        }
        for (std::size_t i = 0; i < state_.size(); ++i)
            if (!inside[i]) state_[i] = closed;
    }

    int width_;
    int height_;
    int top_ = std::numeric_limits<int>::max();
    int bottom_ = 0;
    std::vector<std::uint8_t> state_;
};

struct Seed {
    int x;
    int y;
};

} // namespace

RegionSet flood_area(const PixelView& view, const RegionSet* clip, int x, int y, std::uint32_t value,
                     FloodMode mode) {
    if (!view.valid() || x < 0 || y < 0 || x >= view.width || y >= view.height) return {};
    if (clip && !clip->contains(x, y)) return {};
    FloodGrid grid(view, clip, value, mode);
    // Scanline fill with an explicit stack: each seed grows into the whole run of its row, and
    // every run of open pixels above and below that run gives one next seed.
    std::vector<Seed> stack{{x, y}};
    const auto push = [&stack](int row, int x0, int) { stack.push_back({x0, row}); };
    while (!stack.empty()) {
        const Seed s = stack.back();
        stack.pop_back();
        const std::uint8_t* row = grid.row(s.y);
        if (row[s.x] != FloodGrid::open) continue;
        int left = s.x;
        while (left > 0 && row[left - 1] == FloodGrid::open) --left;
        const int right = static_cast<int>(run_end(row + s.x, row + grid.width(), FloodGrid::open) - row);
        grid.take(left, right, s.y);
        if (s.y > 0) grid.for_each_run_in(FloodGrid::open, s.y - 1, left, right, push);
        if (s.y + 1 < grid.height()) grid.for_each_run_in(FloodGrid::open, s.y + 1, left, right, push);
    }
    return grid.taken_area();
}

} // namespace layer::gdi
