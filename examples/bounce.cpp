// bounce: a ball bouncing around the window at 60 frames a second, without flicker. Any key
// quits.
//
//   bounce                 watch the ball
//   bounce --save OUT.png  draw a fixed number of frames as fast as possible (no waiting), save
//                          the last one and exit
//
// Two things make a smooth animation:
//   batch drawing  each frame is drawn in several steps (clear, floor, shadow, ball, text). Between
//                  begin_batch and end_batch the window shows only what flush_batch copies to it,
//                  so the screen goes from one finished frame to the next and never shows half
//                  of one.
//   a steady beat  frame n is due n * 1000 / 60 ms after the start, on clock_ms; the program
//                  sleeps until then. Counting from the start (rather than sleeping 16 ms after
//                  each frame) keeps the time a frame takes to draw from adding up.
#include <pellux/pellux.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;
constexpr int FLOOR = 200;      // the y of the floor's surface
constexpr int RADIUS = 14;
constexpr int FPS = 60;
constexpr int SAVED_FRAME = 150;  // the frame --save keeps

// The ball, in whole pixels and pixels per frame: every run computes the same frames.
struct Ball {
    int x = 40;
    int y = 40;
    int vx = 3;
    int vy = 0;
};

// One frame of motion: gravity pulls one pixel per frame per frame; walls and floor bounce.
void step(Ball& ball) {
    ball.vy += 1;
    ball.x += ball.vx;
    ball.y += ball.vy;
    if (ball.x < RADIUS || ball.x > WIDTH - RADIUS) {
        ball.vx = -ball.vx;
        ball.x = ball.x < RADIUS ? 2 * RADIUS - ball.x : 2 * (WIDTH - RADIUS) - ball.x;
    }
    if (ball.y > FLOOR - RADIUS) {
        ball.y = FLOOR - RADIUS;
        ball.vy = -ball.vy + 1;  // loses a little each bounce: the first bounces stay high
        if (ball.vy > -10) ball.vy = -17;  // ...but never dies out
    }
}

void draw(const Ball& ball, int frame) {
    // The sky, then the floor.
    set_bk_color(RGB(200, 225, 250));
    clear_target();
    set_fill_color(RGB(110, 170, 90));
    paint_rectangle(0, FLOOR, WIDTH, HEIGHT);

    // A shadow on the floor, smaller the higher the ball is.
    const int height = FLOOR - RADIUS - ball.y;
    const int half = RADIUS + 4 - height / 16;
    set_fill_color(RGB(80, 130, 70));
    paint_ellipse(ball.x - half, FLOOR - 3, ball.x + half, FLOOR + 4);

    // The ball with a highlight.
    set_line_color(RGB(140, 20, 20));
    set_fill_color(RGB(220, 50, 40));
    fill_circle(ball.x, ball.y, RADIUS);
    set_fill_color(RGB(255, 190, 170));
    paint_circle(ball.x - 5, ball.y - 5, 4);

    char text[32];
    std::snprintf(text, sizeof text, "frame %d", frame);
    set_text_style_full(-13, 0, "Liberation Sans", 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH);
    set_bk_mode(TRANSPARENT);
    set_text_color(RGB(30, 40, 90));
    out_text_at(6, 4, text);
}

} // namespace

int main(int argc, char** argv) {
    const char* save_path = argc == 3 && std::strcmp(argv[1], "--save") == 0 ? argv[2] : nullptr;

    open_window(WIDTH, HEIGHT, 0);
    begin_batch();

    Ball ball;
    const unsigned long long start = clock_ms();
    for (int frame = 1;; ++frame) {
        step(ball);
        draw(ball, frame);
        flush_batch();  // the finished frame goes to the screen at once

        if (save_path) {
            if (frame == SAVED_FRAME) break;
            continue;  // no user watching: no need to wait
        }
        if (key_get_message(nullptr)) break;  // any key quits

        const unsigned long long due = start + static_cast<unsigned long long>(frame) * 1000 / FPS;
        const unsigned long long now = clock_ms();
        if (due > now) sleep_ms(static_cast<unsigned>(due - now));
    }
    end_batch();

    const bool saved = !save_path || save_image(nullptr, save_path);
    close_window();
    return saved ? 0 : 1;
}
