// paint: a mouse paint program. Hold the left button to draw, turn the wheel to change the colour,
// click the right button to clear the canvas; Esc (or closing the window) quits.
//
//   paint                 paint with the mouse
//   paint --save OUT.png  no user: the program posts a fixed set of mouse messages to its own
//                         window, paints them like any others, saves the window and exits
#include <pellux/pellux.h>

#include <cstring>
#include <iterator>

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;
constexpr COLORREF PAPER = RGB(255, 255, 255);
constexpr COLORREF PALETTE[] = {RGB(200, 30, 30), RGB(230, 140, 0), RGB(30, 150, 50),
                                RGB(20, 90, 200), RGB(120, 40, 160), RGB(0, 0, 0)};
constexpr int COLOURS = static_cast<int>(std::size(PALETTE));

// What the program remembers between mouse messages.
struct Brush {
    int colour = 0;        // index into PALETTE
    POINT last{};          // where the stroke in progress has reached
};

// The current colour, shown as a small swatch in the top left corner.
void show_swatch(const Brush& brush) {
    set_fill_color(PALETTE[brush.colour]);
    set_line_color(RGB(0, 0, 0));
    set_line_style(PS_SOLID, 1);
    fill_rectangle(4, 4, 20, 20);
}

void use_pen(const Brush& brush) {
    // A pen four pixels wide with round ends and joins: strokes look like a felt pen.
    set_line_color(PALETTE[brush.colour]);
    set_line_style(PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 4);
}

void clear_canvas(const Brush& brush) {
    set_bk_color(PAPER);
    clear_target();  // fills the whole window with the background colour
    show_swatch(brush);
}

void handle(const MOUSEMSG& mouse, Brush& brush) {
    switch (mouse.message) {
    case WM_LBUTTONDOWN:
        // A stroke starts: a single dot, in case the mouse does not move before the button is up.
        brush.last = POINT{mouse.x, mouse.y};
        use_pen(brush);
        draw_line(mouse.x, mouse.y, mouse.x, mouse.y);
        break;
    case WM_MOUSEMOVE:
        // Moves without the left button held draw nothing.
        if (!mouse.left_button) break;
        use_pen(brush);
        draw_line(brush.last.x, brush.last.y, mouse.x, mouse.y);
        brush.last = POINT{mouse.x, mouse.y};
        break;
    case WM_MOUSEWHEEL:
    {
        // Away from the user (a positive delta) goes forward through the palette, towards the
        // user back; one step a notch (WHEEL_DELTA), at least one for a finer wheel's delta.
        int notches = mouse.wheel / WHEEL_DELTA;
        if (notches == 0) notches = mouse.wheel > 0 ? 1 : -1;
        brush.colour = ((brush.colour + notches) % COLOURS + COLOURS) % COLOURS;
        show_swatch(brush);
        break;
    }
    case WM_RBUTTONDOWN:
        clear_canvas(brush);
        break;
    default:
        break;
    }
}

// The demonstration for --save: mouse messages posted to the window, exactly as the system posts
// a user's, followed by Esc. The program's loop reads them from its queues like any others.
void post_demonstration(HWND window) {
    const auto at = [](int x, int y) { return MAKELPARAM(x, y); };
    const auto drag = [&](POINT from, POINT to, int steps) {
        PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at(from.x, from.y));
        for (int i = 1; i <= steps; ++i)
            PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON,
                         at(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps));
        PostMessageW(window, WM_LBUTTONUP, 0, at(to.x, to.y));
    };
    const auto wheel = [&](int notches) {
        // The wheel message carries screen coordinates, unlike the others.
        POINT point{WIDTH / 2, HEIGHT / 2};
        ClientToScreen(window, &point);
        PostMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, notches * WHEEL_DELTA), at(point.x, point.y));
    };

    drag({40, 200}, {280, 40}, 4);  // a stroke that the right click below wipes out
    PostMessageW(window, WM_RBUTTONDOWN, MK_RBUTTON, at(160, 120));
    PostMessageW(window, WM_RBUTTONUP, 0, at(160, 120));
    drag({40, 60}, {280, 60}, 6);   // red
    wheel(1);
    drag({40, 100}, {280, 140}, 6); // orange
    wheel(2);
    drag({60, 220}, {160, 160}, 3); // blue: a zigzag of two strokes
    drag({160, 160}, {260, 220}, 3);
    wheel(-3);
    drag({150, 30}, {150, 30}, 0);  // red again: a single dot
    PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 1);
}

} // namespace

int main(int argc, char** argv) {
    const char* save_path = argc == 3 && std::strcmp(argv[1], "--save") == 0 ? argv[2] : nullptr;

    HWND window = open_window(WIDTH, HEIGHT, 0);
    if (!window) return 1;  // no window: nothing could reach it
    Brush brush;
    clear_canvas(brush);
    if (save_path) post_demonstration(window);

    for (;;) {
        // Esc ends the program. The keys are looked at before the mouse: every mouse message sent
        // before the Esc is then already queued, and is still painted below.
        bool quit = false;
        KEYMSG key;
        while (key_get_message(&key))
            if (key.key == VK_ESCAPE) quit = true;

        MOUSEMSG mouse;
        while (mouse_get_message(&mouse)) handle(mouse, brush);
        if (quit) break;

        // Wait for the mouse, but at most 50 ms: then look at the keys again.
        mouse_wait_message(50);
    }

    const bool saved = !save_path || save_image(nullptr, save_path);
    close_window();
    return saved ? 0 : 1;
}
