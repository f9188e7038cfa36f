// Start-up has run before main; nothing has chosen a target yet; teardown runs at exit.
#include <gtest/gtest.h>

#include <thread>

#include "graph_state.h"
#include <pellux/pellux.h>
#include "graph_wnd.h"
#include "draw_on_wnd.h"

namespace {

// None of these chooses a target.
TEST(Lifecycle, StartUpRanBeforeMain) {
    EXPECT_TRUE(graph_state.window.alive());
    EXPECT_TRUE(graph_state.image_device.alive());
    EXPECT_TRUE(graph_state.window_device.alive());
    EXPECT_EQ(graph_state.window->get_width(), 0);
    EXPECT_EQ(graph_state.target, nullptr);
    EXPECT_EQ(graph_state.current_device, nullptr);
}

TEST(Lifecycle, NoTargetYet) {
    EXPECT_EQ(get_pixel(0, 0), CLR_INVALID);
    flush_batch();  // nothing to flush, and no crash
    EXPECT_EQ(get_pixel_buffer(nullptr), nullptr);
    EXPECT_EQ(graph_state.current_device, nullptr);
}

TEST(Lifecycle, LockIsRecursive) {
    LibraryLock outer;
    LibraryLock inner;  // the same thread takes it again
    bool other_got_it = false;
    std::thread other([&] {
        other_got_it = TryEnterCriticalSection(&graph_state.critical_section) != 0;
        if (other_got_it) LeaveCriticalSection(&graph_state.critical_section);
    });
    other.join();
    EXPECT_FALSE(other_got_it);
}

// After teardown the lock does nothing, and a second teardown finds nothing left to do. In a
// process of its own, so that the other tests, in whatever order they run, find the library up.
TEST(LifecycleDeathTest, TeardownRetiresTheLock) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            library_teardown();
            if (graph_state.window.alive()) std::_Exit(2);
            if (graph_state.lock == static_cast<LockFunction>(EnterCriticalSection)) std::_Exit(3);
            bool other_ran = false;
            {
                LibraryLock lock;  // does nothing, so another thread is not kept out
                std::thread other([&] {
                    LibraryLock again;
                    other_ran = true;
                });
                other.join();
            }
            library_teardown();  // a second teardown is harmless
            std::_Exit(other_ran ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
