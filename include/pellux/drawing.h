// Free functions for every drawing operation: each acts on the current target (the window or
// the image chosen with set_target_image) through its drawing device. Before any target has been
// chosen they do nothing; queries then answer 0, and colour queries CLR_INVALID.
#pragma once

#include <cstddef>

#include <pellux/image.h>
#include <pellux/platform.h>

// The target as a whole.
void clear_target();                     // fills it with the background colour
void reset_defaults();                   // styles, colours, font, origin and clip as when made
int get_width();
int get_height();

// Colours and modes.
COLORREF get_line_color();
void set_line_color(COLORREF color);
COLORREF get_fill_color();
void set_fill_color(COLORREF color);
COLORREF get_text_color();
void set_text_color(COLORREF color);
COLORREF get_bk_color();
void set_bk_color(COLORREF color);
int get_bk_mode();                       // OPAQUE or TRANSPARENT
void set_bk_mode(int mode);
int get_rop2();                          // how drawn pixels combine with the target (R2_*)
void set_rop2(int mode);
int get_poly_fill_mode();                // ALTERNATE or WINDING
void set_poly_fill_mode(int mode);

// Coordinates and clipping.
void set_origin(int x, int y);           // where (0, 0) lies on the target
void get_aspect_ratio(float* x_scale, float* y_scale);
void set_aspect_ratio(float x_scale, float y_scale);
void set_clip_region(HRGN region);
void clear_clip_region();

// Line and fill styles.
void get_line_style(LINESTYLE* out);
void set_line_style(int style, int thickness = 1, const DWORD* pattern = nullptr, DWORD count = 0);
void select_line_style(LINESTYLE* style);
void get_fill_style(FILLSTYLE* out);
void set_fill_style(int style, int hatch = 0, IMAGE* pattern = nullptr);
void set_fill_pattern(const BYTE* pattern);  // 8 rows of 8 bits
void select_fill_style(FILLSTYLE* style);

// Pixels and the current position.
void put_pixel(int x, int y, COLORREF color);
void putpixel(int x, int y, COLORREF color);  // the same; the converter's output calls it
void move_to(int x, int y);
void move_rel(int dx, int dy);
int get_x();
int get_y();

// Lines and curves, in the line style and colour.
void draw_line(int x1, int y1, int x2, int y2);
void draw_line_rel(int dx, int dy);
void draw_line_to(int x, int y);
void draw_polyline(const POINT* points, int count);
void draw_bezier(const POINT* points, int count);  // 1 + 3n points
void draw_arc(int left, int top, int right, int bottom, double start, double end);  // radians
void arc_endpoints(int left, int top, int right, int bottom, double start, double end, int* start_x,
                   int* start_y, int* end_x, int* end_y);

// Closed shapes in four forms: draw_ outlines, fill_ outlines and fills, paint_ fills without an
// outline, erase_ fills with the background colour.
void draw_rectangle(int left, int top, int right, int bottom);
void fill_rectangle(int left, int top, int right, int bottom);
void paint_rectangle(int left, int top, int right, int bottom);
void erase_rectangle(int left, int top, int right, int bottom);
void draw_circle(int x, int y, int radius);
void fill_circle(int x, int y, int radius);
void paint_circle(int x, int y, int radius);
void erase_circle(int x, int y, int radius);
void draw_ellipse(int left, int top, int right, int bottom);
void fill_ellipse(int left, int top, int right, int bottom);
void paint_ellipse(int left, int top, int right, int bottom);
void erase_ellipse(int left, int top, int right, int bottom);
void draw_round_rect(int left, int top, int right, int bottom, int corner_width, int corner_height);
void fill_round_rect(int left, int top, int right, int bottom, int corner_width, int corner_height);
void paint_round_rect(int left, int top, int right, int bottom, int corner_width, int corner_height);
void erase_round_rect(int left, int top, int right, int bottom, int corner_width, int corner_height);
void draw_pie(int left, int top, int right, int bottom, double start, double end);
void fill_pie(int left, int top, int right, int bottom, double start, double end);
void paint_pie(int left, int top, int right, int bottom, double start, double end);
void erase_pie(int left, int top, int right, int bottom, double start, double end);
void draw_polygon(const POINT* points, int count);
void fill_polygon(const POINT* points, int count);
void paint_polygon(const POINT* points, int count);
void erase_polygon(const POINT* points, int count);
void flood_fill(int x, int y, COLORREF color, int fill_type = FLOODFILLBORDER);

// Text, in UTF-16 or UTF-8.
void out_text(const WCHAR* text);        // at the current position, which moves past it
void out_text(const char* text);
void out_text_at(int x, int y, const WCHAR* text);
void out_text_at(int x, int y, const char* text);
int draw_text_in_rect(const WCHAR* text, RECT* rect, UINT format);  // DT_* flags
int draw_text_in_rect(const char* text, RECT* rect, UINT format);
int text_width(const WCHAR* text);
int text_width(const char* text);
int text_height(const WCHAR* text);
int text_height(const char* text);

// Fonts. A null face keeps the current face (set_text_style_full: lets the platform choose).
void get_text_style(LOGFONTW* out);
void select_text_style(const LOGFONTW* font);
void set_text_style(int height, int width, const WCHAR* face);
void set_text_style(int height, int width, const char* face);
void set_text_style(int height, int width, std::nullptr_t face);
void set_text_style_ext(int height, int width, const WCHAR* face, int escapement, int orientation, int weight,
                        BYTE italic, BYTE underline, BYTE strike_out);
void set_text_style_ext(int height, int width, const char* face, int escapement, int orientation, int weight,
                        BYTE italic, BYTE underline, BYTE strike_out);
void set_text_style_ext(int height, int width, std::nullptr_t face, int escapement, int orientation, int weight,
                        BYTE italic, BYTE underline, BYTE strike_out);
void set_text_style_full(int height, int width, const WCHAR* face, int escapement, int orientation, int weight,
                         BYTE italic, BYTE underline, BYTE strike_out, BYTE charset, BYTE out_precision,
                         BYTE clip_precision, BYTE quality, BYTE pitch_and_family);
void set_text_style_full(int height, int width, const char* face, int escapement, int orientation, int weight,
                         BYTE italic, BYTE underline, BYTE strike_out, BYTE charset, BYTE out_precision,
                         BYTE clip_precision, BYTE quality, BYTE pitch_and_family);
void set_text_style_full(int height, int width, std::nullptr_t face, int escapement, int orientation, int weight,
                         BYTE italic, BYTE underline, BYTE strike_out, BYTE charset, BYTE out_precision,
                         BYTE clip_precision, BYTE quality, BYTE pitch_and_family);
