// The free drawing functions: each hands its call to the current target's device.
#include <pellux/drawing.h>

#include "draw_on_img.h"
#include "graph_state.h"
#include "utf8_text.h"

namespace {

// Each wrapper below checks this pointer, so with no current device a call does nothing, output
// arguments are left as they were, and getters return a fallback of their own instead of asking
// the device.
Pellux::DrawOnImg* device() { return graph_state.current_device; }

// A null face typed as const WCHAR* selects the UTF-16 overloads; a bare nullptr would instead
// match the std::nullptr_t overloads below, which forward back here.
const WCHAR* no_face() { return nullptr; }

} // namespace

// With no device nothing is cleared and no error is reported.
void clear_target() {
    if (Pellux::DrawOnImg* d = device()) d->clear_target();
}

// CLR_INVALID is not an RGB value the device can hold, so a caller can tell "no device" from a
// real line colour.
COLORREF get_line_color() {
    Pellux::DrawOnImg* d = device();
    return d ? d->get_line_color() : CLR_INVALID;
}

void set_line_color(COLORREF color) {
    if (Pellux::DrawOnImg* d = device()) d->set_line_color(color);
}

COLORREF get_text_color() {
    Pellux::DrawOnImg* d = device();
    return d ? d->get_text_color() : CLR_INVALID;
}

void set_text_color(COLORREF color) {
    if (Pellux::DrawOnImg* d = device()) d->set_text_color(color);
}

COLORREF get_bk_color() {
    Pellux::DrawOnImg* d = device();
    return d ? d->get_bk_color() : CLR_INVALID;
}

void set_bk_color(COLORREF color) {
    if (Pellux::DrawOnImg* d = device()) d->set_bk_color(color);
}

// 0 is neither of the platform's background modes (transparent and opaque), so it marks the case
// where there is no device.
int get_bk_mode() {
    Pellux::DrawOnImg* d = device();
    return d ? d->get_bk_mode() : 0;
}

void set_bk_mode(int mode) {
    if (Pellux::DrawOnImg* d = device()) d->set_bk_mode(mode);
}

void set_origin(int x, int y) {
    if (Pellux::DrawOnImg* d = device()) d->set_origin(x, y);
}

void set_clip_region(HRGN region) {
    if (Pellux::DrawOnImg* d = device()) d->set_clip_region(region);
}

void clear_clip_region() {
    if (Pellux::DrawOnImg* d = device()) d->clear_clip_region();
}

// With no device the caller's record is not written, so it should be initialised before the call.
void get_line_style(LINESTYLE* out) {
    if (Pellux::DrawOnImg* d = device()) d->get_line_style(out);
}

// The device keeps the lengths only for the user-defined kind with a non-null pattern and a
// non-zero count; that kind without lengths becomes a null pen, so nothing is drawn (style 7 turns
// into 5).
void set_line_style(int style, int thickness, const DWORD* pattern, DWORD count) {
    if (Pellux::DrawOnImg* d = device()) d->set_line_style(style, thickness, pattern, count);
}

// The device copies the record into the target's own unless it already is that record, then makes
// a new pen from it and deletes the old one.
void select_line_style(LINESTYLE* style) {
    if (Pellux::DrawOnImg* d = device()) d->select_line_style(style);
}

void get_fill_style(FILLSTYLE* out) {
    if (Pellux::DrawOnImg* d = device()) d->get_fill_style(out);
}

// For the pattern fills an image with no bitmap, no pixels, or zero width or height is refused,
// and the style and brush in force both stay.
void set_fill_style(int style, int hatch, IMAGE* pattern) {
    if (Pellux::DrawOnImg* d = device()) d->set_fill_style(style, hatch, pattern);
}

// The 8 bytes are the 8 rows, high bit leftmost; a set bit becomes white and a clear bit black, so
// a row byte of 0x81 sets only the pixels at x 0 and x 7.
void set_fill_pattern(const BYTE* pattern) {
    if (Pellux::DrawOnImg* d = device()) d->set_fill_pattern(pattern);
}

// As with line styles, the record is copied into the target first; a style with no matching brush
// kind leaves the current brush selected.
void select_fill_style(FILLSTYLE* style) {
    if (Pellux::DrawOnImg* d = device()) d->select_fill_style(style);
}

COLORREF get_fill_color() {
    Pellux::DrawOnImg* d = device();
    return d ? d->get_fill_color() : CLR_INVALID;
}

// Only a solid or hatched fill makes a new brush here; for a pattern fill the colour is recorded
// but the brush is unchanged.
void set_fill_color(COLORREF color) {
    if (Pellux::DrawOnImg* d = device()) d->set_fill_color(color);
}

