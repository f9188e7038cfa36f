// A program outside the library's tree, built against the installed package: it draws through
// the public header only, saves the window, loads the picture back and checks what it drew.
// Prints what failed and exits 1; exits 0 when every check holds.
#include <pellux/pellux.h>

#include <cstdio>
#include <string>

namespace {

int failures = 0;

void check(bool holds, const char* what) {
    if (holds) return;
    std::printf("failed: %s\n", what);
    ++failures;
}

} // namespace

int main(int argc, char** argv) {
    const std::string picture = argc > 1 ? argv[1] : "consumer.png";

    check(open_window(160, 120) != nullptr || get_width() == 160, "open_window gives a 160 by 120 target");
    set_bk_color(RGB(255, 255, 255));
    clear_target();
    set_fill_color(RGB(200, 30, 40));
    set_line_color(RGB(0, 0, 255));
    fill_rectangle(10, 10, 60, 50);
    draw_line(0, 100, 159, 100);
    set_text_color(RGB(0, 128, 0));
    set_text_style(16, 0, "Liberation Sans");
    out_text_at(70, 20, "Score: 10");
    out_text_at(70, 50, "\xE4\xBD\xA0\xE5\xA5\xBD");  // two Chinese characters, in UTF-8

    check(get_pixel(30, 30) == RGB(200, 30, 40), "the rectangle's inside has the fill colour");
    check(get_pixel(10, 10) == RGB(0, 0, 255), "the rectangle's corner has the line colour");
    check(get_pixel(80, 100) == RGB(0, 0, 255), "the line is drawn");
    check(get_pixel(150, 5) == RGB(255, 255, 255), "untouched pixels keep the background");
    check(text_width("Score: 10") > 30, "text is measured");
    check(!key_has_message() && !mouse_has_message(), "no input is queued");

    IMAGE copy(20, 20);
    set_target_image(&copy);
    set_bk_color(RGB(1, 2, 3));
    clear_target();
    set_target_image(nullptr);
    put_image(130, 90, &copy);
    check(get_pixel(135, 95) == RGB(1, 2, 3), "an image copied onto the window shows");

    check(save_image(nullptr, picture.c_str()), "the window is saved");
    IMAGE loaded;
    load_image(&loaded, picture.c_str());
    check(loaded.get_width() == 160 && loaded.get_height() == 120, "the saved picture loads back at its size");
    const DWORD* pixels = get_pixel_buffer(&loaded);
    check(pixels && (pixels[30 * 160 + 30] & 0xFFFFFF) == 0xC81E28, "the saved picture holds the drawn pixels");

    const unsigned long long before = clock_ms();
    sleep_ms(20);
    check(clock_ms() - before >= 15, "sleep_ms waits and clock_ms counts milliseconds");

    close_window();
    std::printf("%s: %d failed checks\n", picture.c_str(), failures);
    return failures == 0 ? 0 : 1;
}
