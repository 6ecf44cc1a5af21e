// The main window's loop and event routing, driven through the fake platform.
#include <gtest/gtest.h>

#include <vector>

#include "shell/main_window.h"
#include "test_support.h"

namespace {

// Records ticks and characters; closes itself after a number of ticks.
class RecordingWindow : public OWindow {
public:
    int closeAfterTicks = 2;
    std::vector<int> ticks, chars;
    int destroyed = 0;
    bool OnCreate() override { return true; }
    void OnDestroy() override { ++destroyed; }
    void OnTick(int elapsed) override {
        ticks.push_back(elapsed);
        if (static_cast<int>(ticks.size()) >= closeAfterTicks) Close();
    }
    void OnChar(int character, int) override { chars.push_back(character); }
};

}  // namespace

TEST(WindowLoop, TicksOnlyAfterTheFrameIntervalWithTheRealElapsedTime) {
    plat::FakePlatform fake = UseFakePlatform();
    RecordingWindow window;
    ASSERT_TRUE(window.Create("t", 800, 600, 1));
    window.SetFrameInterval(30);
    fake.video->now = 1000;
    // Woken after 29 ms: no tick, and the loop waits just the missing 1 ms.
    // Then a 500 ms stall: the next tick carries all of it.
    fake.video->waitSteps = {29, 1, 500};
    window.Run();
    EXPECT_EQ(window.ticks, (std::vector<int>{30, 500}));
    EXPECT_EQ(fake.video->waits, (std::vector<std::uint32_t>{30, 1, 30}));
    EXPECT_EQ(window.destroyed, 1);
    EXPECT_FALSE(fake.video->created);
}

TEST(WindowLoop, HandlesEventsBeforeTicksAndEndsOnQuit) {
    plat::FakePlatform fake = UseFakePlatform();
    RecordingWindow window;
    ASSERT_TRUE(window.Create("t", 800, 600, 1));
    window.SetFrameInterval(30);
    window.closeAfterTicks = 100;
    fake.video->Push(plat::EventType::Char, 'a');
    fake.video->Push(plat::EventType::Char, 0xE9);  // arrives as a signed 8-bit value
    fake.video->Push(plat::EventType::Quit);
    window.Run();
    EXPECT_EQ(window.chars, (std::vector<int>{'a', static_cast<signed char>(0xE9)}));
    EXPECT_TRUE(window.ticks.empty());
    EXPECT_EQ(window.destroyed, 1);
}

TEST(WindowLoop, WindowThatCannotBeMadeIsAFatalStartFailure) {
    plat::FakePlatform fake = UseFakePlatform();
    fake.video->failCreate = true;
    OMainWindow window;
    try {
        RunQuarkfall(window);
        FAIL() << "expected a fatal exit";
    } catch (const FatalExitCalled& e) {
        EXPECT_EQ(e.exitCode, 1);  // a failed start, never reported as success
    }
    ASSERT_EQ(fake.video->messageBoxes.size(), 1u);
    EXPECT_EQ(fake.video->messageBoxes[0].caption, "Error");
    EXPECT_EQ(fake.video->messageBoxes[0].text, "Can't create window");
}

TEST(WindowLoop, PasteTextStopsAtTheLimitAndAtANul) {
    plat::FakePlatform fake = UseFakePlatform();
    OWindow window;
    fake.video->clipboard = std::string(150, 'x');
    EXPECT_EQ(window.PasteText(100), std::string(100, 'x'));
    fake.video->clipboard = std::string("ab\0cd", 5);
    EXPECT_EQ(window.PasteText(100), "ab");
    fake.video->clipboard.clear();
    EXPECT_EQ(window.PasteText(100), "");
}

TEST(MainWindow, OpensTheBorderlessWindowAndClearsTheScreenToItsBackground) {
    plat::FakePlatform fake = UseFakePlatform();
    OMainWindow window;
    fake.video->Push(plat::EventType::Quit);
    EXPECT_EQ(RunQuarkfall(window), 0);
    EXPECT_EQ(fake.video->desc.title, "3D Quarkfall");
    EXPECT_TRUE(fake.video->desc.borderless);
    EXPECT_EQ(fake.video->clientWidth, 800);
    EXPECT_EQ(fake.video->clientHeight, 600);
    EXPECT_TRUE(fake.video->shown);
    EXPECT_EQ(window.frameInterval, 30);
    for (auto [x, y] : {std::pair{0, 0}, {799, 599}, {400, 300}})
        EXPECT_EQ(fake.video->PixelAt(x, y), 0xA4A4FCu) << x << "," << y;
}

TEST(MainWindow, F3MinimisesAndStillReachesTheScreen) {
    plat::FakePlatform fake = UseFakePlatform();
    struct KeyScreen : OEngine {
        using OEngine::OEngine;
        std::vector<int> keys;
        void OnKeyDown(int key, int modifiers) override {
            keys.push_back(key);
            OEngine::OnKeyDown(key, modifiers);
        }
    };
    OMainWindow window;
    KeyScreen screen(&window, 0, 0, 10, 10);
    window.currentScreen = &screen;
    window.OnKeyDown(plat::vk::F3, 0);
    EXPECT_EQ(fake.video->minimizeCalls, 1);
    EXPECT_EQ(screen.keys, (std::vector<int>{plat::vk::F3}));
}

TEST(MainWindow, CursorRule) {
    struct Case {
        bool onGame, pausedOrDemo, cursor3d, visible;
        int x, y;
        CursorAction expected;
    };
    const Case cases[] = {
        {false, false, true, false, 300, 300, CursorAction::Show},  // a dialog is current
        {false, false, true, true, 300, 300, CursorAction::Keep},
        {true, true, true, false, 300, 300, CursorAction::Show},    // paused or demo
        {true, false, true, true, 300, 300, CursorAction::Hide},    // over the play area
        {true, false, true, false, 300, 300, CursorAction::Keep},
        {true, false, true, false, 595, 300, CursorAction::Show},   // over the panel
        {true, false, true, true, 10, 300, CursorAction::Keep},     // the bounds are strict
        {true, false, true, false, 590, 300, CursorAction::Show},
        {true, false, true, true, 300, 589, CursorAction::Hide},
        {true, false, false, false, 300, 300, CursorAction::Keep},  // no 3D cursor: untouched
        {true, false, false, true, 595, 300, CursorAction::Keep},
    };
    for (const Case& c : cases) {
        CursorState state{c.onGame, c.pausedOrDemo, c.cursor3d, c.visible};
        EXPECT_EQ(ApplyCursorRule(state, c.x, c.y), c.expected)
            << c.onGame << c.pausedOrDemo << c.cursor3d << c.visible << " at " << c.x << "," << c.y;
    }
}
