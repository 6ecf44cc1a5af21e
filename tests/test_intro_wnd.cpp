// The intro: how long it shows, what ends it, and the window it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/events.h"
#include "screen_fixtures.h"
#include "screens/intro_wnd.h"

namespace {

// The intro is given next as the screen to open when it ends. next is declared first, so it
// outlives the intro, which is built only once ScreenTest::SetUp has run.
class IntroTest : public screen_fixtures::ScreenTest {
protected:
    OEngine next{&window, 0, 0, 800, 600};  // the game screen's place
    std::unique_ptr<AIntroWnd> intro;

    void SetUp() override {
        ScreenTest::SetUp();
        intro = std::make_unique<AIntroWnd>(&window, 0, 0, 600, 600, &next);
        intro->backgroundColour = 0xC8C8C8;
        intro->redrawMode = OEngine::kDirtyRedraw;
        // A 400 x 400 window centred on the desktop: (1280 - 400) / 2 is 440 and (1024 - 400) / 2
        // is 312. It differs from the 800 x 600 expected after the first handover, so that check
        // cannot pass on the starting size.
        window.MoveTo(440, 312, 400, 400);
        Reopen();
    }
    void Reopen() {
        // Clearing current first opens the intro with no screen beneath it, even when an earlier
        // case left next there.
        current = nullptr;
        intro->Open(&current);
    }
    // The intro ended: the next screen alone, in an 800 x 600 window centred
    // on the 1280 x 1024 desktop.
    void ExpectHandedOver(const char* what) {
        EXPECT_EQ(current, &next) << what;
        // The next screen must stand alone, not as a child of the intro that opened it.
        EXPECT_EQ(next.parentScreen, nullptr) << what;
        EXPECT_EQ(fake.video->clientWidth, 800) << what;
        EXPECT_EQ(fake.video->clientHeight, 600) << what;
        // (1280 - 800) / 2 is 240, and (1024 - 600) / 2 below is 212.
        EXPECT_EQ(fake.video->windowX, 240) << what;
        EXPECT_EQ(fake.video->windowY, 212) << what;
    }
};

TEST_F(IntroTest, ShowsThePictureAndTheVersionLine) {
    ASSERT_NE(intro->picture, nullptr);
    EXPECT_EQ(intro->picture->x, 0);
    EXPECT_EQ(intro->picture->y, 0);
    EXPECT_EQ(intro->picture->frames[0]->transparentColour, 0x004129);
    ASSERT_NE(intro->versionLine, nullptr);
    EXPECT_EQ(intro->versionLine->x, 13);
    EXPECT_EQ(intro->versionLine->y, 350);
    EXPECT_EQ(intro->versionLine->depth, -1000);
    EXPECT_TRUE(intro->versionLine->visible);
    EXPECT_EQ(intro->versionLine->style.textColour, 0x000037);
    EXPECT_EQ(intro->versionLine->style.size, 11);
    EXPECT_STREQ(intro->versionLine->style.faceName, "Arial");
    // The test sends no tick before reading pixels, so opening the intro has to be enough to paint
    // it. This point lies well above the version line at y 350.
    EXPECT_EQ(fake.video->PixelAt(100, 100), static_cast<std::uint32_t>(screen_fixtures::kIntroColour));
    EXPECT_EQ(fake.video->PixelAt(14, 352), 0x000037u) << "the version line's first glyph";
}

// It ends on the first tick at which the summed milliseconds pass 5000.
TEST_F(IntroTest, EndsOnTheTickThatPassesFiveSeconds) {
    struct Case {
        int tickMs, ticks;
    };
    // Exactly 5000 is not enough. At 30 ms, 166 ticks make 4980 and the 167th makes 5010; at 1000
    // ms the fifth reaches 5000 and the sixth ends it; a single tick of 5001 ends it at once.
    const Case cases[] = {{30, 167}, {1000, 6}, {2500, 3}, {5000, 2}, {5001, 1}};
    for (const Case& c : cases) {
        Reopen();
        int ticks = 0;
        // The intro's end shows as current moving to another screen; the limit of 1000 stops the
        // loop if that never happens.
        while (current == intro.get() && ticks < 1000) {
            current->Tick(c.tickMs);
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticks) << c.tickMs << " ms ticks";
        ExpectHandedOver("by time");
        // The sum must be back at zero, or time left over would shorten the next showing.
        EXPECT_EQ(intro->elapsed, 0);
    }
}

TEST_F(IntroTest, AKeyOrAReleaseEndsItAPressOrAMoveDoesNot) {
    struct Case {
        const char* input;
        bool ends;
    };
    const Case cases[] = {{"key", true}, {"release", true}, {"press", false}, {"move", false}, {"tick", false}};
    for (const Case& c : cases) {
        Reopen();
        const std::string input = c.input;
        if (input == "key") current->OnKeyDown(plat::vk::Space, 0);
        // No press comes first: a release on its own is enough.
        if (input == "release") current->OnLButtonUp(200, 200);
        if (input == "press") current->OnLButtonDown(200, 200);
        if (input == "move") current->OnMouseMove(200, 200);
        // 4000 ms stays under the limit, so an ordinary tick must leave the intro open.
        if (input == "tick") current->Tick(4000);
        if (c.ends)
            ExpectHandedOver(c.input);
        else
            EXPECT_EQ(current, intro.get()) << c.input;
    }
}

TEST_F(IntroTest, AClosedIntroDoesNotOpenTheNextScreenAgain) {
    current->OnKeyDown(plat::vk::Space, 0);
    ASSERT_EQ(current, &next);
    // A handover moves the window, so an unchanged move count shows that the second Close did not
    // repeat it.
    const int moves = fake.video->moveCalls;
    intro->Close(0);
    EXPECT_EQ(current, &next);
    EXPECT_EQ(fake.video->moveCalls, moves);
}

TEST_F(IntroTest, AMissingPictureEndsTheProgramWithItsMessage) {
    // The fixture's own intro is already built, so the missing file affects just the one
    // constructed below.
    std::filesystem::remove("clp/i1.clp");
    try {
        AIntroWnd missing(&window, 0, 0, 600, 600, &next);
        FAIL() << "expected a fatal exit";
    } catch (const FatalExitCalled& e) {
        // The fatal exit arrives here as an exception, which lets the test go on to read the
        // message box.
        EXPECT_EQ(e.exitCode, 255);
    }
    ASSERT_EQ(fake.video->messageBoxes.size(), 1u);
    EXPECT_EQ(fake.video->messageBoxes[0].text, "File i1.clp not found!!!");
}

}  // namespace
