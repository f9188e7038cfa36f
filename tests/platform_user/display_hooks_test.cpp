// The layer's own display side, headless: backing stores, presentation by the owner thread,
// input as the display delivers it, the screen DC, the message box without a display.
#include "user_test_support.h"

#include <layer/display.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <cstdlib>
#include <thread>

namespace {

// These tests check the headless backend: the display is chosen on first use, after this.
const bool headless_forced = [] {
    // Runs during static initialization, before any test, so the display variables are gone when
    // the backend is first chosen. Keeping presented frames lets presented_pixels return each
    // frame's contents.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    layer::keep_presented_frames(true);
    return true;
}();

// Waits (without a time limit of its own; ctest has one) until a condition holds.
template <typename Condition>
bool eventually(Condition condition) {
    // Polls up to 20000 times, 1 ms apart, then checks once more and returns that last result.
    for (int i = 0; i < 20000; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

// ReleaseDC returns 1 for a DC it released. A failed ASSERT returns only from this helper, not
// from the test.
void draw_pixel(HWND hwnd, int x, int y, COLORREF colour) {
    HDC dc = GetDC(hwnd);
    ASSERT_NE(dc, nullptr);
    SetPixelV(dc, x, y, colour);
    EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
}

class Presentation : public testing::Test {
protected:
    void SetUp() override {
        // The window is visible with a caption and a system menu, 160 by 120 at (100, 50). The
        // class allows double clicks.
        hwnd = cls.create(WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 50, 160, 120);
        ASSERT_NE(hwnd, nullptr);
        // Drains the queue once so the first present has already happened when each test starts.
        pump_and_validate();
    }
    void TearDown() override { DestroyWindow(hwnd); }
    // Removes and dispatches every queued message. Pumping on the owner thread is also the point
    // at which pending drawing gets presented.
    void pump_and_validate() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    TestClass cls{CS_DBLCLKS};
    HWND hwnd = nullptr;
};

} // namespace

TEST(DisplayBackend, HeadlessWithoutADisplay) {
    ASSERT_TRUE(headless_forced);
    EXPECT_EQ(layer::display_backend(), layer::DisplayBackend::headless);
}

TEST_F(Presentation, DrawingFromAnotherThreadIsShownOnlyAfterTheOwnerPumps) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const auto first = layer::presented_pixels(hwnd);
    ASSERT_EQ(first.width, client.right);
    ASSERT_EQ(first.height, client.bottom);
    const auto count = layer::present_count(hwnd);
    ASSERT_GE(count, 1u);

    // Drawing from a thread that is not the owner reaches the backing store at once, but no
    // present happens and the presented frame still shows 0 at (5, 6).
    std::thread([this] { draw_pixel(hwnd, 5, 6, RGB(255, 0, 0)); }).join();
    const auto store = layer::backing_store_pixels(hwnd);
    ASSERT_EQ(store.width, client.right);
    // RGB(255, 0, 0) is stored as 0x00FF0000, with red in bits 16 to 23.
    EXPECT_EQ(store.at(5, 6), 0x00FF0000u);
    EXPECT_EQ(layer::presented_pixels(hwnd).at(5, 6), 0u);
    EXPECT_EQ(layer::present_count(hwnd), count);

    MSG msg;
    // Even a peek with PM_NOREMOVE on the owner thread presents the pending drawing, exactly once.
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(layer::present_count(hwnd), count + 1);
    const auto shown = layer::presented_pixels(hwnd);
    EXPECT_EQ(shown.at(5, 6), 0x00FF0000u);
    EXPECT_EQ(shown.pixels, layer::backing_store_pixels(hwnd).pixels);
    EXPECT_EQ(layer::displayed_pixels(hwnd).pixels, shown.pixels);
    // Nothing new: no present.
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(layer::present_count(hwnd), count + 1);
}

// Frames are made in the buffers of earlier frames once those are let go, and each still shows
// what the window held when it was presented, never what an earlier frame left in its buffer.
TEST_F(Presentation, FramesReuseTheBuffersOfEarlierOnes) {
    MSG msg;
    const auto made_before = layer::frame_buffers_made(hwnd);
    for (int round = 0; round < 12; ++round) {
        // Round r draws red 10r+5 at (r, r). Round 3, for example, expects 35<<16 at (3, 3).
        draw_pixel(hwnd, round, round, RGB(10 * round + 5, 0, 0));
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
        const auto shown = layer::presented_pixels(hwnd);
        ASSERT_EQ(shown.pixels, layer::backing_store_pixels(hwnd).pixels) << round;
        EXPECT_EQ(shown.at(round, round), static_cast<std::uint32_t>(10 * round + 5) << 16) << round;
    }
    // One frame on display, and the one before it on its way back.
    EXPECT_LE(layer::frame_buffers_made(hwnd) - made_before, 2u);
}

TEST_F(Presentation, HiddenWindowsAreNotPresentedUntilShown) {
    ShowWindow(hwnd, SW_HIDE);
    const auto count = layer::present_count(hwnd);
    draw_pixel(hwnd, 1, 1, RGB(0, 0, 255));
    // A hidden window is not presented. Its drawing waits until it is shown, and is then presented
    // once.
    pump_and_validate();
    EXPECT_EQ(layer::present_count(hwnd), count);
    ShowWindow(hwnd, SW_SHOW);
    pump_and_validate();
    EXPECT_EQ(layer::present_count(hwnd), count + 1);
    EXPECT_EQ(layer::presented_pixels(hwnd).at(1, 1), 0x000000FFu);
}

TEST_F(Presentation, ResizingKeepsTheOverlapAndClearsTheRest) {
    draw_pixel(hwnd, 10, 10, RGB(0, 255, 0));
    // The outer rectangle is computed from the wanted client size, so the backing store should be
    // exactly 60 by 40.
    RECT outer{0, 0, 60, 40};
    AdjustWindowRectEx(&outer, WS_CAPTION | WS_SYSMENU, FALSE, 0);
    ASSERT_TRUE(SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                             SWP_NOMOVE | SWP_NOZORDER));
    auto store = layer::backing_store_pixels(hwnd);
    ASSERT_EQ(store.width, 60);
    ASSERT_EQ(store.height, 40);
    EXPECT_EQ(store.at(10, 10), 0x0000FF00u);
    outer = RECT{0, 0, 200, 150};
    AdjustWindowRectEx(&outer, WS_CAPTION | WS_SYSMENU, FALSE, 0);
    SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
    store = layer::backing_store_pixels(hwnd);
    ASSERT_EQ(store.width, 200);
    EXPECT_EQ(store.at(10, 10), 0x0000FF00u);
    // (150, 120) lies outside the old 60 by 40 area, so it reads 0 after growing.
    EXPECT_EQ(store.at(150, 120), 0u);
    pump_and_validate();
    // The presented frame takes the new width only once the owner pumps.
    EXPECT_EQ(layer::presented_pixels(hwnd).width, 200);
}

