// The main window's loop and event routing, driven through the fake platform.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "graphics/clip.h"
#include "platform/events.h"
#include "field_screen_fixture.h"
#include "screen_fixtures.h"
#include "screens/dialog_set.h"
#include "screens/game_wnd.h"
#include "screens/shared_resources.h"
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

// Pixel (x, y) of the first frame of a generated clip file, as 0xRRGGBB.
static unsigned ClipPixel(const std::string& file, int x, int y) {
    OClip clip;
    if (!clip.Load(RuntimeDir() + "/clp/" + file) || clip.frames.empty()) return 0xFFFFFFFFu;
    return static_cast<unsigned>(clip.frames[0]->GetPixel(x, y));
}

namespace {

// A working folder that sees the generated pictures and sounds but holds a
// settings file of its own: the main window reads one at start and writes
// one at shutdown, and the runtime folder's must stay the player's.
class StagedRuntime {
public:
    StagedRuntime() : folder_(MakeTempDir()) {
        for (const char* part : {"clp", "wav"})
            std::filesystem::create_directory_symlink(RuntimeDir() + "/" + part, folder_ + "/" + part);
        std::filesystem::create_symlink(RuntimeDir() + "/quarkfall.cfg", folder_ + "/quarkfall.cfg");
        inFolder_.emplace(folder_);
    }
    ~StagedRuntime() {
        inFolder_.reset();
        std::filesystem::remove_all(folder_);
    }

private:
    std::string folder_;
    std::optional<ScopedWorkingDirectory> inFolder_;
};

// The main window over the shared clips held in memory, in a working folder of
// its own that holds the files the game field reads.
struct MainWindowTest : screen_fixtures::ScreenTest {
    void SetUp() override {
        ScreenTest::SetUp();
        field_screen::WriteFieldFiles();
    }
};

}  // namespace

