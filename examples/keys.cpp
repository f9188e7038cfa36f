// keys: a small keyboard game. Move the square with the arrow keys and collect the coins; Esc
// quits.
//
//   keys                 play
//   keys --save OUT.png  no user: the program posts a fixed series of key presses to its own
//                        window, plays them like any others, saves the window and exits
#include <pellux/pellux.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// The playing field is a grid of cells below a status line.
constexpr int CELL = 20;
constexpr int COLUMNS = 16;
constexpr int ROWS = 11;
constexpr int TOP = 20;  // the status line's height
constexpr int WIDTH = COLUMNS * CELL;
constexpr int HEIGHT = TOP + ROWS * CELL;

struct Cell {
    int column;
    int row;
};
constexpr Cell COINS[] = {{6, 1}, {6, 7}, {12, 7}, {12, 3}, {2, 9}};
constexpr int COIN_COUNT = static_cast<int>(std::size(COINS));

struct Game {
    Cell player{2, 1};
    int coins_taken = 0;              // the next coin to take is COINS[coins_taken]
    bool visited[COLUMNS][ROWS] = {};  // the trail the square has left
};

bool same(Cell a, Cell b) { return a.column == b.column && a.row == b.row; }

// Moves the player one cell for an arrow key, staying on the field; other keys do nothing.
void move(Game& game, std::uint16_t key) {
    Cell& p = game.player;
    if (key == VK_LEFT && p.column > 0) --p.column;
    if (key == VK_RIGHT && p.column < COLUMNS - 1) ++p.column;
    if (key == VK_UP && p.row > 0) --p.row;
    if (key == VK_DOWN && p.row < ROWS - 1) ++p.row;
    game.visited[p.column][p.row] = true;
    if (game.coins_taken < COIN_COUNT && same(p, COINS[game.coins_taken])) ++game.coins_taken;
}

void paint_cell(Cell cell, int inset) {
    const int left = cell.column * CELL;
    const int top = TOP + cell.row * CELL;
    paint_rectangle(left + inset, top + inset, left + CELL - inset, top + CELL - inset);
}

// Draws the whole field. It is drawn in several steps; batch drawing (see main) shows it only
// once it is complete.
void draw(const Game& game) {
    set_bk_color(RGB(24, 32, 48));
    clear_target();

    set_fill_color(RGB(44, 60, 88));
    for (int column = 0; column < COLUMNS; ++column)
        for (int row = 0; row < ROWS; ++row)
            if (game.visited[column][row]) paint_cell({column, row}, 1);

    if (game.coins_taken < COIN_COUNT) {
        const Cell coin = COINS[game.coins_taken];
        set_fill_color(RGB(250, 200, 40));
        set_line_color(RGB(180, 120, 0));
        fill_circle(coin.column * CELL + CELL / 2, TOP + coin.row * CELL + CELL / 2, 6);
    }

    set_fill_color(RGB(90, 200, 120));
    paint_cell(game.player, 3);

    char status[64];
    if (game.coins_taken < COIN_COUNT)
        std::snprintf(status, sizeof status, "Coins: %d of %d   arrows move, Esc quits", game.coins_taken, COIN_COUNT);
    else
        std::snprintf(status, sizeof status, "All %d coins! Esc quits", COIN_COUNT);
    set_text_style_full(-13, 0, "Liberation Sans", 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH);
    set_bk_mode(TRANSPARENT);
    set_text_color(RGB(230, 230, 230));
    out_text_at(6, 3, status);
}

// The demonstration for --save: key presses posted to the window, exactly as the system posts a
// user's (the last argument carries the repeat count 1), and Esc at the end.
void post_demonstration(HWND window) {
    const struct {
        std::uint16_t key;
        int times;
    } presses[] = {{VK_RIGHT, 4}, {VK_DOWN, 6}, {VK_RIGHT, 6}, {VK_UP, 4}, {VK_LEFT, 3}, {VK_ESCAPE, 1}};
    for (const auto& press : presses)
        for (int i = 0; i < press.times; ++i) PostMessageW(window, WM_KEYDOWN, press.key, 1);
}

} // namespace

int main(int argc, char** argv) {
    const char* save_path = argc == 3 && std::strcmp(argv[1], "--save") == 0 ? argv[2] : nullptr;

    HWND window = open_window(WIDTH, HEIGHT, 0);
    if (!window) return 1;  // no window: no keys can reach the program

    // Batch drawing: the window shows only what flush_batch copies to it, so a half-drawn field
    // (the background cleared, the square not yet drawn) never flickers on the screen.
    begin_batch();
    Game game;
    game.visited[game.player.column][game.player.row] = true;
    draw(game);
    flush_batch();
    if (save_path) post_demonstration(window);

    bool playing = true;
    while (playing && key_wait_message()) {
        // Take every key press waiting, then draw the result once.
        KEYMSG key;
        while (key_get_message(&key)) {
            if (key.key == VK_ESCAPE) {
                playing = false;
                break;
            }
            move(game, key.key);
        }
        draw(game);
        flush_batch();
    }
    end_batch();

    const bool saved = !save_path || save_image(nullptr, save_path);
    close_window();
    return saved ? 0 : 1;
}
