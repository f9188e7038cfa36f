// Text measured with the font selected into a device context.
#pragma once

#include "user/draw_text/text_measure.h"

#include "win32.h"

namespace layer::user::draw_text {

class DcMeasure final : public TextMeasure {
public:
    explicit DcMeasure(HDC dc) : dc_(dc) {}
    Extent extent(std::u16string_view text) const override;
    std::size_t fit(std::u16string_view text, int max_width) const override;

private:
    HDC dc_;
};

// The selected font's metrics; false when the DC has none.
bool font_metrics(HDC dc, FontMetrics& metrics);

} // namespace layer::user::draw_text