// A window asked for far more than the screen holds pixels only for its limited client area, at
// creation and when sized again; a popup window, which is not limited, holds what it asked for.
TEST(BackingStoreSize, FollowsTheLimitedClientArea) {
    TestClass cls;
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT outer{0, 0, 4000, 3000};
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    HWND hwnd = cls.create(style | WS_VISIBLE, 0, 0, outer.right - outer.left, outer.bottom - outer.top);
    ASSERT_NE(hwnd, nullptr);
    // The store must match the client area and stay below the largest tracking size the system
    // reports.
    const auto check = [&](const char* when) {
        RECT client{};
        GetClientRect(hwnd, &client);
        const auto store = layer::backing_store_pixels(hwnd);
        EXPECT_EQ(store.width, client.right) << when;
        EXPECT_EQ(store.height, client.bottom) << when;
        EXPECT_LT(store.width, GetSystemMetrics(SM_CXMAXTRACK)) << when;
        EXPECT_LT(store.height, GetSystemMetrics(SM_CYMAXTRACK)) << when;
    };
    check("created");
    // Shrinks first, so the next call really resizes up past the limit.
    SetWindowPos(hwnd, nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowPos(hwnd, nullptr, 0, 0, 5000, 4000, SWP_NOMOVE | SWP_NOZORDER);
    check("sized again");
    DestroyWindow(hwnd);

    // A popup is not limited, so its store is 2400 by 1300 as asked.
    HWND popup = cls.create(WS_POPUP, 0, 0, 2400, 1300);
    ASSERT_NE(popup, nullptr);
    const auto store = layer::backing_store_pixels(popup);
    EXPECT_EQ(store.width, 2400);
    EXPECT_EQ(store.height, 1300);
    DestroyWindow(popup);
}

TEST(PresentationCost, WithoutKeptFramesPresentingOnlyCounts) {
    TestClass cls;
    HWND hwnd = cls.create(WS_POPUP | WS_VISIBLE, 0, 0, 16, 16);
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    const auto count = layer::present_count(hwnd);
    // While keeping is off, a present is still counted but its pixels are not kept. Keeping is
    // turned back on so later tests see frames again.
    layer::keep_presented_frames(false);
    draw_pixel(hwnd, 2, 2, RGB(9, 9, 9));
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    layer::keep_presented_frames(true);
    EXPECT_EQ(layer::present_count(hwnd), count + 1);
    EXPECT_EQ(layer::presented_pixels(hwnd).at(2, 2), 0u); // the earlier frame stays the last one kept
    DestroyWindow(hwnd);
}

TEST(PresentationWhileWaiting, AnOwnerBlockedInGetMessagePresentsDrawingFromElsewhere) {
    TestClass cls;
    std::promise<HWND> made;
    std::atomic<bool> stop{false};
    std::thread owner([&] {
        HWND hwnd = cls.create(WS_POPUP | WS_VISIBLE, 0, 0, 32, 32);
        made.set_value(hwnd);
        MSG msg;
        while (!stop && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
        DestroyWindow(hwnd);
    });
    const HWND hwnd = made.get_future().get();
    ASSERT_TRUE(eventually([&] { return layer::present_count(hwnd) >= 1; }));
    draw_pixel(hwnd, 3, 4, RGB(1, 2, 3));
    EXPECT_TRUE(eventually([&] {
        const auto shown = layer::presented_pixels(hwnd);
        // RGB(1, 2, 3) shows up as 0x00010203, with red in the high byte and blue in the low byte.
        return shown.width == 32 && shown.at(3, 4) == 0x00010203u;
    }));
    stop = true;
    // The flag alone does not wake GetMessageW. The posted WM_NULL returns it, and the loop then
    // sees stop.
    PostMessageW(hwnd, WM_NULL, 0, 0);
    owner.join();
}

namespace {

// keys_in is the key state handed to the injection, and keys_out is the wParam expected. The
// button's own flag is added on a press and removed on a release.
struct MouseCase {
    const char* name;
    layer::MouseButton button;
    bool down;
    int clicks;
    UINT class_style;
    UINT expected;
    WPARAM keys_in;
    WPARAM keys_out;
};

class MouseInput : public testing::TestWithParam<MouseCase> {};

// Removes the next queued message. An empty queue is recorded as a failure and returns a zeroed
// MSG.
MSG next_message() {
    MSG msg{};
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    return msg;
}

} // namespace

TEST_P(MouseInput, ButtonsBecomeTheirMessages) {
    const auto& c = GetParam();
    TestClass cls(c.class_style);
    HWND hwnd = cls.create(WS_POPUP, 0, 0, 100, 100);
    // Two clicks give a double-click message only when the class has CS_DBLCLKS; otherwise they
    // give a plain press.
    ASSERT_TRUE(layer::inject_mouse_button(hwnd, c.button, c.down, 100, 50, c.keys_in, c.clicks));
    const MSG msg = next_message();
    EXPECT_EQ(msg.hwnd, hwnd);
    EXPECT_EQ(msg.message, c.expected);
    EXPECT_EQ(msg.wParam, c.keys_out);
    // lParam holds client x in its low word and y in its high word.
    EXPECT_EQ(LOWORD(msg.lParam), 100);
    EXPECT_EQ(HIWORD(msg.lParam), 50);
    DestroyWindow(hwnd);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MouseInput,
    testing::Values(
        MouseCase{"LeftDownWithControl", layer::MouseButton::left, true, 1, 0, WM_LBUTTONDOWN, MK_CONTROL,
                  MK_LBUTTON | MK_CONTROL},
        MouseCase{"LeftUp", layer::MouseButton::left, false, 1, 0, WM_LBUTTONUP, MK_LBUTTON | MK_SHIFT, MK_SHIFT},
        MouseCase{"RightDouble", layer::MouseButton::right, true, 2, CS_DBLCLKS, WM_RBUTTONDBLCLK, 0, MK_RBUTTON},
        MouseCase{"MiddleDouble", layer::MouseButton::middle, true, 2, CS_DBLCLKS, WM_MBUTTONDBLCLK, 0, MK_MBUTTON},
        MouseCase{"DoubleWithoutDblClks", layer::MouseButton::left, true, 2, 0, WM_LBUTTONDOWN, 0, MK_LBUTTON}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Input, WheelCarriesScreenCoordinatesAndTheDeltaInTheHighWord) {
    TestClass cls;
    const DWORD style = WS_CAPTION | WS_SYSMENU;
    RECT outer{0, 0, 300, 200};
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    // Client area's top-left corner at screen (100, 50).
    HWND hwnd = cls.create(style, 100 + outer.left, 50 + outer.top, outer.right - outer.left, outer.bottom - outer.top);
    // The wheel is injected at client (400, 250). The message carries screen coordinates, 100+400
    // = 500 and 50+250 = 300.
    ASSERT_TRUE(layer::inject_mouse_wheel(hwnd, 400, 250, -WHEEL_DELTA, MK_SHIFT));
    const MSG msg = next_message();
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_MOUSEWHEEL));
    // The high word of wParam is the signed delta, so it must be read through SHORT to get
    // -WHEEL_DELTA.
    EXPECT_EQ(static_cast<SHORT>(HIWORD(msg.wParam)), -WHEEL_DELTA);
    EXPECT_EQ(LOWORD(msg.wParam), MK_SHIFT);
    EXPECT_EQ(static_cast<SHORT>(LOWORD(msg.lParam)), 500);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(msg.lParam)), 300);
    POINT p{static_cast<SHORT>(LOWORD(msg.lParam)), static_cast<SHORT>(HIWORD(msg.lParam))};
    ScreenToClient(hwnd, &p);
    EXPECT_EQ(p.x, 400);
    EXPECT_EQ(p.y, 250);
    DestroyWindow(hwnd);
}

