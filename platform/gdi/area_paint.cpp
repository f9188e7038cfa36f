#include "area_paint.h"

#include <algorithm>

namespace layer::gdi {

AreaPainter::AreaPainter(const PixelView& view, std::uint8_t code, const BrushPaint* paint, bool lines_only)
    : view_(view), code_(code), paint_(paint), lines_only_(lines_only && paint && paint->hatched()) {
    uniform_ = !lines_only_ && (!rop_uses_pattern(code) || (paint && paint->uniform()));
    if (uniform_) mix_ = value_mix(code, rop_uses_pattern(code) ? paint->uniform_value() : 0);
}

void AreaPainter::row(int y, int x0, int x1) {
    const int n = x1 - x0;
    if (n <= 0) return;
    if (view_.layout == PixelLayout::xrgb32) row_direct(y, x0, n);
    else row_through_view(y, x0, n);
}

// 32-bit pixels are mixed where they lie.
void AreaPainter::row_direct(int y, int x0, int n) {
    std::uint32_t* d = view_.row32(y) + x0;
    if (uniform_) {
        if (mix_.stores()) {
            std::fill_n(d, n, mix_.flip);
        } else {
            const ValueMix mix = mix_;
            for (int i = 0; i < n; ++i) d[i] = mix(d[i]);
        }
        return;
    }
    const auto size = static_cast<std::size_t>(n);
    if (!lines_only_ && code_ == 0xF0) { // PATCOPY: the pattern straight into the row
        paint_->row(x0, y, n, d);
        return;
    }
    p_.resize(size);
    if (paint_) paint_->row(x0, y, n, p_.data());
    if (!lines_only_) {
        rop3_row(code_, p_.data(), nullptr, d, n);
        return;
    }
    d_.assign(d, d + n);
    rop3_row(code_, p_.data(), nullptr, d_.data(), n);
    for (int i = 0; i < n; ++i)
        if (paint_->foreground(x0 + i, y)) d[i] = d_[static_cast<std::size_t>(i)];
}

void AreaPainter::row_through_view(int y, int x0, int n) {
    const auto size = static_cast<std::size_t>(n);
    p_.resize(size);
    d_.resize(size);
    if (paint_ && rop_uses_pattern(code_)) paint_->row(x0, y, n, p_.data());
    if (rop_uses_destination(code_) || lines_only_) view_.read(x0, y, n, d_.data());
    if (lines_only_) old_ = d_;
    rop3_row(code_, p_.data(), nullptr, d_.data(), n);
    if (lines_only_)
        for (int i = 0; i < n; ++i)
            if (!paint_->foreground(x0 + i, y)) d_[static_cast<std::size_t>(i)] = old_[static_cast<std::size_t>(i)];
    view_.write(x0, y, n, d_.data());
}

} // namespace layer::gdi
