// gallery: one window with a sample of everything the library draws: every shape in its four
// forms, the line kinds, the fill styles (hatches and patterns), a few fonts and Chinese text.
//
//   gallery                 show the gallery until a key or a mouse click
//   gallery --save OUT.png  save the window to OUT.png and exit
//
// Coordinates are pixels from the window's top left corner, x to the right and y down. Boxes
// (left, top, right, bottom) include their left and top edges and stop just before right and
// bottom, as the platform draws them.
#include <pellux/pellux.h>

#include <cstring>
#include <iterator>

namespace {

constexpr int WIDTH = 480;
constexpr int HEIGHT = 320;
constexpr COLORREF PAPER = RGB(250, 247, 238);
constexpr COLORREF INK = RGB(30, 40, 90);
constexpr COLORREF PAINT = RGB(240, 160, 60);
constexpr COLORREF WHITE = RGB(255, 255, 255);

// Chooses a font. NONANTIALIASED_QUALITY asks for sharp glyphs, without grey edge pixels;
// the character set tells the platform which face to fall back on when the named one is missing.
void use_font(const char* face, int height, int weight = FW_NORMAL, bool italic = false,
              BYTE charset = ANSI_CHARSET) {
    set_text_style_full(height, 0, face, 0, 0, weight, italic, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH);
}

void label(int x, int y, const char* text) {
    use_font("Liberation Sans", 12);
    set_text_color(INK);
    out_text_at(x, y, text);
}

// Shapes: one row per shape, one column per form. draw_ outlines with the line style, fill_
// outlines and fills with the fill style, paint_ fills without an outline, erase_ fills with the
// background colour (white here, on the paper).
void shape_forms() {
    const char* forms[] = {"draw", "fill", "paint", "erase"};
    for (int column = 0; column < 4; ++column) label(14 + column * 56, 4, forms[column]);
    const char* shapes[] = {"rectangle", "ellipse", "round rect", "pie", "polygon"};

    set_line_color(INK);
    set_line_style(PS_SOLID, 1);
    set_fill_color(PAINT);
    set_fill_style(BS_SOLID);
    set_bk_color(WHITE);
    for (int row = 0; row < 5; ++row) {
        const int top = 22 + row * 40;
        label(238, top + 10, shapes[row]);
        for (int column = 0; column < 4; ++column) {
            const int left = 10 + column * 56;
            const int right = left + 48;
            const int bottom = top + 35;
            // Where a pie's arc starts and ends, in radians counterclockwise from three o'clock.
            const double start = 0.5;
            const double end = 5.5;
            // A five-pointed star: its crossing lines show how polygons are filled (ALTERNATE:
            // the middle stays empty).
            const POINT star[] = {{left + 24, top},      {left + 38, bottom}, {left + 2, top + 12},
                                  {left + 46, top + 12}, {left + 10, bottom}};
            switch (row * 4 + column) {
            case 0: draw_rectangle(left, top, right, bottom); break;
            case 1: fill_rectangle(left, top, right, bottom); break;
            case 2: paint_rectangle(left, top, right, bottom); break;
            case 3: erase_rectangle(left, top, right, bottom); break;
            case 4: draw_ellipse(left, top, right, bottom); break;
            case 5: fill_ellipse(left, top, right, bottom); break;
            case 6: paint_ellipse(left, top, right, bottom); break;
            case 7: erase_ellipse(left, top, right, bottom); break;
            case 8: draw_round_rect(left, top, right, bottom, 16, 16); break;
            case 9: fill_round_rect(left, top, right, bottom, 16, 16); break;
            case 10: paint_round_rect(left, top, right, bottom, 16, 16); break;
            case 11: erase_round_rect(left, top, right, bottom, 16, 16); break;
            case 12: draw_pie(left, top, right, bottom, start, end); break;
            case 13: fill_pie(left, top, right, bottom, start, end); break;
            case 14: paint_pie(left, top, right, bottom, start, end); break;
            case 15: erase_pie(left, top, right, bottom, start, end); break;
            case 16: draw_polygon(star, 5); break;
            case 17: fill_polygon(star, 5); break;
            case 18: paint_polygon(star, 5); break;
            case 19: erase_polygon(star, 5); break;
            }
        }
    }
}

// The line kinds, and a wide pen with round ends.
void line_kinds() {
    label(310, 4, "line kinds");
    // A user-defined kind: 6 pixels drawn, 2 left out, 1 drawn, 2 left out, over and over.
    const DWORD dashes[] = {6, 2, 1, 2};
    const int kinds[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    set_line_color(INK);
    int y = 26;
    for (int kind : kinds) {
        set_line_style(kind, 1);
        draw_line(310, y, 470, y);
        y += 10;
    }
    set_line_style(PS_USERSTYLE, 1, dashes, static_cast<DWORD>(std::size(dashes)));
    draw_line(310, y, 470, y);
    y += 14;
    set_line_color(RGB(200, 60, 60));
    set_line_style(PS_SOLID | PS_ENDCAP_ROUND, 7);
    draw_line(316, y, 464, y);
    // A Bézier curve: from the first point towards the second and third, ending at the fourth.
    set_line_style(PS_SOLID, 2);
    set_line_color(RGB(40, 130, 70));
    const POINT curve[] = {{310, y + 34}, {350, y - 6}, {420, y + 60}, {470, y + 10}};
    draw_bezier(curve, 4);
}

// Fill styles: the six hatches, a pattern of 8 by 8 bits and a picture pattern.
void fill_styles() {
    label(310, 150, "fill styles");
    set_line_color(INK);
    set_line_style(PS_SOLID, 1);
    set_fill_color(RGB(20, 110, 170));  // the colour of the hatch lines
    set_bk_color(WHITE);                // between the hatch lines (with the OPAQUE mode)
    set_bk_mode(OPAQUE);
    const int hatches[] = {HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS};
    for (int i = 0; i < 6; ++i) {
        const int left = 310 + (i % 4) * 41;
        const int top = 170 + (i / 4) * 32;
        set_fill_style(BS_HATCHED, hatches[i]);
        fill_rectangle(left, top, left + 36, top + 28);
    }

    // A pattern of bits, one byte a row: set bits take the text colour, clear ones the background.
    const BYTE bricks[8] = {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08};
    set_text_color(RGB(170, 60, 40));
    set_fill_pattern(bricks);
    fill_rectangle(392, 202, 428, 230);

    // A picture as a pattern: an 8 by 8 image drawn first, then repeated across the shape.
    IMAGE tile(8, 8);
    set_target_image(&tile);  // draw into the tile instead of the window
    set_bk_color(RGB(255, 230, 120));
    clear_target();
    set_fill_color(RGB(220, 80, 120));
    set_line_color(RGB(220, 80, 120));
    fill_ellipse(1, 1, 7, 7);
    set_target_image(nullptr);  // back to the window; its styles are as they were
    set_fill_style(FILL_DIB_PATTERN, 0, &tile);
    fill_rectangle(433, 202, 469, 230);
    set_fill_style(BS_SOLID);
}

void fonts() {
    set_bk_mode(TRANSPARENT);  // text over the paper, without a box behind it
    set_text_color(INK);
    use_font("Liberation Sans", 16);
    out_text_at(10, 232, "Liberation Sans 16");
    use_font("Liberation Serif", 18, FW_NORMAL, true);
    out_text_at(160, 232, "Serif italic 18");
    use_font("Liberation Mono", 14, FW_BOLD);
    out_text_at(310, 234, "Mono bold 14");

    // Chinese text: the source file is UTF-8, and so are these literals.
    set_text_color(RGB(180, 30, 30));
    use_font("WenQuanYi Micro Hei", 24, FW_NORMAL, false, GB2312_CHARSET);
    out_text_at(10, 262, "你好，世界！");
    use_font("WenQuanYi Micro Hei", 16, FW_NORMAL, false, GB2312_CHARSET);
    out_text_at(10, 294, "中文字体 与 English 123");

    // Text in a rectangle: centred horizontally and vertically in one line.
    RECT box{250, 262, 470, 312};
    set_line_color(INK);
    set_line_style(PS_DOT, 1);
    draw_rectangle(box.left, box.top, box.right, box.bottom);
    use_font("Liberation Sans", 15);
    set_text_color(INK);
    draw_text_in_rect("centred in its box", &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void wait_for_key_or_click() {
    for (;;) {
        if (key_get_message(nullptr)) return;
        MOUSEMSG mouse;
        while (mouse_get_message(&mouse))
            if (mouse.message == WM_LBUTTONDOWN || mouse.message == WM_RBUTTONDOWN) return;
        sleep_ms(10);
    }
}

} // namespace

int main(int argc, char** argv) {
    const char* save_path = argc == 3 && std::strcmp(argv[1], "--save") == 0 ? argv[2] : nullptr;

    open_window(WIDTH, HEIGHT, 0);
    set_bk_color(PAPER);
    clear_target();
    set_bk_mode(TRANSPARENT);

    shape_forms();
    line_kinds();
    fill_styles();
    fonts();

    if (save_path) {
        const bool saved = save_image(nullptr, save_path);
        close_window();
        return saved ? 0 : 1;
    }
    wait_for_key_or_click();
    close_window();
    return 0;
}
