// The number display: digits from a digits file, animated or still.
#include <gtest/gtest.h>

#include <vector>

#include "screen_fixtures.h"
#include "screens/clip_num.h"

namespace {

using screen_fixtures::DigitColour;
using screen_fixtures::kDigitFrames;

// The test framework builds a new fixture for each test, so each starts with its own engine and an
// empty draw list.
struct ClipNumTest : screen_fixtures::ScreenTest {
    OEngine screen{&window, 0, 0, 800, 600};
    // Digit shown at each position (the sub-clip) and whether it is stopped.
    static std::vector<int> Digits(const AClipNum& number) {
        std::vector<int> shown;
        // A digit is a clip with one sub-clip per numeral, so the selected sub-clip is the numeral
        // shown and its frames are the animation.
        for (const OClip* digit : number.digits) shown.push_back(digit->subClip);
        return shown;
    }
};

TEST_F(ClipNumTest, ShowsTheLastDigitsPaddedWithZeros) {
    struct Case {
        int digits, value;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {7, 123, {0, 0, 0, 0, 1, 2, 3}},
        {3, 1234, {2, 3, 4}},
        {2, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        AClipNum number(&screen, "clp/num.clp", c.value, c.digits, 650, 473, 1, -10);
        EXPECT_EQ(Digits(number), c.shown) << c.value;
        for (const OClip* digit : number.digits) {
            // A display that has just been built has its digits running from their first frame,
            // leading zeros included, unlike after an animated SetValue.
            EXPECT_EQ(digit->frame, 0) << c.value;
            EXPECT_FALSE(digit->stopped) << c.value;
        }
    }
}

// A capped display (the score displays) shows a value it has no room for as
// all nines rather than its last digits.
TEST_F(ClipNumTest, ACappedDisplayShowsTooLargeAValueAsAllNines) {
    struct Case {
        int digits, value;
        bool animate;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {3, 1234, false, {9, 9, 9}},
        {3, 999, true, {9, 9, 9}},
        {3, 12, false, {0, 1, 2}},
        {7, 2147483647, true, {9, 9, 9, 9, 9, 9, 9}},
        {8, 123456789, false, {9, 9, 9, 9, 9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        AClipNum number(&screen, "clp/num.clp", 0, c.digits, 650, 473, 1, -10);
        // The cap is set after construction, so it takes effect with the SetValue below. Three
        // digits have room for up to 999: 1234 becomes 999, while 12 is still padded to 012.
        number.capped = true;
        number.SetValue(c.value, c.animate);
        EXPECT_EQ(Digits(number), c.shown) << c.value;
    }
}

TEST_F(ClipNumTest, PlacesDigitsLeftToRightWithTheGap) {
    AClipNum number(&screen, "clp/num.clp", 5, 3, 100, 50, 2, -10);
    ASSERT_EQ(number.digits.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // A digit is 8 wide and the gap is 2, so the digits stand at 100, 110 and 120.
        EXPECT_EQ(number.digits[i]->x, 100 + i * (8 + 2));
        EXPECT_EQ(number.digits[i]->y, 50);
        EXPECT_EQ(number.digits[i]->depth, -10);
    }
    EXPECT_EQ(screen.drawList.size(), 3u);
}

TEST_F(ClipNumTest, AnimatedValueStopsLeadingZerosOnTheirLastFrame) {
    AClipNum number(&screen, "clp/num.clp", 0, 7, 650, 473, 1, -10);
    number.SetValue(123, true);
    EXPECT_EQ(Digits(number), (std::vector<int>{0, 0, 0, 0, 1, 2, 3}));
    // 123 in seven places leaves four leading zeros, positions 0 to 3. They are stopped on the
    // last frame, index kDigitFrames - 1, while the digits of the number itself keep running.
    for (int p = 0; p < 4; ++p) {
        EXPECT_TRUE(number.digits[p]->stopped) << p;
        EXPECT_EQ(screen_fixtures::ShownColour(number.digits[p]), DigitColour(0, kDigitFrames - 1)) << p;
    }
    for (int p = 4; p < 7; ++p) {
        EXPECT_FALSE(number.digits[p]->stopped) << p;
        EXPECT_LT(number.digits[p]->frame, kDigitFrames) << p;
    }
}

TEST_F(ClipNumTest, FreezeStopsEveryDigitOnItsLastFrame) {
    AClipNum number(&screen, "clp/num.clp", 42, 3, 0, 0, 1, 0);
    // Unlike an animated SetValue, this also stops the digits that belong to the number: 42 in
    // three places is 0, 4, 2.
    number.Freeze();
    const int expected[] = {0, 4, 2};
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(number.digits[p]->stopped);
        EXPECT_EQ(screen_fixtures::ShownColour(number.digits[p]), DigitColour(expected[p], kDigitFrames - 1));
    }
}

TEST_F(ClipNumTest, DestructionTakesTheDigitsOffTheScreen) {
    { AClipNum number(&screen, "clp/num.clp", 1, 4, 0, 0, 1, 0); }
    // The inner braces have already ended the display's life here, so its destructor must have
    // removed all four digits.
    EXPECT_TRUE(screen.drawList.empty());
}

TEST_F(ClipNumTest, AMissingDigitsFileEndsTheProgramWithItsName) {
    // Under the fixture a fatal exit arrives as an exception, which lets the test go on to read
    // the exit code and the message box. FAIL is reached if the constructor returns normally.
    try {
        AClipNum number(&screen, "clp/none.clp", 0, 3, 0, 0, 1, 0);
        FAIL() << "expected a fatal exit";
    } catch (const FatalExitCalled& exit) {
        EXPECT_EQ(exit.exitCode, 255);
    }
    ASSERT_EQ(fake.video->messageBoxes.size(), 1u);
    EXPECT_EQ(fake.video->messageBoxes[0].text, "Error: file clp/none.clp not found!");
}

}  // namespace
