#include "span_set.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace layer::gdi {

namespace {

struct Run {
    int x0;
    int x1;
};

// The runs of the row group [begin, end) of ordered, joined spans.
struct Row {
    int y;
    std::size_t begin;
    std::size_t end;
};

// out = a ∩ b for runs ordered left to right.
void intersect(const std::vector<Run>& a, const Run* b, std::size_t b_count, std::vector<Run>& out) {
    out.clear();
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b_count) {
        const int x0 = std::max(a[i].x0, b[j].x0), x1 = std::min(a[i].x1, b[j].x1);
        if (x0 < x1) out.push_back({x0, x1});
        if (a[i].x1 < b[j].x1) ++i;
        else ++j;
    }
}

} // namespace

bool ordered_spans(const std::vector<Span>& spans) {
    const Span* previous = nullptr;
    for (const Span& s : spans) {
        if (s.x1 <= s.x0) continue;
        if (previous && (s.y < previous->y || (s.y == previous->y && s.x0 < previous->x1))) return false;
        previous = &s;
    }
    return true;
}

namespace {

// Spans ordered by row, then by left end.
void sort_spans(std::vector<Span>& spans) {
    if (spans.empty()) return;
    const auto [low, high] = std::minmax_element(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.y < b.y; });
    const long long rows = static_cast<long long>(high->y) - low->y + 1;
    if (rows > 4 * static_cast<long long>(spans.size()) + 64) {
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
        return;
    }
    // Few rows for the spans (strokes, shapes): counted into their rows, then each row's few
    // spans put in order.
    const int top = low->y;
    std::vector<std::size_t> start(static_cast<std::size_t>(rows) + 1, 0);
    for (const Span& s : spans) ++start[static_cast<std::size_t>(s.y - top) + 1];
    for (std::size_t r = 1; r < start.size(); ++r) start[r] += start[r - 1];
    std::vector<Span> sorted(spans.size());
    std::vector<std::size_t> at(start.begin(), start.end() - 1);
    for (const Span& s : spans) sorted[at[static_cast<std::size_t>(s.y - top)]++] = s;
    for (std::size_t r = 0; r + 1 < start.size(); ++r)
        for (std::size_t i = start[r] + 1; i < start[r + 1]; ++i)
            for (std::size_t j = i; j > start[r] && sorted[j].x0 < sorted[j - 1].x0; --j) std::swap(sorted[j], sorted[j - 1]);
    spans = std::move(sorted);
}

} // namespace

std::vector<Span> merged_spans(std::vector<Span> spans) {
    std::erase_if(spans, [](const Span& s) { return s.x1 <= s.x0; });
    if (!ordered_spans(spans)) sort_spans(spans);
    std::vector<Span> out;
    out.reserve(spans.size());
    for (const Span& s : spans) {
        if (!out.empty() && out.back().y == s.y && s.x0 <= out.back().x1) out.back().x1 = std::max(out.back().x1, s.x1);
        else out.push_back(s);
    }
    return out;
}

namespace {

// One span a row, rows going down, none empty: the interiors of convex shapes, as traced.
bool one_span_a_row(const std::vector<Span>& spans) {
    for (std::size_t k = 0; k < spans.size(); ++k)
        if (spans[k].x1 <= spans[k].x0 || (k > 0 && spans[k].y <= spans[k - 1].y)) return false;
    return true;
}

// The edges of such spans, which merging leaves as they are: each row less the part inside its
// neighbours above and below.
std::vector<Span> single_run_edges(const std::vector<Span>& spans) {
    std::vector<Span> out;
    out.reserve(spans.size() * 2);
    for (std::size_t k = 0; k < spans.size(); ++k) {
        const Span& run = spans[k];
        const bool above = k > 0 && spans[k - 1].y == run.y - 1;
        const bool below = k + 1 < spans.size() && spans[k + 1].y == run.y + 1;
        int in0 = run.x1, in1 = run.x1;
        if (above && below) {
            const Span& up = spans[k - 1];
            const Span& down = spans[k + 1];
            in0 = std::max({run.x0 + 1, up.x0, down.x0});
            in1 = std::min({run.x1 - 1, up.x1, down.x1});
        }
        if (in0 >= in1) {
            out.push_back({run.y, run.x0, run.x1});
        } else {
            out.push_back({run.y, run.x0, in0});
            out.push_back({run.y, in1, run.x1});
        }
    }
    return out;
}

} // namespace

std::vector<Span> edge_spans(const std::vector<Span>& spans) {
    if (one_span_a_row(spans)) return single_run_edges(spans);
    const std::vector<Span> set = merged_spans(spans);
    std::vector<Run> runs(set.size());
    for (std::size_t k = 0; k < set.size(); ++k) runs[k] = {set[k].x0, set[k].x1};
    std::vector<Row> rows;
    for (std::size_t k = 0; k < set.size(); ++k) {
        if (rows.empty() || rows.back().y != set[k].y) rows.push_back({set[k].y, k, k});
        rows.back().end = k + 1;
    }
    std::vector<Span> out;
    out.reserve(set.size() * 2);
    std::vector<Run> eroded, scratch, inside;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        // Inside: the row's runs less their end pixels, within the rows above and below.
        inside.clear();
        const bool above = r > 0 && rows[r - 1].y == row.y - 1;
        const bool below = r + 1 < rows.size() && rows[r + 1].y == row.y + 1;
        const auto single = [&](const Row& other) { return other.end - other.begin == 1; };
        if (single(row) && (!above || !below || (single(rows[r - 1]) && single(rows[r + 1])))) {
            // One run between single runs (the rows of convex shapes): the inside is one
            // interval, the run less its ends within the runs above and below.
            const Run run = runs[row.begin];
            Run in{run.x1, run.x1};
            if (above && below) {
                const Run up = runs[rows[r - 1].begin], down = runs[rows[r + 1].begin];
                in = {std::max({run.x0 + 1, up.x0, down.x0}), std::min({run.x1 - 1, up.x1, down.x1})};
            }
            if (in.x0 >= in.x1) {
                out.push_back({row.y, run.x0, run.x1});
            } else {
                out.push_back({row.y, run.x0, in.x0});
                out.push_back({row.y, in.x1, run.x1});
            }
            continue;
        }
        if (above && below) {
            eroded.clear();
            for (std::size_t k = row.begin; k < row.end; ++k)
                if (runs[k].x1 - runs[k].x0 > 2) eroded.push_back({runs[k].x0 + 1, runs[k].x1 - 1});
            intersect(eroded, runs.data() + rows[r - 1].begin, rows[r - 1].end - rows[r - 1].begin, scratch);
            intersect(scratch, runs.data() + rows[r + 1].begin, rows[r + 1].end - rows[r + 1].begin, inside);
        }
        // The row's runs less the inside ones, which lie within them.
        std::size_t i = 0;
        for (std::size_t k = row.begin; k < row.end; ++k) {
            int x = runs[k].x0;
            while (i < inside.size() && inside[i].x1 <= runs[k].x1) {
                if (inside[i].x0 > x) out.push_back({row.y, x, inside[i].x0});
                x = inside[i].x1;
                ++i;
            }
            if (x < runs[k].x1) out.push_back({row.y, x, runs[k].x1});
        }
    }
    return out;
}

} // namespace layer::gdi