TEST(MainWindow, OpensTheBorderlessWindowCentredAndShowsTheGameScreenFrame) {
    plat::FakePlatform fake = UseFakePlatform();
    StagedRuntime inRuntime;
    OMainWindow window;
    fake.video->Push(plat::EventType::Quit);
    EXPECT_EQ(RunQuarkfall(window), 0);
    EXPECT_EQ(fake.video->desc.title, "3D Quarkfall");
    EXPECT_TRUE(fake.video->desc.borderless);
    EXPECT_EQ(fake.video->clientWidth, 800);
    EXPECT_EQ(fake.video->clientHeight, 600);
    EXPECT_EQ(fake.video->windowX, (1280 - 800) / 2);
    EXPECT_EQ(fake.video->windowY, (1024 - 600) / 2);
    EXPECT_TRUE(fake.video->shown);
    EXPECT_EQ(window.frameInterval, 30);
    // Each screen point shows the frame piece laid out over it.
    struct Probe {
        int x, y;
        const char* clip;
        int u, v;  // the point in the clip
    };
    const Probe probes[] = {
        {0, 0, "bg9.clp", 0, 0},        {5, 300, "bg6.clp", 5, 276},    {300, 12, "bg8.clp", 276, 12},
        {3, 595, "bg4.clp", 3, 5},      {300, 595, "bg3.clp", 290, 5},  {400, 300, "bg1.clp", 390, 290},
        {595, 300, "bg1.clp", 585, 290}, {700, 100, "bg2.clp", 100, 100}, {799, 599, "bg2.clp", 199, 599},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(fake.video->PixelAt(p.x, p.y), ClipPixel(p.clip, p.u, p.v)) << p.clip << " at " << p.x << "," << p.y;
}

TEST(MainWindow, LoadsTheSharedSetsAndSoundsAtStartAndReleasesThemAtShutdown) {
    plat::FakePlatform fake = UseFakePlatform();
    StagedRuntime inRuntime;
    struct Probe : OMainWindow {
        bool loadedAtCreate = false;
        std::size_t sounds = 0;
        bool OnCreate() override {
            const bool created = OMainWindow::OnCreate();
            loadedAtCreate = SharedResources().backgroundClipsLoaded && SharedResources().buttonClipsLoaded;
            sounds = InterfaceSounds().waves().size();
            return created;
        }
    } window;
    fake.video->Push(plat::EventType::Quit);
    EXPECT_EQ(RunQuarkfall(window), 0);
    EXPECT_TRUE(window.loadedAtCreate);
    EXPECT_EQ(window.sounds, 5u);
    EXPECT_FALSE(SharedResources().backgroundClipsLoaded);
    EXPECT_FALSE(SharedResources().buttonClipsLoaded);
    EXPECT_TRUE(SharedResources().backgroundClips.empty());
    EXPECT_TRUE(std::filesystem::exists("quarkfall.dat")) << "the settings are saved at shutdown";
}

TEST(MainWindow, AMissingSharedClipStopsStartUpWithItsName) {
    plat::FakePlatform fake = UseFakePlatform();
    const std::string empty = MakeTempDir();
    {
        ScopedWorkingDirectory inEmpty(empty);
        OMainWindow window;
        try {
            RunQuarkfall(window);
            FAIL() << "expected a fatal exit";
        } catch (const FatalExitCalled& e) {
            EXPECT_EQ(e.exitCode, 255);
        }
    }
    std::filesystem::remove_all(empty);
    ASSERT_EQ(fake.video->messageBoxes.size(), 1u);
    EXPECT_EQ(fake.video->messageBoxes[0].text, "Error: file clp/bg1.clp not found!");
}

TEST_F(MainWindowTest, BuildsTheScreensAndTakesThemDownSavingTheSettings) {
    OMainWindow main;
    ASSERT_TRUE(main.Create("3D Quarkfall", 800, 600, 1));
    AGameWnd* game = main.GameScreen();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(main.currentScreen, game);
    EXPECT_EQ(game->redrawMode, OEngine::kDirtyRedraw);
    EXPECT_EQ(game->backgroundColour, 0xA4A4FC);
    EXPECT_NE(game->scoreDisplay, nullptr) << "Init laid the screen out";
    EXPECT_EQ(InterfaceSounds().waves().size(), 5u);

    OEngine* help = main.Dialogs().Get(DialogId::Help);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->x, 10);
    EXPECT_EQ(help->y, 37);
    main.OnKeyDown(plat::vk::F1, 0);
    EXPECT_EQ(main.currentScreen, help);
    main.OnKeyDown(plat::vk::Escape, 0);
    EXPECT_EQ(main.currentScreen, game);

    game->level = 2;
    main.OnMouseMove(300, 300);
    ASSERT_FALSE(fake.video->cursorShown);
    game->StartDemo();
    main.OnDestroy();
    EXPECT_TRUE(fake.video->cursorShown);
    EXPECT_EQ(main.GameScreen(), nullptr);
    EXPECT_EQ(main.Dialogs().Get(DialogId::Help), nullptr);
    EXPECT_FALSE(SharedResources().backgroundClipsLoaded);
    EXPECT_FALSE(SharedResources().buttonClipsLoaded);

    // The settings were saved after demo mode was left.
    screen_fixtures::InstallSharedClips();
    AGameWnd reread(nullptr, 0, 0, 800, 600);
    reread.Init();
    EXPECT_EQ(reread.level, 2);
}

TEST_F(MainWindowTest, TheCursorFollowsThePauseAndTheThreeDCursorOption) {
    OMainWindow main;
    ASSERT_TRUE(main.Create("3D Quarkfall", 800, 600, 1));
    main.OnMouseMove(300, 300);
    EXPECT_FALSE(fake.video->cursorShown) << "over the field with the 3D cursor";
    main.GameScreen()->Pause();
    main.OnMouseMove(300, 300);
    EXPECT_TRUE(fake.video->cursorShown) << "paused";
    main.GameScreen()->Resume();
    main.OnMouseMove(300, 300);
    main.OnKeyDown(plat::vk::F1, 0);
    main.OnMouseMove(300, 300);
    EXPECT_TRUE(fake.video->cursorShown) << "a dialog is open";
    main.OnDestroy();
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
