#include "polygon_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace layer::gdi {

namespace {

constexpr int kDefaultReach = 65536;

// One non-horizontal edge, oriented downwards; `winding` is +1 when the polygon runs down it.
struct Edge {
    PointF top;
    PointF bottom;
    int first_row; // rows [first_row, end_row) cross the edge
    int end_row;
    int winding;
    bool integral; // both ends on whole coordinates: crossings are computed exactly
};

// An edge crossing the current row. An integral edge steps from row to row without dividing:
// its crossing moves by x_step columns and one more whenever the remainder r, kept in [0, dy),
// passes dy.
struct Crossing {
    long long x; // the first pixel column at or right of the crossing
    const Edge* edge;
    long long r = 0;
    long long x_step = 0;
    long long r_step = 0;
    long long dy = 0; // 0: worked out afresh each row
};

bool whole(double v) { return std::floor(v) == v && std::fabs(v) < 4e15; }

long long clamp_row(double v) {
    if (!(v > -4e15)) return -(1LL << 52);
    if (v > 4e15) return 1LL << 52;
    return static_cast<long long>(std::ceil(v));
}

long long floor_div(__int128 num, long long den) {
    // Numbers that fit 64 bits, as on any surface, divide without the 128-bit routine.
    if (num >= std::numeric_limits<long long>::min() && num <= std::numeric_limits<long long>::max() && den != -1) {
        const long long n = static_cast<long long>(num);
        long long q = n / den;
        if ((n % den != 0) && ((n < 0) != (den < 0))) --q;
        return q;
    }
    __int128 q = num / den;
    if ((num % den != 0) && ((num < 0) != (den < 0))) --q;
    return static_cast<long long>(q);
}

// The first column at or right of where the edge crosses row y.
long long crossing_column(const Edge& e, int y) {
    if (e.integral) {
        const long long x0 = static_cast<long long>(e.top.x);
        const long long y0 = static_cast<long long>(e.top.y);
        const long long dx = static_cast<long long>(e.bottom.x) - x0;
        const long long dy = static_cast<long long>(e.bottom.y) - y0;
        const long long rows = y - y0;
        // At the upper end, where most edges of traced curves are first crossed: no division.
        if (dx == 0 || rows == 0) return x0;
        // The product fits 64 bits for any edge on the surface's scale: no 128-bit division.
        if (dx > -(1LL << 31) && dx < (1LL << 31) && rows < (1LL << 31)) {
            const long long neg = -dx * rows;
            long long q = neg / dy;
            if (neg % dy != 0 && neg < 0) --q;
            return x0 - q;
        }
        const __int128 num = static_cast<__int128>(dx) * (y - y0);
        // ceil(num / dy) = -floor(-num / dy), dy > 0
        return x0 - floor_div(-num, dy);
    }
    const double x = e.top.x + (e.bottom.x - e.top.x) * ((y - e.top.y) / (e.bottom.y - e.top.y));
    if (!(x > -4e15)) return -(1LL << 52);
    if (x > 4e15) return 1LL << 52;
    return static_cast<long long>(std::ceil(x));
}

std::vector<Edge> collect_edges(const std::vector<std::vector<PointF>>& polygons, const RECT& limit) {
    std::vector<Edge> edges;
    for (const auto& polygon : polygons) {
        const std::size_t n = polygon.size();
        for (std::size_t i = 0; i < n; ++i) {
            PointF a = polygon[i];
            PointF b = polygon[(i + 1) % n];
            if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
            int winding = 1;
            if (b.y < a.y) {
                std::swap(a, b);
                winding = -1;
            }
            const long long first = std::max<long long>(clamp_row(a.y), limit.top);
            const long long end = std::min<long long>(clamp_row(b.y), limit.bottom);
            if (first >= end) continue;
            edges.push_back({a, b, static_cast<int>(first), static_cast<int>(end), winding,
                             whole(a.x) && whole(a.y) && whole(b.x) && whole(b.y)});
        }
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.first_row < r.first_row; });
    return edges;
}

