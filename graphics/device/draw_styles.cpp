// Line and fill styles: the target's records, and the pen and brush made from them and selected
// into the target's device context.
#include "draw_on_img.h"

#include "graph_state.h"
#include <pellux/image.h>
#include "pattern_brush.h"

namespace Pellux {

namespace {

IMAGE& target() { return *graph_state.target; }

// Selects a new pen or brush and deletes the one it replaces. A null object (the platform
// refused it) is not selected: the previous one stays in force.
void select_new(HGDIOBJ object) {
    if (!object) return;
    DeleteObject(SelectObject(graph_state.target_dc, object));
}

// Whether an image can serve as a pattern: it has a surface with pixels.
bool usable_pattern(const IMAGE* image) {
    return image && image->bitmap && image->buffer && image->width > 0 && image->height > 0;
}

HBRUSH monochrome_pattern_brush(const IMAGE& pattern) {
    std::vector<BYTE> bits = monochrome_pattern_bits(pattern);
    HBITMAP bitmap = CreateBitmap(pattern.width, pattern.height, 1, 1, bits.data());
    if (!bitmap) return nullptr;
    LOGBRUSH description{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(bitmap)};
    HBRUSH brush = CreateBrushIndirect(&description);
    DeleteObject(bitmap);  // the brush keeps its own copy of the pattern
    return brush;
}

HBRUSH dib_pattern_brush(const IMAGE& pattern) {
    HGLOBAL block = bitmap_to_packed_dib(&pattern);
    if (!block) return nullptr;
    LOGBRUSH description{BS_DIBPATTERN, DIB_RGB_COLORS, reinterpret_cast<ULONG_PTR>(LockResource(block))};
    HBRUSH brush = CreateBrushIndirect(&description);
    GlobalFree(block);
    return brush;
}

} // namespace

void DrawOnImg::set_line_color(COLORREF color) {
    target().line_color = color;
    select_line_style(&target().line_style);
}

void DrawOnImg::set_line_style(int style, int thickness, const DWORD* pattern, DWORD count) {
    LINESTYLE& record = target().line_style;
    record.style = style;
    record.thickness = thickness;
    if ((style & LINE_KIND_MASK) == LINE_KIND_USER && pattern && count != 0)
        record.copy_pattern(pattern, count);
    else
        record.drop_pattern();
    select_line_style(&record);
}

void DrawOnImg::select_line_style(LINESTYLE* style) {
    IMAGE& image = target();
    if (!style) return;
    if (style != &image.line_style) image.line_style = *style;
    const LINESTYLE& record = image.line_style;
    DWORD pen_style = static_cast<DWORD>(record.style) | PS_GEOMETRIC;
    const bool user_kind = (record.style & LINE_KIND_MASK) == LINE_KIND_USER;
    // A user-defined kind without lengths draws nothing: the pen becomes a null pen (7 turns into
    // 5), every other bit kept.
    if (user_kind && (record.user_pattern_count == 0 || !record.user_pattern)) pen_style = (pen_style & ~DWORD{2}) | 5;
    if ((pen_style & LINE_KIND_MASK) != LINE_KIND_USER) {
        image.line_style.drop_pattern();
        image.line_style.user_pattern_count = 0;
    }
    const LOGBRUSH brush{BS_SOLID, image.line_color, 0};
    // A recorded count without lengths is never handed on: the platform would read past nothing.
    const DWORD count = record.user_pattern ? record.user_pattern_count : 0;
    select_new(ExtCreatePen(pen_style, static_cast<DWORD>(record.thickness), &brush, count, record.user_pattern));
}

void DrawOnImg::set_fill_color(COLORREF color) {
    IMAGE& image = target();
    image.fill_color = color;
    if (image.fill_style.style == BS_SOLID)
        select_new(CreateSolidBrush(color));
    else if (image.fill_style.style == BS_HATCHED)
        select_fill_style(&image.fill_style);
}

void DrawOnImg::set_fill_style(int style, int hatch, IMAGE* pattern) {
    FILLSTYLE& record = target().fill_style;
    if (is_pattern_fill(style)) {
        // Without a usable pattern the style and the brush stay as they were.
        if (!usable_pattern(pattern)) return;
        record.style = style;
        record.copy_pattern(*pattern);
    } else {
        record.style = style;
        if (style == BS_HATCHED) record.hatch = hatch;
    }
    select_fill_style(&record);
}

void DrawOnImg::set_fill_pattern(const BYTE* pattern) {
    if (!pattern) return;
    IMAGE local(8, 8);
    if (!local.buffer) return;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) local.buffer[y * 8 + x] = (pattern[y] >> (7 - x)) & 1 ? 0xFFFFFFu : 0u;
    set_fill_style(FILL_PATTERN, 0, &local);
}

void DrawOnImg::select_fill_style(FILLSTYLE* style) {
    IMAGE& image = target();
    if (!style) return;
    if (style != &image.fill_style) image.fill_style = *style;
    const FILLSTYLE& record = image.fill_style;
    switch (record.style) {
    case BS_SOLID:
    case BS_NULL:
    case BS_HATCHED: {
        const LOGBRUSH description{static_cast<UINT>(record.style), image.fill_color,
                                   static_cast<ULONG_PTR>(record.style == BS_HATCHED ? record.hatch : 0)};
        select_new(CreateBrushIndirect(&description));
        break;
    }
    case FILL_PATTERN:
        if (usable_pattern(record.pattern_image)) select_new(monochrome_pattern_brush(*record.pattern_image));
        break;
    case FILL_DIB_PATTERN:
        if (usable_pattern(record.pattern_image)) select_new(dib_pattern_brush(*record.pattern_image));
        break;
    default:
        break;  // no brush of that style: the brush in force stays
    }
}

} // namespace Pellux
