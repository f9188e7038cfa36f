/*
 * Carries out raster-operation transfers and brush fills on locked surfaces. block_transfer turns
 * the destination box into a drawable region, the surface bounds intersected with the DC's clip.
 * Codes without a source go to fill_area, which drives AreaPainter row by row; otherwise the
 * source is locked and transfer_plain handles equal extents and transfer_stretched everything
 * else. Both transfers read source rows through SourceReader, turn them into destination values
 * with SourceConverter, and fetch the brush row and, when needed, the destination row. They then
 * mix with rop3_row and write back. When both sides share pixels, the source is copied into a
 * SourceSnapshot first, so writes cannot feed later reads.
 */
#include "block_transfer.h"

#include "area_paint.h"
#include "brush_pattern.h"
#include "color.h"
#include "handle_table.h"
#include "rop.h"
#include "stretch_map.h"
#include "transform.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace layer::gdi {

namespace {

const std::vector<PALETTEENTRY>& palette_of(const DeviceContext& dc) {
    // This is the DC's selected palette, or the default entries when its handle names no palette.
    if (const Palette* p = find<Palette>(dc.palette)) return p->entries;
    return default_palette_entries();
}

std::uint32_t device_color(const DeviceContext& dc, const PixelView& view, COLORREF color) {
    return device_value_of(color, view, palette_of(dc));
}

// Turns device values of the source surface into device values of the destination surface,
// with the platform's rules for monochrome bitmaps on either side.
class SourceConverter {
public:
    SourceConverter(const DeviceContext& source_dc, const PixelView& source, const DeviceContext& dest_dc,
                    const PixelView& dest)
        : source_(source), dest_(dest) {
        // The mode is chosen once per transfer. Monochrome-to-colour maps each bit to a
        // destination colour, and colour-to-monochrome compares against the source background. The
        // same layout with no palette, or an identical one, leaves values untouched. All other
        // pairs go through RGB.
        if (source.monochrome && !dest.monochrome) {
            mode_ = Mode::from_monochrome;
            fore_ = device_color(dest_dc, dest, dest_dc.text_color);
            back_ = device_color(dest_dc, dest, dest_dc.bk_color);
        } else if (dest.monochrome && !source.monochrome) {
            mode_ = Mode::to_monochrome;
            back_ = swap_red_blue(resolve_color(source_dc.bk_color, palette_of(source_dc)));
        } else if (source.layout == dest.layout &&
                   (source.palette_size == 0 ||
                    (source.palette_size == dest.palette_size &&
                     std::equal(source.palette, source.palette + source.palette_size, dest.palette)))) {
            mode_ = Mode::same;
        }
    }

    // transfer_plain uses this to allow its direct row copy.
    bool identity() const { return mode_ == Mode::same; }

    void convert(std::uint32_t* values, int count) const {
        switch (mode_) {
        case Mode::same:
            return;
        case Mode::from_monochrome:
            // A set bit becomes the destination's background colour and a clear bit its text
            // colour.
            for (int i = 0; i < count; ++i) values[i] = values[i] ? back_ : fore_;
            return;
        case Mode::to_monochrome:
            // The source's background colour turns white, everything else black; a 32-bit pixel
            // is compared whole.
            for (int i = 0; i < count; ++i) {
                const std::uint32_t v = source_.layout == PixelLayout::xrgb32 ? values[i] : source_.to_rgb(values[i]);
                values[i] = v == back_ ? 1u : 0u;
            }
            return;
        case Mode::through_rgb:
            // Each value goes through RGB: decoded with the source view, then re-encoded with the
            // destination view.
            for (int i = 0; i < count; ++i) values[i] = dest_.from_rgb(source_.to_rgb(values[i]));
            return;
        }
    }

private:
    enum class Mode { same, from_monochrome, to_monochrome, through_rgb };
    Mode mode_ = Mode::through_rgb;
    const PixelView& source_;
    const PixelView& dest_;
    std::uint32_t fore_ = 0, back_ = 0;
};

// Source pixels copied aside when a DC copies onto its own surface.
struct SourceSnapshot {
    RECT box{};
    std::vector<std::uint32_t> pixels;
    // The rectangle must lie inside the view. Rows are stored back to back, w values each,
    // starting from r.top.
    void take(const PixelView& view, const RECT& r) {
        box = r;
        const int w = r.right - r.left;
        pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(r.bottom - r.top));
        for (int y = r.top; y < r.bottom; ++y)
            view.read(r.left, y, w, pixels.data() + static_cast<std::size_t>(y - r.top) * static_cast<std::size_t>(w));
    }
};

