#include "dash_pattern.h"

#include <initializer_list>

namespace layer::gdi {

namespace {

bool geometric(const Pen& pen) { return pen.extended && (pen.style & PS_TYPE_MASK) == PS_GEOMETRIC; }

std::vector<std::int64_t> scaled(std::initializer_list<std::int64_t> units, std::int64_t unit) {
    std::vector<std::int64_t> out;
    for (std::int64_t u : units) out.push_back(u * unit);
    return out;
}

} // namespace

DashPattern::DashPattern(const Pen& pen) {
    const DWORD kind = pen.style & PS_STYLE_MASK;
    const bool geo = geometric(pen);
    paints_gaps_ = !pen.extended;
    // The named patterns of geometric pens are shorter than those of cosmetic ones: their own
    // lengths rather than the cosmetic units scaled.
    const std::int64_t unit = geo ? 1 : 3;
    switch (kind) {
    case PS_DASH: lengths_ = geo ? scaled({3, 1}, 1) : scaled({6, 2}, unit); break;
    case PS_DOT: lengths_ = scaled({1, 1}, unit); break;
    case PS_DASHDOT: lengths_ = geo ? scaled({3, 1, 1, 1}, 1) : scaled({3, 2, 1, 2}, unit); break;
    case PS_DASHDOTDOT: lengths_ = scaled({3, 1, 1, 1, 1, 1}, unit); break;
    case PS_ALTERNATE: lengths_ = {1, 1}; break;
    case PS_USERSTYLE:
        for (DWORD d : pen.dashes) lengths_.push_back(static_cast<std::int64_t>(d) * unit);
        // An odd count repeats with dashes and gaps swapped.
        if (lengths_.size() % 2 != 0) lengths_.insert(lengths_.end(), lengths_.begin(), lengths_.end());
        break;
    default: break; // solid, inside frame
    }
    for (std::int64_t l : lengths_) period_ += l;
    if (period_ == 0) lengths_.clear();
}

bool DashPattern::on(std::int64_t position) const {
    if (lengths_.empty()) return true;
    std::int64_t p = position % period_;
    if (p < 0) p += period_;
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
        if (p < lengths_[i]) return i % 2 == 0;
        p -= lengths_[i];
    }
    return false;
}

} // namespace layer::gdi