void get_aspect_ratio(float* x_scale, float* y_scale) {
    if (Pellux::DrawOnImg* d = device()) d->get_aspect_ratio(x_scale, y_scale);
}

void set_aspect_ratio(float x_scale, float y_scale) {
    if (Pellux::DrawOnImg* d = device()) d->set_aspect_ratio(x_scale, y_scale);
}

// 0 is not one of the platform's mix modes, which start at 1.
int get_rop2() {
    Pellux::DrawOnImg* d = device();
    return d ? d->get_rop2() : 0;
}

void set_rop2(int mode) {
    if (Pellux::DrawOnImg* d = device()) d->set_rop2(mode);
}

// 0 is not one of the platform's polygon fill modes, which start at 1.
int get_poly_fill_mode() {
    Pellux::DrawOnImg* d = device();
    return d ? d->get_poly_fill_mode() : 0;
}

void set_poly_fill_mode(int mode) {
    if (Pellux::DrawOnImg* d = device()) d->set_poly_fill_mode(mode);
}

void reset_defaults() {
    if (Pellux::DrawOnImg* d = device()) d->reset_defaults();
}

void put_pixel(int x, int y, COLORREF color) {
    if (Pellux::DrawOnImg* d = device()) d->put_pixel(x, y, color);
}

void move_to(int x, int y) {
    if (Pellux::DrawOnImg* d = device()) d->move_to(x, y);
}

void move_rel(int dx, int dy) {
    if (Pellux::DrawOnImg* d = device()) d->move_rel(dx, dy);
}

void draw_line(int x1, int y1, int x2, int y2) {
    if (Pellux::DrawOnImg* d = device()) d->draw_line(x1, y1, x2, y2);
}

void draw_line_rel(int dx, int dy) {
    if (Pellux::DrawOnImg* d = device()) d->draw_line_rel(dx, dy);
}

void draw_line_to(int x, int y) {
    if (Pellux::DrawOnImg* d = device()) d->draw_line_to(x, y);
}

void draw_rectangle(int left, int top, int right, int bottom) {
    if (Pellux::DrawOnImg* d = device()) d->draw_rectangle(left, top, right, bottom);
}

void fill_rectangle(int left, int top, int right, int bottom) {
    if (Pellux::DrawOnImg* d = device()) d->fill_rectangle(left, top, right, bottom);
}

void paint_rectangle(int left, int top, int right, int bottom) {
    if (Pellux::DrawOnImg* d = device()) d->paint_rectangle(left, top, right, bottom);
}

void erase_rectangle(int left, int top, int right, int bottom) {
    if (Pellux::DrawOnImg* d = device()) d->erase_rectangle(left, top, right, bottom);
}

// With no device the four output coordinates are not written.
void arc_endpoints(int left, int top, int right, int bottom, double start, double end, int* start_x, int* start_y, int* end_x, int* end_y) {
    if (Pellux::DrawOnImg* d = device()) d->arc_endpoints(left, top, right, bottom, start, end, start_x, start_y, end_x, end_y);
}

void draw_circle(int x, int y, int radius) {
    if (Pellux::DrawOnImg* d = device()) d->draw_circle(x, y, radius);
}

void fill_circle(int x, int y, int radius) {
    if (Pellux::DrawOnImg* d = device()) d->fill_circle(x, y, radius);
}

void paint_circle(int x, int y, int radius) {
    if (Pellux::DrawOnImg* d = device()) d->paint_circle(x, y, radius);
}

void erase_circle(int x, int y, int radius) {
    if (Pellux::DrawOnImg* d = device()) d->erase_circle(x, y, radius);
}

void draw_ellipse(int left, int top, int right, int bottom) {
    if (Pellux::DrawOnImg* d = device()) d->draw_ellipse(left, top, right, bottom);
}

void fill_ellipse(int left, int top, int right, int bottom) {
    if (Pellux::DrawOnImg* d = device()) d->fill_ellipse(left, top, right, bottom);
}

void paint_ellipse(int left, int top, int right, int bottom) {
    if (Pellux::DrawOnImg* d = device()) d->paint_ellipse(left, top, right, bottom);
}

void erase_ellipse(int left, int top, int right, int bottom) {
    if (Pellux::DrawOnImg* d = device()) d->erase_ellipse(left, top, right, bottom);
}

void draw_round_rect(int left, int top, int right, int bottom, int corner_width, int corner_height) {
    if (Pellux::DrawOnImg* d = device()) d->draw_round_rect(left, top, right, bottom, corner_width, corner_height);
}

