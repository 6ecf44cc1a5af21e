/*
 * Checks FatalExit twice: in-process, where the test hook turns the exit into a FatalExitCalled
 * exception, and in child processes that really end.
 */
#include <gtest/gtest.h>

#include "test_support.h"

TEST(App, FatalExitShowsTheMessageAndEndsWithTheCode) {
    plat::FakePlatform fake = UseFakePlatform();
    try {
        FatalExit("Error", "Can't create window", 1);
        FAIL() << "FatalExit returned";
    } catch (const FatalExitCalled& e) {
        EXPECT_EQ(e.exitCode, 1);
    }
    // ASSERT stops the test here, so the lines below never index an empty list.
    ASSERT_EQ(fake.video->messageBoxes.size(), 1u);
    EXPECT_EQ(fake.video->messageBoxes[0].caption, "Error");
    EXPECT_EQ(fake.video->messageBoxes[0].text, "Can't create window");
}

// Without a test's hook the process really ends, with the failure's code.
TEST(App, FatalExitEndsTheProcessWithTheFailuresCode) {
    struct Case {
        const char* text;
        int exitCode;
        // Kept apart from exitCode because a POSIX parent sees only the low eight bits: -1 would
        // arrive as 255.
        int expected;
    };
    const Case cases[] = {
        {"Can't create window", kExitNoWindow, 1},
        {"Unable loading game resources! (\"quarkfall.cfg\")\n Please reinstall.", kExitResourcesUnreadable, 1},
        {"Error: file clp/bg12.clp not found!", kExitFileMissing, 255},
    };
#if GTEST_HAS_DEATH_TEST
    for (const Case& c : cases) {
        // The block runs in the child, so clearing the hook there leaves this process's own
        // untouched; the empty pattern accepts whatever stderr holds.
        EXPECT_EXIT(
            {
                UseFakePlatform();
                App().terminate = nullptr;
                FatalExit("Error", c.text, c.exitCode);
            },
            testing::ExitedWithCode(c.expected), "")
            << c.text;
    }
#else
    (void)cases;
    GTEST_SKIP() << "needs a death test (a child process), which node does not give a program";
#endif
}
