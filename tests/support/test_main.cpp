// The test programs' entry point. On the native build every test is also checked for what it
// leaves alive in the layer: GDI objects, kernel handles, global memory blocks and the imaging
// module's pictures and graphics objects.
#include <gtest/gtest.h>

#ifndef _WIN32
#include "leak_check.h"
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
#ifndef _WIN32
    testing::UnitTest::GetInstance()->listeners().Append(make_leak_check());
#endif
    return RUN_ALL_TESTS();
}
