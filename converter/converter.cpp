#include "converter.h"

#include <new>

#include <pellux/pellux.h>
#include "output_file.h"

namespace {

constexpr const char16_t* TITLE = u"TolvaneTool";

void report(const char16_t* text) { MessageBoxW(nullptr, Pellux::wide(text), Pellux::wide(TITLE), MB_OK); }

// What the user is told when out.cpp was not replaced; it is then as it was.
const char16_t* output_failure(OutputResult result) {
    switch (result) {
    case OutputResult::refused:
        return u"./out.cpp could not be written: it is read-only or not a file.\r\nout.cpp was left as it was.";
    case OutputResult::no_temporary:
        return u"./out.cpp could not be written: no temporary file could be made in its folder.\r\nout.cpp was left as it was.";
    default: return u"./out.cpp could not be written.\r\nout.cpp was left as it was.";
    }
}

int convert() {
    IMAGE picture(0, 0);
    load_image(&picture, Pellux::wide(u"./img.jpg"), 0, 0, false);
    const int width = picture.get_width();
    const int height = picture.get_height();
    // An empty array would only hide that nothing was read; an earlier out.cpp stays as it is.
    if (width == 0 || height == 0) {
        report(u"No picture could be read from ./img.jpg.\r\nout.cpp was not written.");
        return 1;
    }

    if (!open_window(width, height, 0)) {
        report(u"The graphics window could not be opened.\r\nout.cpp was not written.");
        close_window();
        return 1;
    }
    put_image(0, 0, &picture, SRCCOPY);

    // The pixels are read back from the window surface, through the window device.
    const OutputResult written = write_source_file("./out.cpp", width, height, [](int x, int y) { return get_pixel(x, y); });
    if (written != OutputResult::written) {
        report(output_failure(written));
        close_window();
        return 1;
    }
    report(u"Tool by Dravik. \r\n done!");
    close_window();
    return 0;
}

} // namespace

int run_converter() {
    try {
        return convert();
    } catch (const std::bad_alloc&) {
        // Whatever was made on the way has been undone (an unfinished temporary file removed).
        close_window();
        report(u"There was not enough memory for the conversion.\r\nout.cpp was not written.");
        return 1;
    }
}
