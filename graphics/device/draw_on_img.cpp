// The image device: drawing state, pixels and the current position of the current target.
#include "draw_on_img.h"

#include <cstring>

#include "direct_pixel.h"
#include "graph_state.h"
#include <pellux/image.h>

namespace Pellux {

namespace {

// Every device call works on the current target and its DC from graph_state; a target must have
// been chosen first, since target() dereferences it directly.
IMAGE& target() { return *graph_state.target; }
HDC dc() { return graph_state.target_dc; }

} // namespace

DrawOnImg::~DrawOnImg() = default;

void DrawOnImg::clear_target() {
    IMAGE& image = target();
    const DWORD pixel = swap_red_blue(image.bk_color);
    const size_t count = image.buffer ? static_cast<size_t>(image.width) * static_cast<size_t>(image.height) : 0;
    const BYTE low = static_cast<BYTE>(pixel);
    // Example: grey 0x808080 has three equal bytes, so memset writes 0x80 into every byte of each
    // pixel.
    if (low == static_cast<BYTE>(pixel >> 8) && low == static_cast<BYTE>(pixel >> 16)) {
        // Greys fill byte by byte; the top byte of every pixel takes the same value.
        if (count) std::memset(image.buffer, low, count * 4);
    } else {
        for (size_t i = count; i-- > 0;) image.buffer[i] = pixel;
    }
    // Clearing also returns the current position to the origin, in the DC and in the image's own x
    // and y.
    move_to(0, 0);
}

COLORREF DrawOnImg::get_line_color() { return target().line_color; }
COLORREF DrawOnImg::get_text_color() { return target().text_color; }
COLORREF DrawOnImg::get_bk_color() { return target().bk_color; }
COLORREF DrawOnImg::get_fill_color() { return target().fill_color; }

void DrawOnImg::set_text_color(COLORREF color) {
    // The getters read the image's field rather than the DC, so both are updated together.
    target().text_color = color;
    SetTextColor(dc(), color);
}

void DrawOnImg::set_bk_color(COLORREF color) {
    target().bk_color = color;
    SetBkColor(dc(), color);
}

// Background mode, like the mix and polygon fill modes, lives only in the DC; the image keeps no
// copy of it.
int DrawOnImg::get_bk_mode() { return GetBkMode(dc()); }
void DrawOnImg::set_bk_mode(int mode) { SetBkMode(dc(), mode); }

void DrawOnImg::set_origin(int x, int y) {
    IMAGE& image = target();
    // Only the translation changes; the scale set by set_aspect_ratio stays. The image keeps the
    // transform so that copies and direct pixel reads can rely on it.
    image.xform.eDx = static_cast<FLOAT>(x);
    image.xform.eDy = static_cast<FLOAT>(y);
    SetWorldTransform(dc(), &image.xform);
}

// clip_selected makes direct pixel reads fall back to GetPixel while a region is in force; a null
// region removes the clip.
void DrawOnImg::set_clip_region(HRGN region) {
    // A region the platform refuses leaves the old clip in place.
    if (SelectClipRgn(dc(), region) != ERROR) target().clip_selected = region != nullptr;
}

void DrawOnImg::clear_clip_region() {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const int clipped = GetClipRgn(dc(), region);
    // -1: the region could not be read (no region object, no DC); clearing everything then would
    // wipe what the clip region protects.
    if (clipped < 0) {
        if (region) DeleteObject(region);
        return;
    }
    // GetClipRgn gives 1 with a region and 0 without; the region is in device units, so it is
    // filled under the identity transform and the image's own transform is restored afterwards.
    if (clipped > 0) {
        HBRUSH brush = CreateSolidBrush(target().bk_color);
        SetWorldTransform(dc(), &graph_state.identity_xform);
        FillRgn(dc(), region, brush);
        SetWorldTransform(dc(), &target().xform);
        DeleteObject(brush);
    } else {
        // Without a clip region the whole surface is cleared instead, current position included.
        clear_target();
    }
    DeleteObject(region);
}

void DrawOnImg::get_line_style(LINESTYLE* out) {
    // LINESTYLE assignment copies a user pattern into out, which then owns its copy.
    if (out) *out = target().line_style;
}

void DrawOnImg::get_fill_style(FILLSTYLE* out) {
    if (out) *out = target().fill_style;
}

void DrawOnImg::get_aspect_ratio(float* x_scale, float* y_scale) {
    if (x_scale) *x_scale = target().xform.eM11;
    if (y_scale) *y_scale = target().xform.eM22;
}

void DrawOnImg::set_aspect_ratio(float x_scale, float y_scale) {
    IMAGE& image = target();
    image.xform.eM11 = x_scale;
    image.xform.eM22 = y_scale;
    SetWorldTransform(dc(), &image.xform);
}

int DrawOnImg::get_rop2() { return GetROP2(dc()); }
void DrawOnImg::set_rop2(int mode) { SetROP2(dc(), mode); }
int DrawOnImg::get_poly_fill_mode() { return GetPolyFillMode(dc()); }
void DrawOnImg::set_poly_fill_mode(int mode) { SetPolyFillMode(dc(), mode); }

void DrawOnImg::reset_defaults() { target().reset_defaults(); }

// Reads the buffer straight when transform and clip allow it, otherwise asks the DC.
COLORREF DrawOnImg::get_pixel(int x, int y) { return target_pixel(target(), dc(), x, y); }
void DrawOnImg::put_pixel(int x, int y, COLORREF color) { SetPixelV(dc(), x, y, color); }

// The image keeps its own x and y so that relative moves and line_to work from them.
void DrawOnImg::move_to(int x, int y) {
    MoveToEx(dc(), x, y, nullptr);
    target().x = x;
    target().y = y;
}

void DrawOnImg::move_rel(int dx, int dy) { move_to(target().x + dx, target().y + dy); }

int DrawOnImg::get_width() { return target().width; }
int DrawOnImg::get_height() { return target().height; }
int DrawOnImg::get_x() { return target().x; }
int DrawOnImg::get_y() { return target().y; }

} // namespace Pellux
