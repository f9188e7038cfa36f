// What the text layout needs to know about the selected font, behind an interface so that the
// layout can be exercised with made-up widths.
#pragma once

#include <cstddef>
#include <string_view>

namespace layer::user::draw_text {

struct FontMetrics {
    int height = 0;         // one line's advance
    int ascent = 0;         // baseline below the line's top
    int average_width = 0;  // tab stops are eight of these apart
};

struct Extent {
    int width = 0;
    int height = 0;
};

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The extent of the text drawn by one text call.
    virtual Extent extent(std::u16string_view text) const = 0;
    // How many leading characters of the text end within max_width.
    virtual std::size_t fit(std::u16string_view text, int max_width) const = 0;
};

} // namespace layer::user::draw_text
