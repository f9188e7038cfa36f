/*
 * Draws a string on a device context in this order: the ETO_OPAQUE rectangle, the opaque
 * background cell, the glyphs, the underline and strikeout bands, and then the current position
 * when the alignment asks for it. lay_out supplies the glyphs, their offsets and the width. The
 * alignment turns these into a shift along the baseline and a drop down from it, and a Frame built
 * from the escapement maps those two distances to logical points. Glyphs are placed by one of
 * three paths, chosen by whether the text is turned, transformed or given explicit advances, and
 * the painter clips to the ETO_CLIPPED box on the device.
 */
#include "text_output.h"

#include "escapement_placement.h"
#include "font_cache.h"
#include "glyph_painter.h"
#include "text_layout.h"
#include "gdi/handle_table.h"
#include "gdi/transform.h"

#include <algorithm>
#include <cmath>

namespace layer::gdi {

namespace {

// A logical rectangle's box on the device.
RECT device_box(const XFORM& xform, const RECT& r) {
    // All four corners are mapped because a rotation or shear can make any of them the extreme
    // one; the box is their bounds.
    const POINT corners[4] = {to_device(xform, r.left, r.top), to_device(xform, r.right, r.top),
                              to_device(xform, r.left, r.bottom), to_device(xform, r.right, r.bottom)};
    RECT box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const POINT& p : corners) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

// Swaps reversed edges so that left <= right and top <= bottom before any mapping.
RECT ordered(const RECT& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

// Without the cross terms a rectangle stays a rectangle on the device, so it can be filled as one.
bool axis_aligned(const XFORM& x) { return x.eM12 == 0 && x.eM21 == 0; }

// Along the baseline and down from it, in logical units with y down.
struct Frame {
    PointF origin;
    PointF along;
    PointF down;
    // The point a units along the baseline and d units down from it. With an escapement of 900,
    // along is (0, -1) and down is (1, 0), so at(10, 0) lies 10 units above the origin.
    PointF at(double a, double d) const {
        return {origin.x + along.x * a + down.x * d, origin.y + along.y * a + down.y * d};
    }
};

} // namespace

void draw_text(DeviceContext& dc, int x, int y, UINT options, const RECT* rect, const WCHAR* text,
               std::size_t count, const INT* dx) {
    const std::shared_ptr<RealizedFont> logical = dc_font_logical(dc);
    const std::shared_ptr<RealizedFont> device = dc_font(dc);
    if (!logical->valid() || !device->valid()) return;
    const TEXTMETRICW& tm = logical->metrics();
    LOGFONTW log{};
    if (const Font* f = find<Font>(dc.font)) log = f->log;
    const XFORM& xform = dc.xform;
    // Only the linear part counts; a pure translation leaves glyphs upright and unscaled.
    const bool transformed = xform.eM11 != 1 || xform.eM12 != 0 || xform.eM21 != 0 || xform.eM22 != 1;
    const bool turned = log.lfEscapement != 0 || log.lfOrientation != 0 || transformed;
    // Turned text is laid out with measured advances as placement too, so glyph offsets agree with
    // the width the string measures.
    const TextLayout layout = lay_out(*logical, text, count, dx, turned);

    const UINT align = dc.text_align;
    const POINT reference = (align & TA_UPDATECP) ? dc.position : POINT{x, y};
    // The escapement is in tenths of a degree and is turned into radians: 900 becomes pi/2.
    const double escapement = static_cast<double>(log.lfEscapement) * 3.14159265358979323846 / 1800.0;
    Frame frame{{double(reference.x), double(reference.y)},
                {std::cos(escapement), -std::sin(escapement)},
                {std::sin(escapement), std::cos(escapement)}};
    int shift = 0;
    // TA_CENTER's bits include TA_RIGHT's, so the mask yields left (0), right or centre. A width
    // of 100 centred gives a shift of -50.
    switch (align & TA_CENTER) {
    case TA_RIGHT: shift = -layout.width; break;
    case TA_CENTER: shift = -layout.width / 2; break;
    default: break;
    }
    int drop = 0;
    // Moves the origin onto the baseline: from the cell's top it drops by the ascent, and from its
    // bottom it rises by the descent.
    switch (align & TA_BASELINE) {
    case TA_BASELINE: drop = 0; break;
    case TA_BOTTOM: drop = -static_cast<int>(tm.tmDescent); break;
    default: drop = static_cast<int>(tm.tmAscent); break;
    }
    frame.origin = frame.at(shift, drop);

    std::optional<RECT> clip;
    // The clip box is the device bounds of the logical rectangle, so under rotation it covers more
    // than the rectangle itself.
    if (rect && (options & ETO_CLIPPED)) clip = device_box(xform, ordered(*rect));
    GlyphPainter painter(dc, clip ? &*clip : nullptr);
    if (painter.valid()) {
        if (rect && (options & ETO_OPAQUE)) {
            const RECT r = ordered(*rect);
            if (axis_aligned(xform)) {
                painter.rect(device_box(xform, r), dc.bk_color);
            } else {
                const PointF q[4] = {apply(xform, r.left, r.top), apply(xform, r.right, r.top),
                                     apply(xform, r.right, r.bottom), apply(xform, r.left, r.bottom)};
                painter.quad(q, dc.bk_color);
            }
        }
        // Fills the strip between from and to below the baseline across the whole layout width;
        // negative values lie above the baseline.
        const auto band = [&](double from, double to, COLORREF color) {
            const PointF corners[4] = {frame.at(0, from), frame.at(layout.width, from), frame.at(layout.width, to),
                                       frame.at(0, to)};
            if (escapement == 0 && axis_aligned(xform)) {
                painter.rect(device_box(xform, ordered(RECT{static_cast<LONG>(std::lround(corners[0].x)),
                                                            static_cast<LONG>(std::lround(corners[0].y)),
                                                            static_cast<LONG>(std::lround(corners[2].x)),
                                                            static_cast<LONG>(std::lround(corners[2].y))})),
                             color);
            } else {
                PointF q[4];
                for (int i = 0; i < 4; ++i) q[i] = apply(xform, corners[i].x, corners[i].y);
                painter.quad(q, color);
            }
        };
        // Painted before the glyphs so they land on top of the background.
        if (dc.bk_mode == OPAQUE) band(-static_cast<double>(tm.tmAscent), static_cast<double>(tm.tmDescent), dc.bk_color);
        // Here the device font's own advances step each glyph and layout.offsets go unused. The
        // pen is rounded once, so the integer steps add up without rounding drift.
        if (turned && !dx && transformed) {
            // Through a world transform glyphs step by their own advances on the device, from
            // a start that the alignment by the cell's top or bottom moves straight down.
            const PointF on_baseline = frame.at(0, -drop);
            // on_baseline undoes the drop but keeps the shift: it is the reference moved along the
            // baseline only.
            PointF start = apply(xform, on_baseline.x, on_baseline.y);
            // With no escapement, the drop is taken from the device font in device units and added
            // straight down. With an escapement, the transformed baseline origin is used instead.
            if (drop != 0 && log.lfEscapement == 0) {
                start.y += device->device_drop(drop > 0);
            } else if (drop != 0) {
                start = apply(xform, frame.origin.x, frame.origin.y);
            }
            POINT pen{round_coordinate(start.x), round_coordinate(start.y)};
            for (const GlyphRef g : layout.glyphs) {
                painter.glyph(device->image(g), pen.x, pen.y, dc.text_color);
                const POINT step = device->device_advance(g);
                pen.x += step.x;
                pen.y += step.y;
            }
        } else if (turned && !dx) {
            // Turned by the escapement alone, glyphs go by their measured advances along the
            // baseline.
            const EscapementPlacement placement(log.lfEscapement);
            // The world transform only moves the text here.
            const POINT start = placement.start(to_device(xform, reference.x, reference.y), drop, shift);
            // Each glyph is placed from its logical offset along the turned baseline, starting
            // from the device reference moved by drop and shift.
            for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
                const POINT at = placement.along(start, layout.offsets[i]);
                painter.glyph(device->image(layout.glyphs[i]), at.x, at.y, dc.text_color);
            }
        } else {
            // Upright text, and any text given dx, comes here: each glyph's offset goes through
            // the frame and the transform and is rounded on its own.
            for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
                const PointF p = frame.at(layout.offsets[i], 0);
                const PointF d = apply(xform, p.x, p.y);
                painter.glyph(device->image(layout.glyphs[i]), round_coordinate(d.x), round_coordinate(d.y), dc.text_color);
            }
        }
        // Decoration bands are painted after the glyphs, over them.
        const TextDecoration& deco = logical->decoration();
        if (log.lfUnderline)
            band(deco.underline_offset, deco.underline_offset + deco.underline_size, dc.text_color);
        if (log.lfStrikeOut)
            band(deco.strikeout_offset, deco.strikeout_offset + deco.strikeout_size, dc.text_color);
    }
    // The position is updated even when the painter could not paint.
    if (align & TA_UPDATECP) {
        // Left alignment moves past the text, right moves back by its width, and centre stays put.
        // With width 100, escapement 0 and TA_LEFT from (0,0), the position becomes (100,0); the
        // drop is not applied.
        int move = 0;
        switch (align & TA_CENTER) {
        case TA_RIGHT: move = -layout.width; break;
        case TA_CENTER: move = 0; break;
        default: move = layout.width; break;
        }
        dc.position = {static_cast<LONG>(std::lround(reference.x + frame.along.x * move)),
                       static_cast<LONG>(std::lround(reference.y + frame.along.y * move))};
    }
}

} // namespace layer::gdi