class SourceReader {
public:
    SourceReader(const PixelView& view, const SourceSnapshot* snapshot) : view_(view), snapshot_(snapshot) {}
    void read(int x, int y, int count, std::uint32_t* out) const {
        if (!snapshot_) return view_.read(x, y, count, out);
        // Coordinates are taken relative to the snapshot's box, so every read must fall inside
        // that box.
        const int w = snapshot_->box.right - snapshot_->box.left;
        const std::uint32_t* row = snapshot_->pixels.data() +
                                   static_cast<std::size_t>(y - snapshot_->box.top) * static_cast<std::size_t>(w) +
                                   (x - snapshot_->box.left);
        std::copy(row, row + count, out);
    }

private:
    const PixelView& view_;
    const SourceSnapshot* snapshot_;
};

// Transparent hatches: pixels under the hatch background keep their old value.
void keep_hatch_background(const BrushPaint* paint, bool transparent, int x, int y, const std::vector<std::uint32_t>& old,
                           std::vector<std::uint32_t>& d, int count) {
    // This only acts with a transparent background and a hatched paint. Elsewhere d already holds
    // the final mix.
    if (!paint || !transparent || !paint->hatched()) return;
    for (int i = 0; i < count; ++i)
        if (!paint->foreground(x + i, y)) d[static_cast<std::size_t>(i)] = old[static_cast<std::size_t>(i)];
}

RECT intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    // An empty overlap becomes the all-zero rectangle, so callers see nothing to draw.
    if (r.right <= r.left || r.bottom <= r.top) return {0, 0, 0, 0};
    return r;
}

