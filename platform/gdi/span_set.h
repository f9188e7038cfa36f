// Sets of pixels kept as spans of rows, for shapes small enough that building a region would
// cost more than painting them.
#pragma once

#include <vector>

namespace layer::gdi {

// The pixels [x0, x1) of device row y.
struct Span {
    int y;
    int x0;
    int x1;
};

// Whether the spans come row by row, left to right, none overlapping the one before (empty
// spans aside).
bool ordered_spans(const std::vector<Span>& spans);

// The same pixels row by row, left to right, with overlapping and touching spans joined.
std::vector<Span> merged_spans(std::vector<Span> spans);

// The pixels of the set with a neighbour above, below, left or right outside it, ordered.
std::vector<Span> edge_spans(const std::vector<Span>& spans);

} // namespace layer::gdi
