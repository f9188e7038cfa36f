/*
 * Measures text with whatever font is selected into the DC, using the GDI extent calls, and reads
 * that font's metrics. fit measures a growing piece of the text, starting at 256 characters and
 * growing fourfold, so that a short line inside a long text is not measured across the whole text.
 */
#include "user/draw_text/dc_measure.h"

#include <algorithm>

namespace layer::user::draw_text {

namespace {

const WCHAR* wide(std::u16string_view text) { return reinterpret_cast<const WCHAR*>(text.data()); }

// Long texts are measured in growing pieces: a line rarely holds more than a few hundred characters.
constexpr std::size_t first_piece = 256;

} // namespace

Extent DcMeasure::extent(std::u16string_view text) const {
    SIZE size{};
    GetTextExtentPoint32W(dc_, wide(text), static_cast<int>(text.size()), &size);
    return {static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

std::size_t DcMeasure::fit(std::u16string_view text, int max_width) const {
    // Negative room or empty text fits no characters.
    if (max_width < 0 || text.empty()) return 0;
    std::size_t piece = first_piece;
    for (;;) {
        std::size_t length = std::min(piece, text.size());
        INT fitted = 0;
        SIZE size{};
        if (!GetTextExtentExPointW(dc_, wide(text), static_cast<int>(length), max_width, &fitted, nullptr, &size))
            return 0;
        // If fewer than length characters fit, the answer lies inside this piece; otherwise a
        // longer piece is tried (256, then 1024, then 4096) until the whole text is covered. A
        // failed GDI call gives 0.
        if (static_cast<std::size_t>(fitted) < length || length == text.size()) return static_cast<std::size_t>(fitted);
        piece *= 4;
    }
}

bool font_metrics(HDC dc, FontMetrics& metrics) {
    TEXTMETRICW tm{};
    if (!GetTextMetricsW(dc, &tm)) return false;
    metrics.height = static_cast<int>(tm.tmHeight);
    metrics.ascent = static_cast<int>(tm.tmAscent);
    metrics.average_width = static_cast<int>(tm.tmAveCharWidth);
    return true;
}

} // namespace layer::user::draw_text