// Saturates instead of wrapping; for example, 3,000,000,000 becomes INT_MAX.
int clamp_int(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// Pixel-for-pixel transfer: equal extents in the same direction.
void transfer_plain(const DeviceContext& dest_dc, SurfaceLock& dest, RegionSet area, const DeviceContext& source_dc,
                    const SurfaceLock& source, int dx, int dy, const BrushPaint* paint, std::uint8_t code) {
    // Only destination pixels whose source pixel exists are touched.
    RECT reach = source.bounds();
    // The source bounds are moved into destination coordinates. For a source 100 wide with dx =
    // 30, destination columns -30 to 70 have a source.
    reach = {clamp_int(static_cast<long long>(reach.left) - dx), clamp_int(static_cast<long long>(reach.top) - dy),
             clamp_int(static_cast<long long>(reach.right) - dx), clamp_int(static_cast<long long>(reach.bottom) - dy)};
    area.intersect(RegionSet(reach));
    if (area.empty()) return;

    const PixelView& dv = dest.view();
    const PixelView& sv = source.view();
    SourceSnapshot snapshot;
    const bool self = dest.same_pixels(source);
    if (self) {
        const RECT b = area.box();
        // Only the source pixels under the area's bounding box are copied, shifted by dx and dy.
        snapshot.take(sv, {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy});
    }
    const SourceReader reader(sv, self ? &snapshot : nullptr);
    const SourceConverter converter(source_dc, sv, dest_dc, dv);
    // This path needs no snapshot, no conversion and a 32-bit destination. Source rows are written
    // straight from the source's memory, with no mixing.
    if (code == 0xCC && !self && converter.identity() && dv.layout == PixelLayout::xrgb32) {
        // A straight copy between 32-bit surfaces, the window's refresh among them: row by row.
        for (const RECT& r : area.rects())
            for (int y = r.top; y < r.bottom; ++y)
                dv.write(r.left, y, r.right - r.left, sv.row32(y + dy) + (r.left + dx));
        dest.mark_modified();
        return;
    }
    const bool transparent = dest_dc.bk_mode == TRANSPARENT && paint && paint->hatched();
    // The destination is also read for transparent hatches, so the old values can be put back
    // under the hatch gaps.
    const bool use_d = rop_uses_destination(code) || transparent;
    std::vector<std::uint32_t> s, p, d, old;
    for (const RECT& r : area.rects()) {
        const int n = r.right - r.left;
        s.resize(static_cast<std::size_t>(n));
        p.resize(static_cast<std::size_t>(n));
        d.resize(static_cast<std::size_t>(n));
        for (int y = r.top; y < r.bottom; ++y) {
            reader.read(r.left + dx, y + dy, n, s.data());
            converter.convert(s.data(), n);
            if (paint) paint->row(r.left, y, n, p.data());
            if (use_d) dv.read(r.left, y, n, d.data());
            // The unmixed destination row is saved before rop3_row overwrites d.
            if (transparent) old = d;
            rop3_row(code, p.data(), s.data(), d.data(), n);
            keep_hatch_background(paint, transparent, r.left, y, old, d, n);
            dv.write(r.left, y, n, d.data());
        }
    }
    dest.mark_modified();
}

// Transfer with stretching, shrinking or mirroring.
void transfer_stretched(const DeviceContext& dest_dc, SurfaceLock& dest, const RegionSet& area,
                        const DeviceContext& source_dc, const SurfaceLock& source, const DeviceBox& to,
                        const DeviceBox& from, const BrushPaint* paint, std::uint8_t code) {
    const PixelView& dv = dest.view();
    const PixelView& sv = source.view();
    const RECT box = area.box();
    // For each destination column or row of the box, the AxisMap gives the source span it covers,
    // whether any source exists there, and which source pixel is taken last.
    const AxisMap xs = map_axis({to.x, to.width, from.x, from.width, sv.width, box.left, box.right});
    const AxisMap ys = map_axis({to.y, to.height, from.y, from.height, sv.height, box.top, box.bottom});

    SourceSnapshot snapshot;
    const bool self = dest.same_pixels(source);
    // The whole source is copied, because a stretched mapping may read any of it.
    if (self) snapshot.take(sv, source.bounds());
    const SourceReader reader(sv, self ? &snapshot : nullptr);
    const SourceConverter converter(source_dc, sv, dest_dc, dv);
    const int mode = dest_dc.stretch_mode;
    const bool transparent = dest_dc.bk_mode == TRANSPARENT && paint && paint->hatched();
    const bool use_d = rop_uses_destination(code) || transparent;

    std::vector<std::uint32_t> line, scratch, s, p, d, old;
    for (const RECT& r : area.rects()) {
        // Source columns this rectangle can reach.
        int col_low = INT_MAX, col_high = INT_MIN;
        // Takes the union of the source spans under this rectangle, so each destination row needs
        // only one read of that many source columns. A rectangle with no source is skipped.
        for (int x = r.left; x < r.right; ++x) {
            const AxisSpan* span = xs.at(x);
            if (span && span->available) {
                col_low = std::min(col_low, span->low);
                col_high = std::max(col_high, span->high);
            }
        }
        if (col_low > col_high) continue;
        const int cols = col_high - col_low + 1;
        line.resize(static_cast<std::size_t>(cols));
        scratch.resize(static_cast<std::size_t>(cols));
        const int n = r.right - r.left;
        s.resize(static_cast<std::size_t>(n));
        p.resize(static_cast<std::size_t>(n));
        d.resize(static_cast<std::size_t>(n));

        for (int y = r.top; y < r.bottom; ++y) {
            const AxisSpan* row_span = ys.at(y);
            // Destination rows with no source row are left untouched.
            if (!row_span || !row_span->available) continue;
            // Gather the source rows of this destination row: AND keeps black (BLACKONWHITE),
            // OR keeps white (WHITEONBLACK), otherwise the last row taken.
            if (mode == BLACKONWHITE || mode == WHITEONBLACK) {
                reader.read(col_low, row_span->low, cols, line.data());
                for (int sy = row_span->low + 1; sy <= row_span->high; ++sy) {
                    reader.read(col_low, sy, cols, scratch.data());
                    for (int i = 0; i < cols; ++i)
                        line[static_cast<std::size_t>(i)] = mode == BLACKONWHITE ? (line[static_cast<std::size_t>(i)] & scratch[static_cast<std::size_t>(i)])
                                                                                  : (line[static_cast<std::size_t>(i)] | scratch[static_cast<std::size_t>(i)]);
                }
            } else {
                reader.read(col_low, row_span->last, cols, line.data());
            }
            for (int i = 0; i < n; ++i) {
                const AxisSpan* span = xs.at(r.left + i);
                if (!span || !span->available) continue;
                std::uint32_t v;
                // The same combining is applied across the columns of this destination pixel's
                // span.
                if (mode == BLACKONWHITE || mode == WHITEONBLACK) {
                    v = line[static_cast<std::size_t>(span->low - col_low)];
                    for (int sx = span->low + 1; sx <= span->high; ++sx) {
                        const std::uint32_t w = line[static_cast<std::size_t>(sx - col_low)];
                        v = mode == BLACKONWHITE ? (v & w) : (v | w);
                    }
                } else {
                    v = line[static_cast<std::size_t>(span->last - col_low)];
                }
                s[static_cast<std::size_t>(i)] = v;
            }
            converter.convert(s.data(), n);
            if (paint) paint->row(r.left, y, n, p.data());
            if (use_d) dv.read(r.left, y, n, d.data());
            if (transparent) old = d;
            rop3_row(code, p.data(), s.data(), d.data(), n);
            keep_hatch_background(paint, transparent, r.left, y, old, d, n);
            // Write back only the pixels that had a source, in runs.
            int i = 0;
            while (i < n) {
                const AxisSpan* span = xs.at(r.left + i);
                if (!span || !span->available) {
                    ++i;
                    continue;
                }
                // Extends the run over following pixels that also have a source, so each run is
                // written with one call.
                int j = i + 1;
                while (j < n) {
                    const AxisSpan* next = xs.at(r.left + j);
                    if (!next || !next->available) break;
                    ++j;
                }
                dv.write(r.left + i, y, j - i, d.data() + i);
                i = j;
            }
        }
    }
    dest.mark_modified();
}

} // namespace

