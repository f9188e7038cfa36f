// Span sets against the region operations they stand in for: the same pixels, in order.
#include "gdi/shape_canvas.h"
#include "gdi/shapes/shape_paint.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using namespace layer::gdi;

struct SpanCase {
    std::string name;
    std::vector<Span> spans;
};

// An ellipse-like disc: one span a row, narrowing towards the top and bottom.
std::vector<Span> disc() {
    std::vector<Span> s;
    const int half[] = {2, 5, 7, 8, 8, 8, 7, 5, 2};
    for (int y = 0; y < 9; ++y) s.push_back({y, 10 - half[y], 10 + half[y]});
    return s;
}

std::vector<SpanCase> cases() {
    return {
        {"disc", disc()},
        {"single pixel", {{3, 4, 5}}},
        {"two pixels wide column", {{0, 1, 3}, {1, 1, 3}, {2, 1, 3}, {3, 1, 3}}},
        {"unordered and overlapping", {{5, 2, 9}, {3, 0, 4}, {4, 1, 8}, {3, 2, 6}, {4, 6, 12}, {5, 8, 10}}},
        {"touching spans in a row", {{0, 0, 4}, {0, 4, 9}, {1, 0, 9}, {2, 0, 3}, {2, 3, 9}, {3, 0, 9}}},
        {"hole in the middle", {{0, 0, 9}, {1, 0, 9}, {2, 0, 3}, {2, 6, 9}, {3, 0, 9}, {4, 0, 9}}},
        {"rows with a gap between", {{0, 0, 6}, {1, 0, 6}, {2, 0, 6}, {4, 0, 6}, {5, 0, 6}, {6, 0, 6}}},
        {"empty and reversed spans", {{0, 3, 3}, {1, 5, 2}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}}},
        {"far-off coordinates", {{-70000, -90000, -89990}, {-69999, -90002, -89988}, {-69998, -90000, -89990}}},
        // Few spans over many rows are sorted otherwise than many spans over few rows.
        {"unordered rows far apart", {{900, 2, 4}, {0, 3, 8}, {450, 1, 3}, {0, 0, 5}, {900, 3, 6}}},
        // Single runs next to rows of two runs, and narrow single runs inside.
        {"notch above single runs", {{0, 0, 3}, {0, 5, 9}, {1, 0, 9}, {2, 0, 9}, {3, 0, 9}, {4, 1, 8}}},
        {"narrow waist", {{0, 2, 7}, {1, 3, 6}, {2, 4, 6}, {3, 4, 5}, {4, 3, 6}, {5, 2, 7}}},
    };
}

class SpanSetTest : public testing::TestWithParam<SpanCase> {};

TEST_P(SpanSetTest, MergedSpansHoldTheSamePixelsInOrder) {
    const std::vector<Span> merged = merged_spans(GetParam().spans);
    EXPECT_TRUE(ordered_spans(merged));
    EXPECT_TRUE(region_from_spans(merged).equals(region_from_spans(GetParam().spans)));
    // Joined: no two spans of a row touch.
    for (std::size_t i = 1; i < merged.size(); ++i) {
        if (merged[i].y == merged[i - 1].y) {
            EXPECT_GT(merged[i].x0, merged[i - 1].x1);
        }
    }
}

TEST_P(SpanSetTest, EdgeSpansAreTheRegionsEdgePixels) {
    const std::vector<Span> edges = edge_spans(GetParam().spans);
    EXPECT_TRUE(ordered_spans(edges));
    EXPECT_TRUE(region_from_spans(edges).equals(edge_pixels(region_from_spans(GetParam().spans))));
}

INSTANTIATE_TEST_SUITE_P(Shapes, SpanSetTest, testing::ValuesIn(cases()), [](const testing::TestParamInfo<SpanCase>& info) {
    std::string name;
    for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

} // namespace
