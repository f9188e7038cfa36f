#include "flood_area.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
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
// taken by the fill. A row's pixels are decided all at once when the fill first reaches the row,
// so that the fill itself is byte scans and a small fill on a large surface decides few rows.
class FloodGrid {
public:
    static constexpr std::uint8_t open = 0;
    static constexpr std::uint8_t closed = 1;
    static constexpr std::uint8_t taken = 2;

    FloodGrid(const PixelView& view, const RegionSet* clip, std::uint32_t value, FloodMode mode)
        : view_(view), value_(value), flip_(mode == FloodMode::surface ? 1 : 0), width_(view.width),
          height_(view.height),
          // Left uninitialised: the pages of rows the fill never reaches are never touched.
          state_(new std::uint8_t[static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height)]),
          decided_(static_cast<std::size_t>(view.height), false), values_(static_cast<std::size_t>(view.width)) {
        if (clip) {
            clipped_ = true;
            clip_ = clip->rects();
        }
    }

    int width() const { return width_; }
    int height() const { return height_; }

    std::uint8_t* row(int y) {
        std::uint8_t* r = state_.get() + static_cast<std::ptrdiff_t>(y) * width_;
        if (!decided_[static_cast<std::size_t>(y)]) {
            decide(y, r);
            decided_[static_cast<std::size_t>(y)] = true;
        }
        return r;
    }

    void take(int x0, int x1, int y) {
        std::fill(row(y) + x0, row(y) + x1, taken);
        top_ = std::min(top_, y);
        bottom_ = std::max(bottom_, y + 1);
    }

    // The taken pixels as one region: a box per run, row by row from the top, counted first so
    // that a fill of millions of runs copies its boxes once. The area is connected, so every
    // row from its top to its bottom has been decided.
    RegionSet taken_area() {
        std::size_t count = 0;
        for (int y = top_; y < bottom_; ++y) for_each_run_in(taken, y, 0, width_, [&](int, int, int) { ++count; });
        std::vector<pixman_box32_t> boxes;
        boxes.reserve(count);
        for (int y = top_; y < bottom_; ++y)
            for_each_run_in(taken, y, 0, width_, [&](int row, int x0, int x1) { boxes.push_back({x0, row, x1, row + 1}); });
        RegionSet area;
        area.set_boxes(boxes);
        return area;
    }

    // Calls visit(y, x0, x1) for every run [x0, x1) of pixels in `state` within [from, to) of row y.
    template <class Visit>
    void for_each_run_in(std::uint8_t state, int y, int from, int to, Visit visit) {
        const std::uint8_t* r = row(y);
        const std::uint8_t* end = r + to;
        for (const std::uint8_t* p = find_state(r + from, end, state); p != end;) {
            const std::uint8_t* stop = run_end(p, end, state);
            visit(y, static_cast<int>(p - r), static_cast<int>(stop - r));
            p = find_state(stop, end, state);
        }
    }

private:
    void decide(int y, std::uint8_t* r) {
        const std::uint32_t* pixels = values_.data();
        if (view_.layout == PixelLayout::xrgb32) {
            pixels = view_.row32(y);
        } else if (view_.layout == PixelLayout::rgb555) {
            // All 16 bits count, the unused top bit too.
            const std::uint8_t* bytes = view_.row(y);
            for (int x = 0; x < width_; ++x)
                values_[static_cast<std::size_t>(x)] = bytes[2 * x] | (std::uint32_t{bytes[2 * x + 1]} << 8);
        } else {
            view_.read(0, y, width_, values_.data());
        }
        // open is 0 and closed 1: a pixel of the value is closed in border mode, open in surface mode.
        if (!clipped_) {
            for (int x = 0; x < width_; ++x) r[x] = static_cast<std::uint8_t>((pixels[x] == value_) ^ flip_);
            return;
        }
        // Pixels outside the clip region stay closed: the fill neither paints nor crosses them.
        std::fill(r, r + width_, closed);
        // The region's rectangles come in bands from the top; the band holding y, if any.
        auto band = std::partition_point(clip_.begin(), clip_.end(), [y](const RECT& c) { return c.bottom <= y; });
        for (; band != clip_.end() && band->top <= y; ++band) {
            const int left = std::max(0, static_cast<int>(band->left));
            const int right = std::min(width_, static_cast<int>(band->right));
            for (int x = left; x < right; ++x) r[x] = static_cast<std::uint8_t>((pixels[x] == value_) ^ flip_);
        }
    }

    const PixelView& view_;
    std::uint32_t value_;
    std::uint8_t flip_;
    int width_;
    int height_;
    int top_ = std::numeric_limits<int>::max();
    int bottom_ = 0;
    std::unique_ptr<std::uint8_t[]> state_;
    std::vector<bool> decided_;
    std::vector<std::uint32_t> values_;
    bool clipped_ = false;
    std::vector<RECT> clip_;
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