void emit(std::vector<Span>& out, int y, long long x0, long long x1, const RECT& limit) {
    x0 = std::max<long long>(x0, limit.left);
    x1 = std::min<long long>(x1, limit.right);
    if (x0 >= x1) return;
    if (!out.empty() && out.back().y == y && out.back().x1 >= x0) {
        out.back().x1 = std::max(out.back().x1, static_cast<int>(x1));
        return;
    }
    out.push_back({y, static_cast<int>(x0), static_cast<int>(x1)});
}

// An edge's crossing at its first row, with the stepping of an integral one.
Crossing first_crossing(const Edge& e) {
    Crossing c{crossing_column(e, e.first_row), &e};
    // An edge that crosses one row only is never stepped.
    if (!e.integral || e.end_row - e.first_row == 1) return c;
    const long long x0 = static_cast<long long>(e.top.x), y0 = static_cast<long long>(e.top.y);
    const long long dx = static_cast<long long>(e.bottom.x) - x0;
    const long long dy = static_cast<long long>(e.bottom.y) - y0;
    // -dx * (row - y0) == (x0 - x) * dy + r, 0 <= r < dy
    const __int128 r = -static_cast<__int128>(dx) * (e.first_row - y0) - static_cast<__int128>(x0 - c.x) * dy;
    const long long q_step = floor_div(-dx, dy);
    c.r = static_cast<long long>(r);
    c.x_step = -q_step;
    c.r_step = -dx - q_step * dy;
    c.dy = dy;
    return c;
}

// The crossing one row down.
inline void step_down(Crossing& c, int y) {
    if (c.dy == 0) {
        c.x = crossing_column(*c.edge, y);
        return;
    }
    c.x += c.x_step;
    c.r += c.r_step;
    const bool carry = c.r >= c.dy;
    c.r -= carry ? c.dy : 0;
    c.x -= carry;
}

} // namespace

std::vector<Span> polygon_spans(const std::vector<std::vector<PointF>>& polygons, int fill_mode) {
    return polygon_spans(polygons, fill_mode, RECT{-kDefaultReach, -kDefaultReach, kDefaultReach, kDefaultReach});
}

std::vector<Span> polygon_spans(const std::vector<std::vector<PointF>>& polygons, int fill_mode, const RECT& limit) {
    std::vector<Span> out;
    if (limit.left >= limit.right || limit.top >= limit.bottom) return out;
    const std::vector<Edge> edges = collect_edges(polygons, limit);
    if (edges.empty()) return out;

    // The edges crossing the current row with their crossings, kept in the order of the last
    // row's crossings, which few rows change.
    std::vector<Crossing> active;
    std::size_t next = 0;
    int y = edges.front().first_row;
    while (next < edges.size() || !active.empty()) {
        if (active.empty() && edges[next].first_row > y) y = edges[next].first_row;
        while (next < edges.size() && edges[next].first_row == y) active.push_back(first_crossing(edges[next++]));

        // Insertion sort, nearly in order already. Crossings at the same column may come in any
        // order, the spans between them being empty.
        for (std::size_t i = 1; i < active.size(); ++i)
            for (std::size_t j = i; j > 0 && active[j].x < active[j - 1].x; --j) std::swap(active[j], active[j - 1]);
        if (fill_mode == WINDING) {
            int winding = 0;
            for (std::size_t i = 0; i + 1 < active.size(); ++i) {
                winding += active[i].edge->winding;
                if (winding != 0) emit(out, y, active[i].x, active[i + 1].x, limit);
            }
        } else {
            for (std::size_t i = 0; i + 1 < active.size(); i += 2) emit(out, y, active[i].x, active[i + 1].x, limit);
        }

        ++y;
        std::erase_if(active, [y](const Crossing& c) { return c.edge->end_row <= y; });
        for (Crossing& c : active) step_down(c, y);
    }
    return out;
}

} // namespace layer::gdi
