// replay: redraws a picture from the converter's output, pixel by pixel.
//
// The converter turns img.jpg into out.cpp, which holds two things:
//
//     int nImgInfo[WIDTH][HEIGHT] = { {...}, ... };   one colour (COLORREF) per pixel, x first
//     for (int x = 0; x < WIDTH; x++) { for (...) { putpixel(x, y, nImgInfo[x][y]); } }
//
// The loops are statements, so the text is included inside a function body (draw_picture below).
// The build copies the out.cpp to replay into its own folder (see CMakeLists.txt).
//
//   replay                                  show the picture until a key or a mouse click
//   replay --save OUT.png [--check PICTURE] no user: save the window to OUT.png and exit; with
//                                           --check, fail unless every pixel equals PICTURE's
#include <pellux/pellux.h>

#include <cstdio>
#include <cstring>
#include <type_traits>

namespace {

// Draws the picture on the current target with putpixel, and gives back the colour array (its
// type carries the picture's size).
//
// Why `static` in front of the #include: it turns the generated line into
// `static int nImgInfo[...][...] = ...`. Without it the array would be an ordinary local
// variable, which lives on the stack: 4 bytes a pixel, 1.2 MB for 640 by 480, 3 MB for 1024 by
// 768, 8 MB for 1920 by 1080, while the main thread's whole stack is 1 or 2 MB on Windows (as the
// compiler sets it) and usually 8 MB on Linux. A photo's array overflows it and the program
// crashes before its first pixel (and each call would first copy the whole table onto the
// stack). A static array is laid out once, in the program's data, when the program is loaded;
// only its name belongs to this function.
const auto& draw_picture() {
    static
#include "out.cpp"
    return nImgInfo;
}

// The picture's size, read from the array's type; decltype does not call draw_picture.
using Picture = std::remove_reference_t<decltype(draw_picture())>;  // const int[WIDTH][HEIGHT]
constexpr int WIDTH = std::extent_v<Picture, 0>;
constexpr int HEIGHT = std::extent_v<Picture, 1>;

// How many pixels of the window differ from the picture file, loaded through the library.
// -1 when the file cannot be read or its size differs.
long count_differences(const char* picture_path) {
    IMAGE picture;
    load_image(&picture, picture_path);
    if (picture.get_width() != WIDTH || picture.get_height() != HEIGHT) return -1;

    long differing = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            set_target_image(&picture);  // read from the picture...
            const COLORREF expected = get_pixel(x, y);
            set_target_image(nullptr);   // ...and from the window
            if (get_pixel(x, y) != expected) ++differing;
        }
    }
    return differing;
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
    const char* save_path = nullptr;
    const char* check_path = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--save") == 0) save_path = argv[i + 1];
        if (std::strcmp(argv[i], "--check") == 0) check_path = argv[i + 1];
    }

    open_window(WIDTH, HEIGHT, 0);
    draw_picture();

    if (!save_path) {
        wait_for_key_or_click();
        close_window();
        return 0;
    }

    int status = save_image(nullptr, save_path) ? 0 : 1;
    if (check_path) {
        const long differing = count_differences(check_path);
        if (differing != 0) {
            std::fprintf(stderr, "replay: %ld pixels differ from %s (-1: not read or not %d by %d)\n", differing,
                         check_path, WIDTH, HEIGHT);
            status = 1;
        }
    }
    close_window();
    return status;
}