void fill_round_rect(int left, int top, int right, int bottom, int corner_width, int corner_height) {
    if (Pellux::DrawOnImg* d = device()) d->fill_round_rect(left, top, right, bottom, corner_width, corner_height);
}

void paint_round_rect(int left, int top, int right, int bottom, int corner_width, int corner_height) {
    if (Pellux::DrawOnImg* d = device()) d->paint_round_rect(left, top, right, bottom, corner_width, corner_height);
}

void erase_round_rect(int left, int top, int right, int bottom, int corner_width, int corner_height) {
    if (Pellux::DrawOnImg* d = device()) d->erase_round_rect(left, top, right, bottom, corner_width, corner_height);
}

void draw_arc(int left, int top, int right, int bottom, double start, double end) {
    if (Pellux::DrawOnImg* d = device()) d->draw_arc(left, top, right, bottom, start, end);
}

void draw_pie(int left, int top, int right, int bottom, double start, double end) {
    if (Pellux::DrawOnImg* d = device()) d->draw_pie(left, top, right, bottom, start, end);
}

void fill_pie(int left, int top, int right, int bottom, double start, double end) {
    if (Pellux::DrawOnImg* d = device()) d->fill_pie(left, top, right, bottom, start, end);
}

void paint_pie(int left, int top, int right, int bottom, double start, double end) {
    if (Pellux::DrawOnImg* d = device()) d->paint_pie(left, top, right, bottom, start, end);
}

void erase_pie(int left, int top, int right, int bottom, double start, double end) {
    if (Pellux::DrawOnImg* d = device()) d->erase_pie(left, top, right, bottom, start, end);
}

void draw_polyline(const POINT* points, int count) {
    if (Pellux::DrawOnImg* d = device()) d->draw_polyline(points, count);
}

void draw_polygon(const POINT* points, int count) {
    if (Pellux::DrawOnImg* d = device()) d->draw_polygon(points, count);
}

void fill_polygon(const POINT* points, int count) {
    if (Pellux::DrawOnImg* d = device()) d->fill_polygon(points, count);
}

void paint_polygon(const POINT* points, int count) {
    if (Pellux::DrawOnImg* d = device()) d->paint_polygon(points, count);
}

void erase_polygon(const POINT* points, int count) {
    if (Pellux::DrawOnImg* d = device()) d->erase_polygon(points, count);
}

void draw_bezier(const POINT* points, int count) {
    if (Pellux::DrawOnImg* d = device()) d->draw_bezier(points, count);
}

void flood_fill(int x, int y, COLORREF color, int fill_type) {
    if (Pellux::DrawOnImg* d = device()) d->flood_fill(x, y, color, fill_type);
}

// The device draws at the target's current position and then advances its x by the text's width; a
// null text draws nothing and leaves the position as it was.
void out_text(const WCHAR* text) {
    if (Pellux::DrawOnImg* d = device()) d->out_text(text);
}

void out_text_at(int x, int y, const WCHAR* text) {
    if (Pellux::DrawOnImg* d = device()) d->out_text_at(x, y, text);
}

// 0 is also what the device returns for a null text or rectangle, so the caller sees every such
// case as a failure.
int draw_text_in_rect(const WCHAR* text, RECT* rect, UINT format) {
    Pellux::DrawOnImg* d = device();
    return d ? d->draw_text_in_rect(text, rect, format) : 0;
}

// 0 covers no device, a null text and a text the platform could not measure alike.
int text_width(const WCHAR* text) {
    Pellux::DrawOnImg* d = device();
    return d ? d->text_width(text) : 0;
}

int text_height(const WCHAR* text) {
    Pellux::DrawOnImg* d = device();
    return d ? d->text_height(text) : 0;
}

// If the platform refuses to make or select the font, the font already selected stays in force.
void select_text_style(const LOGFONTW* font) {
    if (Pellux::DrawOnImg* d = device()) d->select_text_style(font);
}

// This form starts from an all-zero record, so every field comes from the arguments and a null
// face leaves the name empty for the platform to choose.
void set_text_style_full(int height, int width, const WCHAR* face, int escapement, int orientation, int weight, BYTE italic, BYTE underline, BYTE strike_out, BYTE charset, BYTE out_precision, BYTE clip_precision, BYTE quality, BYTE pitch_and_family) {
    if (Pellux::DrawOnImg* d = device()) d->set_text_style_full(height, width, face, escapement, orientation, weight, italic, underline, strike_out, charset, out_precision, clip_precision, quality, pitch_and_family);
}

