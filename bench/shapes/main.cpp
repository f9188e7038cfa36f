// Shape benchmark: draws each primitive many times through GDI on a 32-bit top-down DIB section
// in a memory DC in advanced graphics mode, and prints one table row per primitive: its name and
// the microseconds one call takes (the best of several rounds).
//
//   bench_shapes [ROUNDS [PRIMITIVE]]
#include "platform_api.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int width = 1200;
constexpr int height = 1100;

// The drawing surface and the objects the primitives select; everything freed at the end.
class Canvas {
public:
    // The negative height makes the DIB top-down, so row 0 is the top of the surface.
    Canvas() {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc_ = CreateCompatibleDC(nullptr);
        // The previously selected bitmap, pen and brush are saved so the destructor can reselect
        // them before freeing the DC and the objects.
        old_bitmap_ = SelectObject(dc_, bitmap_);
        // Advanced graphics mode changes how GDI includes rectangle and ellipse edges, so every
        // timing is taken in that mode.
        SetGraphicsMode(dc_, GM_ADVANCED);
        old_pen_ = SelectObject(dc_, GetStockObject(BLACK_PEN));
        old_brush_ = SelectObject(dc_, GetStockObject(WHITE_BRUSH));
    }
    // The originals are reselected before DeleteDC, so no object is still selected into the DC
    // when it is deleted. Objects from own are deleted after the DC is gone.
    ~Canvas() {
        SelectObject(dc_, old_pen_);
        SelectObject(dc_, old_brush_);
        SelectObject(dc_, old_bitmap_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
        for (HGDIOBJ o : owned_) DeleteObject(o);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool valid() const { return bitmap_ != nullptr && dc_ != nullptr; }
    HDC dc() const { return dc_; }
    // Keeps an object until the end and gives it back.
    template <class Handle>
    Handle own(Handle h) {
        owned_.push_back(h);
        return h;
    }
    // Resets the surface to white with the stock brush, which needs no freeing.
    void clear() const {
        const RECT all{0, 0, width, height};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }

private:
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ old_bitmap_ = nullptr;
    HGDIOBJ old_pen_ = nullptr;
    HGDIOBJ old_brush_ = nullptr;
    std::vector<HGDIOBJ> owned_;
};

// One benchmark entry: setup runs once per round outside the timing, and draw runs calls times
// inside it.
struct Primitive {
    std::string name;
    int calls;                          // per round
    std::function<void(Canvas&)> setup; // selects what the primitive draws with
    std::function<void(HDC, int)> draw; // call number i
};

// Spreads call i over the surface so that the calls do not all hit the same pixels.
int spread_x(int i, int span) { return 20 + (i * 37) % (width - span - 40); }
// spread_x keeps a shape of width span within the surface with at least 20 pixels of margin. For
// span 100 the modulus is 1200 - 100 - 40 = 1060, so x lies in 20..1079; call 30 gives 20 + 1110 %
// 1060 = 70. spread_y works the same way with 53 and the height.
int spread_y(int i, int span) { return 20 + (i * 53) % (height - span - 40); }

// Returns points vertices that alternate between the outer and inner radius, starting at angle 0
// on the outer radius; 50 points give 25 tips.
std::vector<POINT> star(int points, int cx, int cy, int outer, int inner) {
    std::vector<POINT> p;
    for (int k = 0; k < points; ++k) {
        const double a = 2 * 3.14159265358979 * k / points;
        const int r = k % 2 ? inner : outer;
        p.push_back({cx + static_cast<int>(std::lround(r * std::cos(a))), cy + static_cast<int>(std::lround(r * std::sin(a)))});
    }
    return p;
}

// Selecting an owned object leaves the previously selected one in place until the canvas is
// destroyed.
void select_pen(Canvas& c, HPEN pen) { SelectObject(c.dc(), c.own(pen)); }
void select_brush(Canvas& c, HBRUSH brush) { SelectObject(c.dc(), c.own(brush)); }

std::vector<Primitive> primitives() {
    // Setup for plain primitives: stock objects only, so nothing new is created or owned.
    const auto plain = [](Canvas& c) {
        SelectObject(c.dc(), GetStockObject(BLACK_PEN));
        SelectObject(c.dc(), GetStockObject(GRAY_BRUSH));
    };
    // A line is a MoveToEx followed by a LineTo, so each call is two GDI calls.
    const auto line = [](HDC dc, int x, int y, int dx, int dy) {
        MoveToEx(dc, x, y, nullptr);
        LineTo(dc, x + dx, y + dy);
    };
    std::vector<Primitive> list;
    list.push_back({"line_short", 20000, plain, [line](HDC dc, int i) {
                        line(dc, spread_x(i, 12), spread_y(i, 12), 3 + i % 9, 11 - i % 7);
                    }});
    // Starts near the top-left and reaches about 900 to 1000 pixels across, so this measures long
    // runs rather than call overhead.
    list.push_back({"line_long", 2000, plain, [line](HDC dc, int i) {
                        line(dc, 20 + i % 50, 20 + (i * 7) % 100, 1000 - i % 90, 900 - (i * 3) % 300);
                    }});
    list.push_back({"line_styled", 2000, [](Canvas& c) { select_pen(c, CreatePen(PS_DASH, 1, RGB(0, 0, 200))); },
                    [line](HDC dc, int i) { line(dc, spread_x(i, 400), spread_y(i, 300), 400, 300 - i % 200); }});
    list.push_back({"line_wide", 2000, [](Canvas& c) { select_pen(c, CreatePen(PS_SOLID, 9, RGB(200, 0, 0))); },
                    [line](HDC dc, int i) { line(dc, spread_x(i, 300), spread_y(i, 200), 300, 200 - i % 150); }});
    list.push_back({"rectangle", 5000, plain, [](HDC dc, int i) {
                        const int x = spread_x(i, 100), y = spread_y(i, 80);
                        Rectangle(dc, x, y, x + 100, y + 80);
                    }});
    list.push_back({"ellipse", 5000, plain, [](HDC dc, int i) {
                        const int x = spread_x(i, 100), y = spread_y(i, 80);
                        Ellipse(dc, x, y, x + 100, y + 80);
                    }});
    list.push_back({"round_rect", 5000, plain, [](HDC dc, int i) {
                        const int x = spread_x(i, 100), y = spread_y(i, 80);
                        RoundRect(dc, x, y, x + 100, y + 80, 24, 20);
                    }});
    list.push_back({"pie", 5000, plain, [](HDC dc, int i) {
                        const int x = spread_x(i, 100), y = spread_y(i, 80);
                        Pie(dc, x, y, x + 100, y + 80, x + 100, y + i % 80, x, y + 80 - i % 80);
                    }});
    list.push_back({"polygon_50", 2000, plain, [](HDC dc, int i) {
                        const std::vector<POINT> p = star(50, spread_x(i, 300) + 150, spread_y(i, 300) + 150, 150, 60 + i % 40);
                        Polygon(dc, p.data(), static_cast<int>(p.size()));
                    }});
    list.push_back({"bezier", 2000, plain, [](HDC dc, int i) {
                        const int x = spread_x(i, 300), y = spread_y(i, 200);
                        const POINT p[7] = {{x, y}, {x + 100, y - 80 + i % 60}, {x + 200, y + 280}, {x + 300, y + 100},
                                            {x + 250, y + 40}, {x + 120, y + 200}, {x + 20, y + 190}};
                        PolyBezier(dc, p, 7);
                    }});
    // With the null pen, Rectangle fills one pixel less on the right and bottom edges, so 101 by
    // 81 fills a 100 by 80 area. The opaque mode paints the gaps between hatch lines with the
    // background colour.
    list.push_back({"hatch_fill", 5000, [](Canvas& c) {
                        SelectObject(c.dc(), GetStockObject(NULL_PEN));
                        select_brush(c, CreateHatchBrush(HS_DIAGCROSS, RGB(0, 120, 0)));
                        SetBkMode(c.dc(), OPAQUE);
                    },
                    [](HDC dc, int i) {
                        const int x = spread_x(i, 100), y = spread_y(i, 80);
                        Rectangle(dc, x, y, x + 101, y + 81);
                    }});
    list.push_back({"pattern_fill", 5000, [](Canvas& c) {
                        // Monochrome bitmap rows are word-aligned, so each 8-pixel row takes one
                        // WORD.
                        const WORD rows[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
                        const HBITMAP pattern = c.own(CreateBitmap(8, 8, 1, 1, rows));
                        SelectObject(c.dc(), GetStockObject(NULL_PEN));
                        select_brush(c, CreatePatternBrush(pattern));
                    },
                    [](HDC dc, int i) {
                        const int x = spread_x(i, 100), y = spread_y(i, 80);
                        Rectangle(dc, x, y, x + 101, y + 81);
                    }});
    // A 1000 by 1000 white square on black, filled in two colours in turn so that every call
    // covers the whole square.
    list.push_back({"flood_fill_1000", 20, [](Canvas& c) {
                        // The setup restores the white square every round, so call 0 always starts
                        // from white. Because the call count is even, a round also ends on white.
                        const RECT all{0, 0, width, height}, square{50, 50, 1050, 1050};
                        FillRect(c.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
                        FillRect(c.dc(), &square, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
                    },
                    [](HDC dc, int i) {
                        const COLORREF from = i % 2 ? RGB(0, 0, 255) : RGB(255, 255, 255);
                        const COLORREF to = i % 2 ? RGB(255, 255, 255) : RGB(0, 0, 255);
                        const HBRUSH brush = CreateSolidBrush(to);
                        const HGDIOBJ old = SelectObject(dc, brush);
                        // FLOODFILLSURFACE fills every pixel connected to (500, 500) that matches
                        // from, which here is the whole 1000 by 1000 square. Creating and deleting
                        // the brush is included in each call's time.
                        ExtFloodFill(dc, 500, 500, from, FLOODFILLSURFACE);
                        SelectObject(dc, old);
                        DeleteObject(brush);
                    }});
    return list;
}

// Returns the best round's time divided by the number of calls: for example, 5000 calls in 10 ms
// gives 2 microseconds.
double microseconds_per_call(Canvas& canvas, const Primitive& p, int rounds) {
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        p.setup(canvas);
        const auto start = Clock::now();
        for (int i = 0; i < p.calls; ++i) p.draw(canvas.dc(), i);
        // GDI may batch calls, so the flush makes sure queued drawing has finished before the
        // clock is read.
        GdiFlush();
        best = std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - start).count() / p.calls);
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    Canvas canvas;
    if (!canvas.valid()) {
        std::fprintf(stderr, "bench_shapes: no drawing surface\n");
        return 1;
    }
    // Optional: the number of rounds, and one primitive's name to time it alone.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string only = argc > 2 ? argv[2] : "";
    std::printf("%-16s %12s\n", "primitive", "us/call");
    for (const Primitive& p : primitives()) {
        // An unknown name matches nothing, so only the header line is printed.
        if (!only.empty() && p.name != only) continue;
        // The flood fill setup repaints the surface anyway; for the other primitives this gives
        // each one a white start.
        canvas.clear();
        std::printf("%-16s %12.3f\n", p.name.c_str(), microseconds_per_call(canvas, p, rounds));
        // Each row appears as soon as its primitive finishes, even when output is piped.
        std::fflush(stdout);
    }
    return 0;
}