DeviceBox to_device_box(const DeviceContext& dc, int x, int y, int width, int height) {
    // Both corners are transformed and rounded, and the extent is their difference. For example, a
    // scale of 2 maps x = 1 with width 3 to corners 2 and 8, giving width 6. A mirroring transform
    // gives a negative extent.
    const PointF a = apply(dc.xform, x, y);
    const PointF b = apply(dc.xform, static_cast<double>(x) + width, static_cast<double>(y) + height);
    const int ax = round_coordinate(a.x), ay = round_coordinate(a.y);
    return {ax, ay, clamp_int(static_cast<long long>(round_coordinate(b.x)) - ax),
            clamp_int(static_cast<long long>(round_coordinate(b.y)) - ay)};
}

RECT normalised(const DeviceBox& box) {
    long long l, r, t, b;
    // Each axis's origin and signed extent become an ordered range, clamped to int for the
    // rectangle.
    axis_range(box.x, box.width, l, r);
    axis_range(box.y, box.height, t, b);
    return {clamp_int(l), clamp_int(t), clamp_int(r), clamp_int(b)};
}

RegionSet drawable_area(const DeviceContext& dc, const SurfaceLock& surface, const RECT& rect) {
    RegionSet area(intersect(rect, surface.bounds()));
    if (dc.clip) area.intersect(*dc.clip);
    return area;
}

void fill_area(const DeviceContext& dc, SurfaceLock& surface, const RegionSet& area, const Brush* brush,
               std::uint8_t code, bool hatch_background) {
    if (area.empty()) return;
    const PixelView& view = surface.view();
    std::optional<BrushPaint> paint;
    // The brush is needed only when the code uses the pattern. A missing brush, or a paint that
    // does not paint, leaves the area untouched.
    if (rop_uses_pattern(code)) {
        if (!brush) return;
        paint.emplace(*brush, dc, view);
        if (!paint->paints()) return;
    }
    // When hatch_background is false, the painter mixes only a hatch's lines and leaves its gaps.
    AreaPainter painter(view, code, paint ? &*paint : nullptr, !hatch_background);
    for (const RECT& r : area.rects())
        for (int y = r.top; y < r.bottom; ++y) painter.row(y, r.left, r.right);
    surface.mark_modified();
}

bool block_transfer(DeviceContext& dest, const DeviceBox& to, const DeviceContext* source, const DeviceBox& from,
                    std::uint8_t code) {
    const bool use_s = rop_uses_source(code);
    // A code that reads the source fails without a source DC. Empty extents, an invalid surface or
    // an empty drawable area succeed without drawing anything.
    if (use_s && source == nullptr) return false;
    if (to.width == 0 || to.height == 0) return true;
    SurfaceLock dest_surface(dest);
    if (!dest_surface.valid()) return true;
    const RegionSet area = drawable_area(dest, dest_surface, normalised(to));
    if (area.empty()) return true;

    const Brush* brush = rop_uses_pattern(code) ? find<Brush>(dest.brush) : nullptr;
    // A pattern code with no brush selected is reported as a failure.
    if (rop_uses_pattern(code) && brush == nullptr) return false;
    if (!use_s) {
        // Hatch gaps are painted with the background unless the destination's background mode is
        // TRANSPARENT.
        fill_area(dest, dest_surface, area, brush, code, dest.bk_mode != TRANSPARENT);
        return true;
    }
    if (from.width == 0 || from.height == 0) return true;

    const SurfaceLock source_surface(*source, dest_surface);
    if (!source_surface.valid()) return true;
    std::optional<BrushPaint> paint;
    if (brush) {
        paint.emplace(*brush, dest, dest_surface.view());
        if (!paint->paints()) return true;
    }
    // Extents must match with their signs, so a mirrored transfer goes the stretched way. The
    // offsets from.x - to.x and from.y - to.y map destination pixels to source pixels.
    const bool plain = to.width == from.width && to.height == from.height;
    if (plain)
        transfer_plain(dest, dest_surface, area, *source, source_surface, from.x - to.x, from.y - to.y,
                       paint ? &*paint : nullptr, code);
    else
        transfer_stretched(dest, dest_surface, area, *source, source_surface, to, from, paint ? &*paint : nullptr, code);
    return true;
}

} // namespace layer::gdi