// This form and the short one below start from the font currently selected, so fields they do not
// take, and the face when it is null, are kept.
void set_text_style_ext(int height, int width, const WCHAR* face, int escapement, int orientation, int weight, BYTE italic, BYTE underline, BYTE strike_out) {
    if (Pellux::DrawOnImg* d = device()) d->set_text_style_ext(height, width, face, escapement, orientation, weight, italic, underline, strike_out);
}

void set_text_style(int height, int width, const WCHAR* face) {
    if (Pellux::DrawOnImg* d = device()) d->set_text_style(height, width, face);
}

void get_text_style(LOGFONTW* out) {
    if (Pellux::DrawOnImg* d = device()) d->get_text_style(out);
}

// 0 here also stands for no device, so it cannot be told apart from an empty target.
int get_width() {
    Pellux::DrawOnImg* d = device();
    return d ? d->get_width() : 0;
}

int get_height() {
    Pellux::DrawOnImg* d = device();
    return d ? d->get_height() : 0;
}

int get_x() {
    Pellux::DrawOnImg* d = device();
    return d ? d->get_x() : 0;
}

int get_y() {
    Pellux::DrawOnImg* d = device();
    return d ? d->get_y() : 0;
}

// Forwards through put_pixel, so the null-device check applies here too.
void putpixel(int x, int y, COLORREF color) { put_pixel(x, y, color); }

// UTF-8 forms: the text is decoded once and handed on as UTF-16.
void out_text(const char* text) {
    // The decoded temporary lives until the end of the full expression, so the pointer from c_str
    // stays valid for the whole call.
    if (text) out_text(Pellux::utf16_from_utf8(text).c_str());
}

void out_text_at(int x, int y, const char* text) {
    if (text) out_text_at(x, y, Pellux::utf16_from_utf8(text).c_str());
}

int draw_text_in_rect(const char* text, RECT* rect, UINT format) {
    return text ? draw_text_in_rect(Pellux::utf16_from_utf8(text).c_str(), rect, format) : 0;
}

// A null text returns 0 without decoding anything.
int text_width(const char* text) { return text ? text_width(Pellux::utf16_from_utf8(text).c_str()) : 0; }

int text_height(const char* text) { return text ? text_height(Pellux::utf16_from_utf8(text).c_str()) : 0; }

void set_text_style(int height, int width, const char* face) {
    // A null face is sent on as a null wide face, so the face of the current font is kept.
    if (!face) return set_text_style(height, width, no_face());
    set_text_style(height, width, Pellux::utf16_from_utf8(face).c_str());
}

// A literal nullptr would be ambiguous between the const char* and const WCHAR* overloads; this
// one settles it.
void set_text_style(int height, int width, std::nullptr_t) { set_text_style(height, width, no_face()); }

void set_text_style_ext(int height, int width, const char* face, int escapement, int orientation, int weight,
                        BYTE italic, BYTE underline, BYTE strike_out) {
    // The decoded name is held in a local so its buffer outlives the call; a null face is passed
    // on as null, not as whatever decoding produced.
    const Pellux::WideText name = Pellux::utf16_from_utf8(face);
    set_text_style_ext(height, width, face ? name.c_str() : no_face(), escapement, orientation, weight, italic,
                       underline, strike_out);
}

void set_text_style_ext(int height, int width, std::nullptr_t, int escapement, int orientation, int weight,
                        BYTE italic, BYTE underline, BYTE strike_out) {
    set_text_style_ext(height, width, no_face(), escapement, orientation, weight, italic, underline, strike_out);
}

void set_text_style_full(int height, int width, const char* face, int escapement, int orientation, int weight,
                         BYTE italic, BYTE underline, BYTE strike_out, BYTE charset, BYTE out_precision,
                         BYTE clip_precision, BYTE quality, BYTE pitch_and_family) {
    // As above the local keeps the buffer alive; in this form a null face leaves the name empty
    // rather than keeping the current one.
    const Pellux::WideText name = Pellux::utf16_from_utf8(face);
    set_text_style_full(height, width, face ? name.c_str() : no_face(), escapement, orientation, weight, italic,
                        underline, strike_out, charset, out_precision, clip_precision, quality, pitch_and_family);
}

// Settles the same nullptr ambiguity for the full form.
void set_text_style_full(int height, int width, std::nullptr_t, int escapement, int orientation, int weight,
                         BYTE italic, BYTE underline, BYTE strike_out, BYTE charset, BYTE out_precision,
                         BYTE clip_precision, BYTE quality, BYTE pitch_and_family) {
    set_text_style_full(height, width, no_face(), escapement, orientation, weight, italic, underline, strike_out,
                        charset, out_precision, clip_precision, quality, pitch_and_family);
}