TEST(Input, MovesAndKeysArePostedInOrder) {
    TestClass cls;
    HWND hwnd = cls.create(WS_POPUP, 0, 0, 100, 100);
    ASSERT_TRUE(layer::inject_mouse_move(hwnd, -5, 70, MK_LBUTTON));
    ASSERT_TRUE(layer::inject_key(hwnd, 'A', true));
    ASSERT_TRUE(layer::inject_key(hwnd, 'A', false));
    MSG msg = next_message();
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_MOUSEMOVE));
    // A negative x survives in the low word only when it is read back as SHORT.
    EXPECT_EQ(static_cast<SHORT>(LOWORD(msg.lParam)), -5);
    EXPECT_EQ(HIWORD(msg.lParam), 70);
    EXPECT_EQ(msg.wParam, MK_LBUTTON);
    msg = next_message();
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>('A'));
    // The low 16 bits of a key message's lParam hold the repeat count, 1 here.
    EXPECT_EQ(msg.lParam & 0xFFFF, 1);
    msg = next_message();
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYUP));
    // Bit 31 is set on key up.
    EXPECT_NE(static_cast<DWORD>(msg.lParam) & 0x80000000u, 0u);
    // A handle that names no window is refused, and nothing is posted.
    EXPECT_FALSE(layer::inject_key(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x7FFF0)), 'A', true));
    DestroyWindow(hwnd);
}

