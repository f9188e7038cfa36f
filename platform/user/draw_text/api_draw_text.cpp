// DrawTextW: lays the text out with the DC's font and draws it through the GDI text calls.
#include "user/draw_text/dc_measure.h"
#include "user/draw_text/format_flags.h"
#include "user/draw_text/text_layout.h"

#include "win32.h"

#include <algorithm>
#include <string_view>

namespace {

using namespace layer::user::draw_text;

std::u16string_view source_text(LPCWSTR text, int count) {
    const auto* chars = reinterpret_cast<const char16_t*>(text);
    if (count >= 0) return {chars, static_cast<std::size_t>(count)};
    return std::u16string_view(chars);
}

// The prefix underline is a one-pixel pen line in the text colour, leaving the current position
// at its end as the platform does. Unless DT_NOCLIP, it is cut to the rectangle, edges included.
void draw_underline(HDC dc, PlacedUnderline line, const RECT& rect, bool clip) {
    if (clip) {
        if (line.y < rect.top || line.y > rect.bottom) return;
        line.x0 = std::max(line.x0, static_cast<int>(rect.left));
        line.x1 = std::min(line.x1, static_cast<int>(rect.right));
        if (line.x0 > line.x1) return;
    }
    HPEN pen = CreatePen(PS_SOLID, 1, GetTextColor(dc));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, line.x0, line.y, nullptr);
    LineTo(dc, line.x1, line.y);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void draw_lines(HDC dc, const TextLayout& layout, const RECT& rect, bool clip) {
    for (const PlacedLine& line : layout.lines) {
        for (const PlacedRun& run : line.runs)
            ExtTextOutW(dc, run.x, run.y, clip ? ETO_CLIPPED : 0, &rect, reinterpret_cast<const WCHAR*>(run.text.data()),
                        static_cast<UINT>(run.text.size()), nullptr);
        if (line.underline) draw_underline(dc, *line.underline, rect, clip);
    }
}

} // namespace

int WINAPI DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format) {
    if (dc == nullptr || text == nullptr || rect == nullptr) return 0;
    FontMetrics font;
    if (!font_metrics(dc, font)) return 0;
    if (count < 0 && text[0] == 0) {
        // An empty NUL-terminated text: nothing is measured, only the line's height reported.
        if (has(format, format::calc_rect)) {
            rect->right = rect->left;
            rect->bottom = rect->top + (has(format, format::single_line) ? font.height : 0);
        }
        return font.height;
    }
    // A count of zero with text present draws nothing; an empty text lays out one empty line.
    if (count == 0 && text[0] != 0) return font.height;

    std::u16string_view source = source_text(text, count);
    DcMeasure measure(dc);
    Box box{static_cast<int>(rect->left), static_cast<int>(rect->top), static_cast<int>(rect->right),
            static_cast<int>(rect->bottom)};
    TextLayout layout = lay_out_text(source, format, box, font, measure);
    if (has(format, format::calc_rect)) {
        rect->right = rect->left + layout.width;
        rect->bottom = rect->top + layout.height;
    } else {
        draw_lines(dc, layout, *rect, !has(format, format::no_clip));
    }
    // Zero would read as failure: a line that ends exactly at the rectangle's top reports 1.
    return layout.height == 0 ? 1 : layout.height;
}
