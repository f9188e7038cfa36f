// viewer: shows a picture in a window of exactly its size, saves a copy of it as PNG, and waits
// for a key or a mouse click before it closes.
//
//   viewer PICTURE [COPY.png]                    show PICTURE; the copy goes to COPY.png, or
//                                                next to PICTURE as NAME-copy.png
//   viewer PICTURE [COPY.png] --save WINDOW.png  the same, but instead of waiting it saves what
//                                                the window shows and exits (used by the tests)
//
// PICTURE may be BMP, GIF, JPEG, PNG, TIFF, ICO or WebP. Paths are UTF-8 (on Windows the command
// line arrives in the system's code page, so keep to ASCII names there).
#include <pellux/pellux.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// "photos/cat.jpg" -> "photos/cat-copy.png": the same folder, the extension replaced.
std::string copy_name(const std::string& picture) {
    const std::size_t slash = picture.find_last_of("/\\");
    const std::size_t dot = picture.rfind('.');
    const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (has_extension ? picture.substr(0, dot) : picture) + "-copy.png";
}

// Waits until the user presses a key or clicks a mouse button in the window. Mouse moves are
// queued too; they are taken and ignored.
void wait_for_key_or_click() {
    for (;;) {
        if (key_get_message(nullptr)) return;
        MOUSEMSG mouse;
        while (mouse_get_message(&mouse)) {
            if (mouse.message == WM_LBUTTONDOWN || mouse.message == WM_RBUTTONDOWN || mouse.message == WM_MBUTTONDOWN)
                return;
        }
        sleep_ms(10);  // nothing yet: let the processor rest a moment
    }
}

} // namespace

int main(int argc, char** argv) {
    // The command line: PICTURE [COPY] [--save WINDOW].
    const char* picture_path = nullptr;
    std::string copy_path;
    const char* save_path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--save") == 0 && i + 1 < argc)
            save_path = argv[++i];
        else if (!picture_path)
            picture_path = argv[i];
        else
            copy_path = argv[i];
    }
    if (!picture_path) {
        std::fprintf(stderr, "usage: viewer PICTURE [COPY.png] [--save WINDOW.png]\n");
        return 2;
    }
    if (copy_path.empty()) copy_path = copy_name(picture_path);

    // Load the picture into an off-screen image first: then we know its size.
    IMAGE picture;
    load_image(&picture, picture_path);
    if (picture.get_width() == 0 || picture.get_height() == 0) {
        std::fprintf(stderr, "viewer: %s could not be read as a picture\n", picture_path);
        return 1;
    }

    // A window exactly the picture's size, and the picture copied onto it.
    open_window(picture.get_width(), picture.get_height(), 0);
    put_image(0, 0, &picture);

    // The copy is written from the image, in the format its extension names.
    if (!save_image(&picture, copy_path.c_str())) {
        std::fprintf(stderr, "viewer: could not write %s\n", copy_path.c_str());
        close_window();
        return 1;
    }

    if (save_path) {
        // No user: save what the window shows (null means the window) and end.
        const bool saved = save_image(nullptr, save_path);
        close_window();
        return saved ? 0 : 1;
    }

    wait_for_key_or_click();
    close_window();
    return 0;
}
