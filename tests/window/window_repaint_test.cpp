// The window shows its picture again whenever the platform has lost what it showed (restored
// after minimising, uncovered without a compositor, invalidated), even when nothing has drawn on
// the surface since: the refresh otherwise copies only a changed surface.
#include "window_test_support.h"

namespace {

using namespace window_test;

constexpr COLORREF picture = RGB(200, 30, 90);
constexpr COLORREF lost = RGB(0, 255, 0);

// Paints the whole client area behind the library's back, as a platform that drops the content.
void overwrite_client_area(HWND hwnd) {
    HDC dc = GetDC(hwnd);
    HBRUSH brush = CreateSolidBrush(lost);
    RECT client{};
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    ReleaseDC(hwnd, dc);
}

class WindowRepaint : public WindowTest, public testing::WithParamInterface<BOOL> {};

TEST_P(WindowRepaint, InvalidatedClientAreaShowsThePictureAgain) {
    // A surface whose buffer was handed out (by an earlier test) is copied at every refresh
    // anyway, which would hide the fault.
    window().buffer_handed_out = false;
    HWND hwnd = open_window(64, 48, 0);
    ASSERT_NE(hwnd, nullptr);
    window_device().set_bk_color(picture);
    window_device().clear_target();
    ASSERT_TRUE(wait_until([&] { return client_pixel(hwnd, 10, 10) == picture && client_pixel(hwnd, 63, 47) == picture; }));

    overwrite_client_area(hwnd);
    ASSERT_EQ(client_pixel(hwnd, 10, 10), lost);
    ASSERT_TRUE(InvalidateRect(hwnd, nullptr, GetParam()));
    EXPECT_TRUE(wait_until([&] { return client_pixel(hwnd, 10, 10) == picture && client_pixel(hwnd, 63, 47) == picture; }));
}

INSTANTIATE_TEST_SUITE_P(Erasing, WindowRepaint, testing::Values(TRUE, FALSE),
                         [](const testing::TestParamInfo<BOOL>& info) { return info.param ? "Erased" : "Kept"; });

} // namespace
