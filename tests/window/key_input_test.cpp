// Reading key presses: the record a press makes, taking, peeking, testing, discarding, and
// waiting for the next press through the request handshake with the window thread.
#include <atomic>
#include <thread>

#include <pellux/input.h>
#include "window_test_support.h"

namespace {

using namespace window_test;

// The lParam of a first press of a key with scan code scan.
constexpr LPARAM press(UINT scan) { return static_cast<LPARAM>(1 | (scan << 16)); }
constexpr LPARAM repeated_press(UINT scan) { return press(scan) | (LPARAM{1} << 30); }

class KeyInput : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        key_clear_messages();
        Pellux::key_waiting = false;
        hwnd = open_window(160, 120, 0);
        ASSERT_NE(hwnd, nullptr);
    }
    void TearDown() override {
        key_clear_messages();
        WindowTest::TearDown();
    }
    // As the window thread would: the procedure queues it.
    void queue_press(WPARAM vk, LPARAM lParam = press(0)) { Pellux::window_proc(hwnd, WM_KEYDOWN, vk, lParam); }
    HWND hwnd = nullptr;
};

TEST_F(KeyInput, TakePeekTestAndDiscard) {
    KEYMSG record{};
    EXPECT_FALSE(key_has_message());
    EXPECT_FALSE(key_get_message(&record));
    EXPECT_FALSE(key_peek_message(&record));

    queue_press(VK_LEFT);
    queue_press(VK_RIGHT, repeated_press(0x4D));
    EXPECT_TRUE(key_has_message());
    ASSERT_TRUE(key_peek_message(&record));
    EXPECT_EQ(record.key, VK_LEFT);
    ASSERT_TRUE(key_get_message(&record));
    EXPECT_EQ(record.key, VK_LEFT);
    EXPECT_EQ(record.character, 0);  // an arrow types nothing
    EXPECT_FALSE(record.repeat);
    ASSERT_TRUE(key_get_message(&record));
    EXPECT_EQ(record.key, VK_RIGHT);
    EXPECT_TRUE(record.repeat);
    EXPECT_FALSE(key_has_message());

    for (int i = 0; i < 10; ++i) queue_press(VK_UP);
    key_clear_messages();
    EXPECT_FALSE(key_get_message(&record));
}

// Key releases are not presses; mouse messages and key presses keep to their own queues.
TEST_F(KeyInput, OnlyPressesAreQueuedAndApartFromTheMouse) {
    Pellux::window_proc(hwnd, WM_KEYUP, 'A', press(0x1E) | (LPARAM{3} << 30));
    Pellux::window_proc(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(1, 2));
    EXPECT_FALSE(key_has_message());
    queue_press('B');
    MOUSEMSG mouse{};
    ASSERT_TRUE(mouse_get_message(&mouse));
    EXPECT_EQ(mouse.message, static_cast<std::uint32_t>(WM_MOUSEMOVE));
    EXPECT_FALSE(mouse_has_message());
    KEYMSG key{};
    ASSERT_TRUE(key_get_message(&key));
    EXPECT_EQ(key.key, 'B');
}

// A posted press goes through the window thread's loop, which translates it: the record holds
// the key and the character it typed.
TEST_F(KeyInput, PostedPressArrivesWithItsCharacter) {
    PostMessageW(hwnd, WM_KEYDOWN, 'A', press(0x1E));
    PostMessageW(hwnd, WM_KEYDOWN, VK_DOWN, press(0x50));
    PostMessageW(hwnd, WM_KEYDOWN, VK_RETURN, press(0x1C));
    struct Expected {
        WPARAM key;
        char16_t character;
    };
    for (const Expected expected : {Expected{'A', u'a'}, Expected{VK_DOWN, 0}, Expected{VK_RETURN, u'\r'}}) {
        ASSERT_TRUE(key_wait_message(10000));
        KEYMSG record{};
        ASSERT_TRUE(key_get_message(&record));
        EXPECT_EQ(record.key, expected.key);
        EXPECT_EQ(record.character, expected.character);
        EXPECT_FALSE(record.ctrl);
        EXPECT_FALSE(record.alt);
    }
    EXPECT_FALSE(key_has_message());
}

// A character without a press of its own (an input method's) is queued alone.
TEST_F(KeyInput, LoneCharacterIsQueuedWithoutAKey) {
    Pellux::window_proc(hwnd, WM_CHAR, 0x4E2D, 1);  // a CJK character
    KEYMSG record{};
    ASSERT_TRUE(key_get_message(&record));
    EXPECT_EQ(record.key, 0);
    EXPECT_EQ(record.character, u'\u4E2D');
}

// Alt combinations come as system keys; they are queued with Alt set.
TEST_F(KeyInput, SystemKeyPressIsQueuedWithAlt) {
    Pellux::window_proc(hwnd, WM_SYSKEYDOWN, 'X', press(0x2D) | (LPARAM{1} << 29));
    KEYMSG record{};
    ASSERT_TRUE(key_get_message(&record));
    EXPECT_EQ(record.key, 'X');
    EXPECT_TRUE(record.alt);
}

TEST_F(KeyInput, WaiterIsReleasedByTheNextPress) {
    std::atomic<int> result{-1};
    std::thread waiter([&] { result = key_wait_message() ? 1 : 0; });
    ASSERT_TRUE(wait_until([] { return Pellux::key_waiting.load(); }));
    EXPECT_EQ(result.load(), -1);
    // A mouse message does not release a key waiter for good: the wait goes on.
    PostMessageW(hwnd, WM_MOUSEMOVE, 0, 0);
    ASSERT_TRUE(mouse_wait_message(10000));
    EXPECT_EQ(result.load(), -1);
    PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, press(0x01));
    waiter.join();
    EXPECT_EQ(result.load(), 1);
    KEYMSG record{};
    ASSERT_TRUE(key_get_message(&record));
    EXPECT_EQ(record.key, VK_ESCAPE);
}

TEST_F(KeyInput, WaitEndsWithoutInputOrWindow) {
    EXPECT_FALSE(key_wait_message(50));
    close_window();
    EXPECT_FALSE(key_wait_message());
}

} // namespace
