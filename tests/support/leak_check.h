// The check every native test program runs around each test: whatever the test made in the layer
// and left alive fails it.
#pragma once

#include <gtest/gtest.h>

// A listener for the test programs; the program's event listeners take ownership of it.
testing::TestEventListener* make_leak_check();
