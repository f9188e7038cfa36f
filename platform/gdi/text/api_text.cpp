// Text entry points: metrics and extents of the selected font, alignment, drawing.
#include "font_cache.h"
#include "text_layout.h"
#include "text_output.h"
#include "gdi/handle_table.h"

#include <algorithm>
#include <cstring>

using namespace layer::gdi;

HFONT WINAPI CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strike_out, DWORD charset, DWORD out_precision,
                         DWORD clip_precision, DWORD quality, DWORD pitch_and_family, LPCWSTR face) {
    LOGFONTW log{};
    log.lfHeight = height;
    log.lfWidth = width;
    log.lfEscapement = escapement;
    log.lfOrientation = orientation;
    log.lfWeight = weight;
    // Each DWORD flag argument keeps only its low byte.
    log.lfItalic = static_cast<BYTE>(italic);
    log.lfUnderline = static_cast<BYTE>(underline);
    log.lfStrikeOut = static_cast<BYTE>(strike_out);
    log.lfCharSet = static_cast<BYTE>(charset);
    log.lfOutPrecision = static_cast<BYTE>(out_precision);
    log.lfClipPrecision = static_cast<BYTE>(clip_precision);
    log.lfQuality = static_cast<BYTE>(quality);
    log.lfPitchAndFamily = static_cast<BYTE>(pitch_and_family);
    // At most LF_FACESIZE - 1 characters are copied into the zeroed struct, so the name always
    // ends in a terminator; a longer name is cut short. A null face leaves the name empty.
    if (face)
        for (int i = 0; i < LF_FACESIZE - 1 && face[i]; ++i) log.lfFaceName[i] = face[i];
    return CreateFontIndirectW(&log);
}

BOOL WINAPI GetTextMetricsW(HDC handle, LPTEXTMETRICW metrics) {
    GdiGuard guard(gdi_mutex());
    DeviceContext* dc = find<DeviceContext>(handle);
    if (!dc || !metrics) return FALSE;
    // The font is realized under the identity transform, so the DC's world transform does not
    // scale the metrics.
    const auto font = dc_font_logical(*dc);
    if (!font->valid()) return FALSE;
    *metrics = font->metrics();
    return TRUE;
}

// With no buffer, the length the name needs with its terminator; otherwise the characters
// copied with the terminator.
int WINAPI GetTextFaceW(HDC handle, int capacity, LPWSTR face) {
    GdiGuard guard(gdi_mutex());
    DeviceContext* dc = find<DeviceContext>(handle);
    if (!dc) return 0;
    const std::u16string& name = dc_font_logical(*dc)->face_name();
    // With the name "Arial" and no buffer, the result is 6. With capacity 4, "Ari" and a
    // terminator are written and 4 is returned.
    if (!face) return static_cast<int>(name.size()) + 1;
    // A zero or negative capacity writes nothing, even with a buffer.
    if (capacity <= 0) return 0;
    const int copied = std::min(static_cast<int>(name.size()), capacity - 1);
    for (int i = 0; i < copied; ++i) face[i] = name[static_cast<std::size_t>(i)];
    face[copied] = 0;
    return copied + 1;
}

BOOL WINAPI GetTextExtentPoint32W(HDC handle, LPCWSTR text, int count, LPSIZE size) {
    return GetTextExtentExPointW(handle, text, count, 0, nullptr, nullptr, size);
}

BOOL WINAPI GetTextExtentExPointW(HDC handle, LPCWSTR text, int count, int max_extent, LPINT fit, LPINT dx,
                                  LPSIZE size) {
    GdiGuard guard(gdi_mutex());
    DeviceContext* dc = find<DeviceContext>(handle);
    // A count of 0 with null text is accepted. `size` is required; `fit` and `dx` may be null.
    if (!dc || count < 0 || (count > 0 && !text) || !size) return FALSE;
    const auto font = dc_font_logical(*dc);
    if (!font->valid()) return FALSE;
    // Measuring uses the identity-transform font, as GetTextMetricsW does; `max_extent` and `dx`
    // pass straight to measure_text.
    const TextExtent extent = measure_text(*font, text, static_cast<std::size_t>(count), max_extent, dx);
    // An empty string measures 0 by 0, as on the platform.
    size->cx = extent.width;
    size->cy = count > 0 ? font->metrics().tmHeight : 0;
    if (fit) *fit = extent.fit;
    return TRUE;
}

UINT WINAPI SetTextAlign(HDC handle, UINT align) {
    GdiGuard guard(gdi_mutex());
    DeviceContext* dc = find<DeviceContext>(handle);
    if (!dc) return GDI_ERROR;
    const UINT old = dc->text_align;
    // Only the bits in TA_MASK are stored. The old value is returned, or GDI_ERROR for an unknown
    // handle.
    dc->text_align = align & TA_MASK;
    return old;
}

UINT WINAPI GetTextAlign(HDC handle) {
    GdiGuard guard(gdi_mutex());
    const DeviceContext* dc = find<DeviceContext>(handle);
    return dc ? dc->text_align : GDI_ERROR;
}

BOOL WINAPI ExtTextOutW(HDC handle, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                        const INT* dx) {
    GdiGuard guard(gdi_mutex());
    DeviceContext* dc = find<DeviceContext>(handle);
    if (!dc || (count > 0 && !text)) return FALSE;
    // Once the handle and text pass these checks, the call returns TRUE whatever draw_text does.
    draw_text(*dc, x, y, options, rect, text, count, dx);
    return TRUE;
}

BOOL WINAPI TextOutW(HDC handle, int x, int y, LPCWSTR text, int count) {
    // A negative count is refused here, before ExtTextOutW takes it as an unsigned count.
    if (count < 0) return FALSE;
    return ExtTextOutW(handle, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}
