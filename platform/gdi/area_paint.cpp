#include "area_paint.h"

#include <algorithm>
#include <cwchar>

namespace layer::gdi {

namespace {

// Tiles taller than this are worked out row by row: the copies would cost more memory than
// they save time.
constexpr int kMostRepeatedRows = 32;

// Stores one 32-bit value n times. The C library's wide-character fill does this with the
// widest stores the processor has (wchar_t holds 32 bits here), which a plain loop is not built for.
void fill_pixels(std::uint32_t* d, int n, std::uint32_t value) {
    static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(d), static_cast<wchar_t>(value), static_cast<std::size_t>(n));
}

} // namespace

AreaPainter::AreaPainter(const PixelView& view, std::uint8_t code, const BrushPaint* paint, bool lines_only)
    : view_(view), code_(code), paint_(paint), lines_only_(lines_only && paint && paint->hatched()) {
    uniform_ = !lines_only_ && (!rop_uses_pattern(code) || (paint && paint->uniform()));
    if (uniform_) mix_ = value_mix(code, rop_uses_pattern(code) ? paint->uniform_value() : 0);
}

void AreaPainter::repeat_rows(int rows) {
    if (uniform_ || !paint_ || rows <= 0 || rows > kMostRepeatedRows) return;
    tile_.assign(static_cast<std::size_t>(rows), TileRow{});
}

void AreaPainter::row(int y, int x0, int x1) {
    const int n = x1 - x0;
    if (n <= 0) return;
    if (view_.layout == PixelLayout::xrgb32) row_direct(y, x0, n);
    else row_through_view(y, x0, n);
}

const AreaPainter::TileRow& AreaPainter::paint_row(int y, int x0, int n) {
    TileRow* row = &scratch_;
    if (!tile_.empty()) {
        const int rows = static_cast<int>(tile_.size());
        row = &tile_[static_cast<std::size_t>(((y % rows) + rows) % rows)];
        // Rows a whole number of tiles apart paint alike over the same columns.
        if (row->x0 == x0 && row->n == n) return *row;
    }
    const auto size = static_cast<std::size_t>(n);
    row->x0 = x0;
    row->n = n;
    row->values.resize(size);
    if (paint_) paint_->row(x0, y, n, row->values.data());
    else std::fill(row->values.begin(), row->values.end(), 0u);
    if (lines_only_) {
        row->lines.resize(size);
        for (int i = 0; i < n; ++i) row->lines[static_cast<std::size_t>(i)] = paint_->foreground(x0 + i, y);
    }
    return *row;
}

// 32-bit pixels are mixed where they lie.
void AreaPainter::row_direct(int y, int x0, int n) {
    std::uint32_t* d = view_.row32(y) + x0;
    if (uniform_) {
        if (mix_.stores()) {
            fill_pixels(d, n, mix_.flip);
        } else {
            const ValueMix mix = mix_;
            for (int i = 0; i < n; ++i) d[i] = mix(d[i]);
        }
        return;
    }
    if (!lines_only_ && code_ == 0xF0 && tile_.empty()) { // PATCOPY: the pattern straight into the row
        paint_->row(x0, y, n, d);
        return;
    }
    const TileRow& p = paint_row(y, x0, n);
    if (!lines_only_) {
        if (code_ == 0xF0) std::copy_n(p.values.data(), n, d);
        else rop3_row(code_, p.values.data(), nullptr, d, n);
        return;
    }
    d_.assign(d, d + n);
    rop3_row(code_, p.values.data(), nullptr, d_.data(), n);
    for (int i = 0; i < n; ++i)
        if (p.lines[static_cast<std::size_t>(i)]) d[i] = d_[static_cast<std::size_t>(i)];
}

void AreaPainter::row_through_view(int y, int x0, int n) {
    const auto size = static_cast<std::size_t>(n);
    d_.resize(size);
    const bool patterned = rop_uses_pattern(code_);
    const TileRow* p = patterned || lines_only_ ? &paint_row(y, x0, n) : nullptr;
    if (rop_uses_destination(code_) || lines_only_) view_.read(x0, y, n, d_.data());
    if (lines_only_) old_ = d_;
    rop3_row(code_, patterned ? p->values.data() : nullptr, nullptr, d_.data(), n);
    if (lines_only_)
        for (int i = 0; i < n; ++i)
            if (!p->lines[static_cast<std::size_t>(i)]) d_[static_cast<std::size_t>(i)] = old_[static_cast<std::size_t>(i)];
    view_.write(x0, y, n, d_.data());
}

} // namespace layer::gdi
