#include <gtest/gtest.h>

#include "test_support.h"

TEST(App, FatalExitShowsTheMessageAndEndsWithTheCode) {
    plat::FakePlatform fake = UseFakePlatform();
    try {
        FatalExit("Error", "Can't create window", 0);
        FAIL() << "FatalExit returned";
    } catch (const FatalExitCalled& e) {
        EXPECT_EQ(e.exitCode, 0);
    }
    ASSERT_EQ(fake.video->messageBoxes.size(), 1u);
    EXPECT_EQ(fake.video->messageBoxes[0].caption, "Error");
    EXPECT_EQ(fake.video->messageBoxes[0].text, "Can't create window");
}
