// Pens (CreatePen, ExtCreatePen with the platform's checks) and fonts, kept as their records.
#include "handle_table.h"
#include "pattern_source.h"
#include "stock_objects.h"

using namespace layer::gdi;

namespace {

// Both callers hold the GDI lock; the handle table takes ownership of the record.
HPEN add_pen(std::unique_ptr<Pen> pen) { return static_cast<HPEN>(add_object(std::move(pen))); }

} // namespace

HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
    GdiGuard guard(gdi_mutex());
    // A PS_NULL request gives the shared stock NULL_PEN, so no record is made and the width and
    // colour are ignored.
    if (style == static_cast<int>(PS_NULL)) return static_cast<HPEN>(stock_object(NULL_PEN));
    auto p = std::make_unique<Pen>();
    // Styles other than the seven plain ones are taken as solid, as on the reference platform.
    p->style = style >= 0 && style <= static_cast<int>(PS_INSIDEFRAME) ? static_cast<DWORD>(style) : PS_SOLID;
    // A negative width is taken by its magnitude: a width of -3 makes a 3-wide pen.
    p->width = static_cast<DWORD>(width < 0 ? -width : width);
    p->color = color;
    return add_pen(std::move(p));
}

HPEN WINAPI CreatePenIndirect(const LOGPEN* pen) {
    if (!pen) return nullptr;
    // Only lopnWidth.x is used; lopnWidth.y plays no part.
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HPEN WINAPI ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD style_count, const DWORD* styles) {
    // Each refusal sets ERROR_INVALID_PARAMETER and returns a null pen.
    auto refuse = [] {
        SetLastError(ERROR_INVALID_PARAMETER);
        return static_cast<HPEN>(nullptr);
    };
    if (!brush) return refuse();
    const DWORD type = style & PS_TYPE_MASK;
    const DWORD kind = style & PS_STYLE_MASK;
    if (type != PS_COSMETIC && type != PS_GEOMETRIC) return refuse();
    if (kind > PS_ALTERNATE) return refuse();
    if (kind == PS_USERSTYLE) {
        // A user style with no dash lengths returns null without setting an error code.
        if (style_count == 0) return static_cast<HPEN>(nullptr);
        // At most 16 lengths are allowed, and at least one must be non-zero: {0, 0} is refused and
        // {0, 4} is accepted.
        if (style_count > 16 || !styles) return refuse();
        bool any = false;
        for (DWORD i = 0; i < style_count; ++i) any = any || styles[i] != 0;
        if (!any) return refuse();
    } else if (style_count != 0 || styles != nullptr) {
        return refuse();
    }
    // A cosmetic pen must be 1 wide with a solid brush; a geometric pen cannot use PS_ALTERNATE.
    if (type == PS_COSMETIC) {
        // Only geometric pens can keep inside a frame.
        if (width != 1 || brush->lbStyle != BS_SOLID || kind == PS_INSIDEFRAME) return refuse();
    } else if (kind == PS_ALTERNATE) {
        return refuse();
    }

    // The lock is taken only after the checks above, which read only the arguments.
    GdiGuard guard(gdi_mutex());
    // A null line kind or null brush gives the stock NULL_PEN, but only after the arguments have
    // passed validation.
    if (kind == PS_NULL || brush->lbStyle == BS_NULL) return static_cast<HPEN>(stock_object(NULL_PEN));
    auto p = std::make_unique<Pen>();
    p->extended = true;
    p->style = style;
    p->width = width;
    p->brush_style = brush->lbStyle;
    p->color = brush->lbColor;
    p->brush_hatch = brush->lbHatch;
    // For BS_PATTERN, lbHatch carries a bitmap handle and the pattern is built from it now; a
    // handle that names no bitmap is refused.
    if (brush->lbStyle == BS_PATTERN) {
        const Bitmap* b = find<Bitmap>(reinterpret_cast<HBITMAP>(brush->lbHatch));
        if (!b) return refuse();
        p->pattern = pattern_from_bitmap(*b);
    } else if (brush->lbStyle == BS_DIBPATTERNPT) {
        p->pattern = pattern_from_packed_dib(reinterpret_cast<const void*>(brush->lbHatch), brush->lbColor, {});
        if (!p->pattern) return refuse();
    } else if (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_HATCHED) {
        return refuse();
    }
    if (kind == PS_USERSTYLE) p->dashes.assign(styles, styles + style_count);
    return add_pen(std::move(p));
}

HFONT WINAPI CreateFontIndirectW(const LOGFONTW* font) {
    if (!font) return nullptr;
    GdiGuard guard(gdi_mutex());
    auto f = std::make_unique<Font>();
    f->log = *font;
    // The face name is forced to end inside the array, even when a caller's name fills all
    // LF_FACESIZE characters.
    f->log.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(add_object(std::move(f)));
}
