// The SDL backend on a real display (run under Xvfb): real windows, frames that reach the
// display, the screen size of the display.
#include "user_test_support.h"
#include "x_requests.h"

#include <layer/display.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace {

bool display_present() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != 0) || (w != nullptr && *w != 0);
}

class SdlDisplay : public testing::Test {
protected:
    void SetUp() override {
        if (!display_present()) GTEST_SKIP() << "no display";
    }
};

// Pumps until the display shows what the backing store holds.
bool shows_store(HWND hwnd) {
    for (int i = 0; i < 2000; ++i) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        const auto store = layer::backing_store_pixels(hwnd);
        const auto shown = layer::displayed_pixels(hwnd);
        if (shown.width == store.width && shown.height == store.height && shown.pixels == store.pixels) return true;
    }
    return false;
}

} // namespace

TEST_F(SdlDisplay, ChosenWhenADisplayIsPresent) {
    EXPECT_EQ(layer::display_backend(), layer::DisplayBackend::sdl);
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
}

TEST_F(SdlDisplay, DrawingReachesTheDisplayAfterPumping) {
    TestClass cls(CS_DBLCLKS);
    HWND hwnd = cls.create(WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 40, 40, 180, 140);
    ASSERT_NE(hwnd, nullptr);
    HDC dc = GetDC(hwnd);
    ASSERT_NE(dc, nullptr);
    for (int x = 0; x < 20; ++x) SetPixelV(dc, x, 3, RGB(255, 128, 0));
    SetPixelV(dc, 100, 90, RGB(0, 0, 255));
    ReleaseDC(hwnd, dc);
    ASSERT_TRUE(shows_store(hwnd));
    const auto shown = layer::displayed_pixels(hwnd);
    EXPECT_EQ(shown.at(10, 3), 0x00FF8000u);
    EXPECT_EQ(shown.at(100, 90), 0x000000FFu);
    EXPECT_EQ(shown.at(50, 50), 0u);

    // A resized window shows its new size.
    RECT outer{0, 0, 90, 70};
    AdjustWindowRectEx(&outer, WS_CAPTION | WS_SYSMENU, FALSE, 0);
    SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_TRUE(shows_store(hwnd));
    EXPECT_EQ(layer::displayed_pixels(hwnd).width, 90);
    DestroyWindow(hwnd);
    EXPECT_EQ(layer::displayed_pixels(hwnd).width, 0);
}

// Frames presented faster than the display thread draws them: the newest is what the display
// shows, and the ones passed over give their buffers back instead of piling up.
TEST_F(SdlDisplay, ABurstOfFramesEndsWithTheNewestShown) {
    TestClass cls;
    HWND hwnd = cls.create(WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 20, 20, 400, 300);
    ASSERT_NE(hwnd, nullptr);
    const auto made_before = layer::frame_buffers_made(hwnd);
    for (int round = 0; round < 40; ++round) {
        HDC dc = GetDC(hwnd);
        ASSERT_NE(dc, nullptr);
        SetPixelV(dc, round, 7, RGB(0, 200, round));
        ReleaseDC(hwnd, dc);
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    }
    ASSERT_TRUE(shows_store(hwnd));
    EXPECT_EQ(layer::displayed_pixels(hwnd).at(39, 7), 0x0000C827u);
    // The frame on display, one passed to the display thread and one being filled.
    EXPECT_LE(layer::frame_buffers_made(hwnd) - made_before, 3u);
    DestroyWindow(hwnd);
}

TEST_F(SdlDisplay, InputAndCloseStillReachTheWindow) {
    TestClass cls;
    HWND hwnd = cls.create(WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0, 100, 100);
    ASSERT_TRUE(layer::inject_mouse_button(hwnd, layer::MouseButton::left, true, 10, 20));
    MSG msg;
    bool clicked = false;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        clicked = clicked || msg.message == WM_LBUTTONDOWN;
        DispatchMessageW(&msg);
    }
    EXPECT_TRUE(clicked);
    // The close button as the display thread reports it: carried out when this thread pumps.
    std::thread([hwnd] { EXPECT_TRUE(layer::inject_close(hwnd)); }).join();
    EXPECT_TRUE(IsWindow(hwnd));
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    EXPECT_FALSE(IsWindow(hwnd));
}

// Errors the display server reports, on any connection of the process, reach the layer's handler
// behind SDL's: one about a resource already gone (what a request naming a window destroyed a
// moment before runs into) is counted and ignored, and the program goes on.
TEST_F(SdlDisplay, ErrorsAboutGoneResourcesAreIgnored) {
    ASSERT_EQ(layer::display_backend(), layer::DisplayBackend::sdl);
    for (std::size_t i = 0; i < x_requests::gone_resource_request_count(); ++i) {
        SCOPED_TRACE(x_requests::gone_resource_request_name(i));
        const layer::XErrorCounts before = layer::x_error_counts();
        ASSERT_TRUE(x_requests::make_gone_resource_request(i));
        const layer::XErrorCounts after = layer::x_error_counts();
        EXPECT_EQ(after.gone_resources, before.gone_resources + 1);
        EXPECT_EQ(after.other, before.other);
    }
}

// Each in a process of its own: what the handler finds when the display starts is part of the
// case, and the first other error is told only once per process.
class SdlDisplayDeathTest : public SdlDisplay {
protected:
    void SetUp() override {
        SdlDisplay::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

// Any other error is told once on stderr, counted, and the program goes on: Xlib's own handler
// would end it from whichever thread read the error.
TEST_F(SdlDisplayDeathTest, OtherErrorsAreToldOnceAndSurvived) {
    EXPECT_EXIT(
        {
            if (layer::display_backend() != layer::DisplayBackend::sdl) std::exit(2);
            testing::internal::CaptureStderr();
            const bool made = x_requests::make_unknown_atom_request() && x_requests::make_unknown_atom_request();
            const std::string told = testing::internal::GetCapturedStderr();
            if (!made) std::exit(3);
            if (layer::x_error_counts().other != 2) std::exit(4);
            const auto first = told.find("X error: BadAtom");
            if (first == std::string::npos) std::exit(5);
            if (told.find("X error:", first + 1) != std::string::npos) std::exit(6);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// A handler the program set before its first window still hears of the errors that are not about
// gone resources; those about gone resources stay with the layer.
TEST_F(SdlDisplayDeathTest, TheProgramsOwnHandlerHearsOtherErrors) {
    EXPECT_EXIT(
        {
            x_requests::set_program_handler();
            if (layer::display_backend() != layer::DisplayBackend::sdl) std::exit(2);
            if (!x_requests::make_unknown_atom_request() || !x_requests::make_gone_resource_request(0)) std::exit(3);
            const layer::XErrorCounts counts = layer::x_error_counts();
            if (counts.other != 1 || counts.gone_resources != 1) std::exit(4);
            std::exit(x_requests::program_handler_calls() == 1 ? 0 : 5);
        },
        testing::ExitedWithCode(0), "");
}
