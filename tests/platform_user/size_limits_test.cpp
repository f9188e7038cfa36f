// The sizes a top-level window may take: overlapped windows and windows with a sizing frame stay
// within the screen plus their sizing frames unless their procedure answers WM_GETMINMAXINFO with
// other limits; popup windows without a sizing frame take any size.
#include "user_test_support.h"

#include <gtest/gtest.h>

namespace {

SIZE screen() { return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }
SIZE max_track() { return SIZE{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)}; }

SIZE outer_size(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// Destroys the window at the end of a test, whatever it asserted.
struct OwnedWindow {
    HWND hwnd;
    ~OwnedWindow() {
        if (hwnd) DestroyWindow(hwnd);
    }
};

constexpr DWORD library_style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

struct StyleCase {
    const char* name;
    DWORD style;
    bool limited;
};

class SizeLimitOfStyle : public testing::TestWithParam<StyleCase> {};

} // namespace

TEST(SizeLimits, TheLargestTrackingSizeHoldsTheScreen) {
    EXPECT_GE(max_track().cx, screen().cx);
    EXPECT_GE(max_track().cy, screen().cy);
}

// Asked for more than the screen in each direction, alone and together, at creation and later.
TEST_P(SizeLimitOfStyle, WindowsLargerThanTheScreenAreLimitedByStyle) {
    const auto& c = GetParam();
    TestClass cls;
    const SIZE track = max_track();
    const SIZE requests[] = {{track.cx + 200, track.cy + 150}, {track.cx + 200, 200}, {300, track.cy + 150}};
    for (const SIZE& want : requests) {
        const SIZE expected = c.limited ? SIZE{std::min(want.cx, track.cx), std::min(want.cy, track.cy)} : want;
        OwnedWindow w{cls.create(c.style, 0, 0, want.cx, want.cy)};
        ASSERT_NE(w.hwnd, nullptr);
        SIZE got = outer_size(w.hwnd);
        EXPECT_EQ(got.cx, expected.cx) << want.cx << "x" << want.cy;
        EXPECT_EQ(got.cy, expected.cy) << want.cx << "x" << want.cy;

        ASSERT_TRUE(SetWindowPos(w.hwnd, nullptr, 0, 0, 200, 100, SWP_NOMOVE | SWP_NOZORDER));
        ASSERT_TRUE(SetWindowPos(w.hwnd, nullptr, 0, 0, want.cx, want.cy, SWP_NOMOVE | SWP_NOZORDER));
        got = outer_size(w.hwnd);
        EXPECT_EQ(got.cx, expected.cx) << "SetWindowPos " << want.cx << "x" << want.cy;
        EXPECT_EQ(got.cy, expected.cy) << "SetWindowPos " << want.cx << "x" << want.cy;

        // The client area is what is left inside the frame.
        RECT client{};
        GetClientRect(w.hwnd, &client);
        RECT frame{0, 0, 0, 0};
        AdjustWindowRectEx(&frame, c.style, FALSE, 0);
        EXPECT_EQ(client.right, expected.cx - (frame.right - frame.left));
        EXPECT_EQ(client.bottom, expected.cy - (frame.bottom - frame.top));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Styles, SizeLimitOfStyle,
    testing::Values(StyleCase{"LibraryWindow", library_style, true},
                    StyleCase{"OverlappedWindow", WS_OVERLAPPEDWINDOW, true},
                    StyleCase{"PopupWithSizingFrame", WS_POPUP | WS_THICKFRAME, true},
                    StyleCase{"Popup", WS_POPUP, false},
                    StyleCase{"PopupWithCaption", WS_POPUP | WS_CAPTION, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The window is asked first of all, with the limits the system offers, and its rectangle is
// settled before WM_NCCREATE, which still carries the size asked for.
TEST(SizeLimits, AskedBeforeCreationWithTheSystemsLimits) {
    TestClass cls;
    MINMAXINFO offered{};
    SIZE size_at_nccreate{}, size_in_createstruct{};
    set_reaction([&](HWND hwnd, UINT message, WPARAM, LPARAM lParam, LRESULT&) {
        if (message == WM_GETMINMAXINFO) offered = *reinterpret_cast<const MINMAXINFO*>(lParam);
        if (message == WM_NCCREATE) {
            size_at_nccreate = outer_size(hwnd);
            const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            size_in_createstruct = SIZE{cs->cx, cs->cy};
        }
        return false;
    });
    const SIZE want{max_track().cx + 500, max_track().cy + 400};
    OwnedWindow w{cls.create(library_style, 0, 0, want.cx, want.cy)};
    ASSERT_NE(w.hwnd, nullptr);
    const auto seen = message_log().messages(w.hwnd);
    ASSERT_GE(index_of(seen, WM_GETMINMAXINFO), 0);
    EXPECT_EQ(index_of(seen, WM_GETMINMAXINFO), 0);
    EXPECT_EQ(size_at_nccreate.cx, max_track().cx);
    EXPECT_EQ(size_at_nccreate.cy, max_track().cy);
    EXPECT_EQ(size_in_createstruct.cx, want.cx);
    EXPECT_EQ(size_in_createstruct.cy, want.cy);

    EXPECT_EQ(offered.ptMaxTrackSize.x, max_track().cx);
    EXPECT_EQ(offered.ptMaxTrackSize.y, max_track().cy);
    // Maximised, the side frames lie just beyond the screen.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, library_style, FALSE, 0);
    const LONG side = -frame.left;
    EXPECT_EQ(offered.ptMaxSize.x, screen().cx + 2 * side);
    EXPECT_EQ(offered.ptMaxSize.y, screen().cy + 2 * side);
    EXPECT_EQ(offered.ptMaxPosition.x, -side);
    EXPECT_EQ(offered.ptMaxPosition.y, -side);
}

namespace {

struct OwnLimitCase {
    const char* name;
    POINT min_track; // 0: as offered
    POINT max_track; // 0: as offered
    SIZE request;
    SIZE expected;
};

class OwnSizeLimits : public testing::TestWithParam<OwnLimitCase> {};

} // namespace

// What the procedure answers holds, at creation and for SetWindowPos on its thread.
TEST_P(OwnSizeLimits, TheProceduresAnswerHolds) {
    const auto& c = GetParam();
    TestClass cls;
    set_reaction([&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
        if (message != WM_GETMINMAXINFO) return false;
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        if (c.min_track.x) info->ptMinTrackSize = c.min_track;
        if (c.max_track.x) info->ptMaxTrackSize = c.max_track;
        result = 0;
        return true;
    });
    OwnedWindow w{cls.create(library_style, 0, 0, c.request.cx, c.request.cy)};
    ASSERT_NE(w.hwnd, nullptr);
    SIZE got = outer_size(w.hwnd);
    EXPECT_EQ(got.cx, c.expected.cx);
    EXPECT_EQ(got.cy, c.expected.cy);
    ASSERT_TRUE(SetWindowPos(w.hwnd, nullptr, 0, 0, 150, 120, SWP_NOMOVE | SWP_NOZORDER));
    ASSERT_TRUE(SetWindowPos(w.hwnd, nullptr, 0, 0, c.request.cx, c.request.cy, SWP_NOMOVE | SWP_NOZORDER));
    got = outer_size(w.hwnd);
    EXPECT_EQ(got.cx, c.expected.cx) << "SetWindowPos";
    EXPECT_EQ(got.cy, c.expected.cy) << "SetWindowPos";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OwnSizeLimits,
    testing::Values(OwnLimitCase{"SmallerLargest", {0, 0}, {700, 500}, {900, 800}, {700, 500}},
                    OwnLimitCase{"SmallerLargestOneWay", {0, 0}, {700, 500}, {600, 800}, {600, 500}},
                    // Beyond the default largest size on the screens the tests run on.
                    OwnLimitCase{"LargerLargest", {0, 0}, {2500, 1400}, {2400, 1300}, {2400, 1300}},
                    OwnLimitCase{"Smallest", {300, 250}, {0, 0}, {200, 100}, {300, 250}},
                    OwnLimitCase{"SmallestAboveLargestWins", {400, 400}, {300, 300}, {350, 350}, {400, 400}}),
    [](const auto& info) { return std::string(info.param.name); });
