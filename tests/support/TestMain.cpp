// Every test program starts here: before any test runs, HOME and the XDG
// folders point at a temporary folder, so no test can reach the real user's
// fonts, settings or fontconfig caches.
#include "support/TestEnvironment.h"
#include "platform/SanitizerOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    glyvant::test::ScopedXdgEnvironment environment;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