struct CloseCase {
    const char* name;
    UINT class_style;
    bool closes;
};

class CloseButton : public testing::TestWithParam<CloseCase> {};

TEST_P(CloseButton, SendsCloseToTheProcedureUnlessTheClassForbidsIt) {
    const auto& c = GetParam();
    TestClass cls(c.class_style);
    HWND hwnd = cls.create(WS_CAPTION | WS_SYSMENU, 0, 0, 100, 100);
    // Injected from another thread. The close is carried out only when the owner pumps below.
    std::thread([hwnd] { EXPECT_TRUE(layer::inject_close(hwnd)); }).join();
    // Carried out when the owner pumps, and never handed out as a queued message.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) EXPECT_NE(msg.message, static_cast<UINT>(WM_CLOSE));
    // WM_CLOSE reaches the procedure once, and the default handling then destroys the window. With
    // CS_NOCLOSE it never arrives and the window stays.
    EXPECT_EQ(message_log().count(hwnd, WM_CLOSE), c.closes ? 1 : 0);
    EXPECT_EQ(IsWindow(hwnd) == FALSE, c.closes);
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
}

INSTANTIATE_TEST_SUITE_P(Classes, CloseButton,
                         testing::Values(CloseCase{"Plain", CS_DBLCLKS, true},
                                         CloseCase{"NoClose", CS_NOCLOSE | CS_DBLCLKS, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenDC, GetDCOfNullIsADesktopSurfaceInMemory) {
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    SetPixelV(screen, 7, 8, RGB(10, 20, 30));
    // The screen DC is a surface in memory: a pixel set through one DC reads back through another
    // from GetDC(nullptr).
    EXPECT_EQ(GetPixel(screen, 7, 8), RGB(10, 20, 30));
    HDC again = GetDC(nullptr);
    EXPECT_EQ(GetPixel(again, 7, 8), RGB(10, 20, 30));
    TestClass cls;
    HWND hwnd = cls.create(WS_POPUP, 0, 0, 10, 10);
    // Releasing with the wrong window returns 0 and leaves the DC held. Releasing the same DC a
    // second time also returns 0.
    EXPECT_EQ(ReleaseDC(hwnd, again), 0); // not that window's DC
    EXPECT_EQ(ReleaseDC(nullptr, again), 1);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 0);
    DestroyWindow(hwnd);
}

TEST(WindowDC, ReleasedAfterTheWindowIsGone) {
    TestClass cls;
    HWND hwnd = cls.create(WS_POPUP, 0, 0, 10, 10);
    HDC dc = GetDC(hwnd);
    ASSERT_NE(dc, nullptr);
    DestroyWindow(hwnd);
    // The DC keeps its store after DestroyWindow, so drawing and releasing still work.
    SetPixelV(dc, 1, 1, RGB(1, 1, 1)); // harmless: the store outlives its window
    EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
}

struct BoxCase {
    const char* name;
    UINT type;
    int expected;
};

class HeadlessMessageBox : public testing::TestWithParam<BoxCase> {};

TEST_P(HeadlessMessageBox, PrintsCaptionAndTextAndAnswersWithTheDefaultButton) {
    const auto& c = GetParam();
    testing::internal::CaptureStderr();
    // Without a display, caption and text go to stderr as UTF-8, and the answer is the default
    // button without waiting.
    const int answer = MessageBoxW(nullptr, W(u"All done \u00e9"), W(u"TheCaption"), c.type);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, c.expected);
    EXPECT_NE(printed.find("TheCaption"), std::string::npos);
    // é appears as its two UTF-8 bytes.
    EXPECT_NE(printed.find("All done \xc3\xa9"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Types, HeadlessMessageBox,
                         testing::Values(BoxCase{"Ok", MB_OK, IDOK}, BoxCase{"OkInformation", MB_OK | MB_ICONINFORMATION, IDOK},
                                         BoxCase{"YesNo", MB_YESNO, IDYES},
                                         BoxCase{"YesNoSecondDefault", MB_YESNO | MB_DEFBUTTON2, IDNO},
                                         BoxCase{"RetryCancelThirdDefault", MB_RETRYCANCEL | MB_DEFBUTTON3, IDCANCEL}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Icons, TheExecutableGivesTheBuiltInIconOnce) {
    WCHAR path[260];
    ASSERT_GT(GetModuleFileNameW(nullptr, path, 260), 0u);
    HICON icon = ExtractIconW(GetModuleHandleW(nullptr), path, 0);
    ASSERT_NE(icon, nullptr);
    // The executable has exactly one icon: index 1 gives null, and index 0xFFFFFFFF returns the
    // icon count, 1, cast to a handle.
    EXPECT_EQ(ExtractIconW(GetModuleHandleW(nullptr), path, 1), nullptr);
    EXPECT_EQ(ExtractIconW(GetModuleHandleW(nullptr), path, 0xFFFFFFFFu), reinterpret_cast<HICON>(1));
    EXPECT_TRUE(DestroyIcon(icon));
    // A destroyed icon cannot be destroyed again.
    EXPECT_FALSE(DestroyIcon(icon));
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    // Destroying the shared arrow cursor reports success, yet LoadCursorW still returns the same
    // handle.
    EXPECT_TRUE(DestroyIcon(arrow));
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), arrow);
}
