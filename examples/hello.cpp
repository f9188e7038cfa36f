#include <cstring>
#include <pellux/pellux.h>

int main(int argc, char** argv) {
    open_window(480, 320);                        // the window is now the drawing target
    set_line_color(RGB(255, 200, 0));
    draw_rectangle(40, 40, 200, 140);             // an outline
    set_fill_color(RGB(0, 120, 255));
    fill_circle(330, 90, 60);                     // outline and interior
    draw_line(40, 190, 440, 190);
    out_text_at(40, 220, "Hello, Pellux! Press a key.");
    if (argc == 3 && std::strcmp(argv[1], "--save") == 0)
        return save_image(nullptr, argv[2]) ? 0 : 1;  // draw into a picture file instead
    key_wait_message();                           // until a key is pressed in the window
    close_window();
}
