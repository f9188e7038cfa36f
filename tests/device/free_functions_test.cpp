// The free drawing functions act on whatever target is current, and do nothing without one.
#include "device_fixture.h"

#include <string>

#include "graph_wnd.h"
#include "utf8_text.h"

namespace {

class FreeFunctions : public DeviceTest {};

TEST_F(FreeFunctions, DrawOnTheCurrentTarget) {
    IMAGE other(20, 10);
    set_target_image(&other);
    EXPECT_EQ(get_width(), 20);
    EXPECT_EQ(get_height(), 10);

    set_line_color(RGB(255, 0, 0));
    EXPECT_EQ(get_line_color(), RGB(255, 0, 0));
    draw_line(0, 2, 9, 2);
    EXPECT_EQ(get_pixel(5, 2), RGB(255, 0, 0));

    set_fill_color(RGB(0, 0, 255));
    fill_rectangle(12, 4, 16, 8);
    EXPECT_EQ(get_pixel(14, 6), RGB(0, 0, 255));

    putpixel(1, 9, RGB(0, 255, 0));
    EXPECT_EQ(get_pixel(1, 9), RGB(0, 255, 0));

    move_to(3, 4);
    draw_line_rel(2, 0);
    EXPECT_EQ(get_x(), 5);
    EXPECT_EQ(get_y(), 4);

    // The image that was the target before is untouched.
    set_target_image(&image);
    EXPECT_EQ(get_pixel(5, 2), RGB(0, 0, 0));
    EXPECT_EQ(get_width(), 16);
}

TEST_F(FreeFunctions, WithoutADeviceNothingHappens) {
    Pellux::DrawOnImg* saved = graph_state.current_device;
    graph_state.current_device = nullptr;
    draw_line(0, 0, 5, 5);
    fill_circle(3, 3, 2);
    out_text_at(0, 0, "x");
    set_text_style(10, 0, nullptr);
    EXPECT_EQ(get_line_color(), CLR_INVALID);
    EXPECT_EQ(get_width(), 0);
    EXPECT_EQ(text_width("abc"), 0);
    RECT rect{0, 0, 10, 10};
    EXPECT_EQ(draw_text_in_rect("abc", &rect, 0), 0);
    graph_state.current_device = saved;
    EXPECT_EQ(GetPixel(image.dc, 1, 1), RGB(0, 0, 0));
}

TEST_F(FreeFunctions, BatchDrawingActsOnlyWhenTheWindowIsTheTarget) {
    // No window is open: the copies to the screen find no window DC and copy nothing.
    Pellux::GraphWnd& window = *graph_state.window;
    // An image as the target: the window's batch mode is not the image's to change.
    set_target_image(&image);
    begin_batch();
    EXPECT_FALSE(window.batch_mode.load());
    window.batch_mode = true;
    end_batch();
    end_batch_rect(0, 0, 4, 4);
    EXPECT_TRUE(window.batch_mode.load());
    window.batch_mode = false;

    set_target_image(nullptr);
    begin_batch();
    EXPECT_TRUE(window.batch_mode.load());
    flush_batch();
    flush_batch_rect(0, 0, 4, 4);
    EXPECT_TRUE(window.batch_mode.load());
    end_batch_rect(0, 0, 4, 4);
    EXPECT_FALSE(window.batch_mode.load());
    begin_batch();
    end_batch();
    EXPECT_FALSE(window.batch_mode.load());
    set_target_image(&image);
}

TEST(Utf8Text, DecodesToUtf16AndReplacesWhatIsBroken) {
    struct Case {
        const char* utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"Score: 10", u"Score: 10"},
        {"caf\xC3\xA9", u"caf\u00E9"},
        {"\xE4\xB8\xAD\xE6\x96\x87", u"\u4E2D\u6587"},
        {"\xF0\x9F\x98\x80!", u"\U0001F600!"},            // beyond the basic plane: a pair
        {"a\x80z", u"a\uFFFDz"},                          // a lone continuation byte
        {"a\xE4\xB8z", u"a\uFFFDz"},                      // a cut-off sequence
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                    // an overlong form's bytes
        {"\xED\xA0\x80", u"\uFFFD"},                      // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"},                  // past U+10FFFF
        {"\xE4\xB8", u"\uFFFD"},                          // cut off by the end
    };
    for (const Case& c : cases) {
        const Pellux::WideText got = Pellux::utf16_from_utf8(c.utf8);
        EXPECT_EQ(std::u16string(got.begin(), got.end()), c.utf16) << c.utf8;
    }
    EXPECT_TRUE(Pellux::utf16_from_utf8(nullptr).empty());
}

TEST(Timing, SleepLastsAtLeastItsTimeOnAClockThatOnlyGoesForward) {
    const unsigned long long before = clock_ms();
    sleep_ms(30);
    const unsigned long long after = clock_ms();
    EXPECT_GE(after - before, 30u);
}

} // namespace
