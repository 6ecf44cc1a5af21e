// The main window's loop and event routing, driven through the fake platform.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/config.h"
#include "data/container.h"
#include "data/data_files.h"
#include "data/settings_file.h"
#include "data/settings_guard.h"
#include "field_screen_fixture.h"
#include "graphics/clip.h"
#include "platform/events.h"
#include "screen_fixtures.h"
#include "program/command_line.h"
#include "program/main_window.h"
#include "screens/ball_field.h"
#include "screens/dialog_set.h"
#include "screens/game_wnd.h"
#include "screens/intro_wnd.h"
#include "screens/options_wnd.h"
#include "screens/shared_resources.h"
#include "screens/top10_wnd.h"
#include "process_tests.h"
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

// A browser calls the loop one step per animation frame: each step says how
// long until the next tick is due, and the step that sees the window closed
// takes it down and says so.
TEST(WindowLoop, OneStepTicksWhenDueAndTellsTheTimeToTheNextTick) {
    plat::FakePlatform fake = UseFakePlatform();
    RecordingWindow window;
    ASSERT_TRUE(window.Create("t", 800, 600, 1));
    window.SetFrameInterval(30);
    window.closeAfterTicks = 100;
    fake.video->now = 1000;
    window.lastTickTime = 1000;
    struct Frame {
        std::uint32_t now;
        int wants;  // what the step gives back
        int ticks;  // ticks so far
    };
    const Frame frames[] = {{1016, 14, 0}, {1029, 1, 0}, {1030, 30, 1}, {1046, 14, 1}, {1200, 30, 2}};
    for (const Frame& f : frames) {
        fake.video->now = f.now;
        EXPECT_EQ(window.Step(), f.wants) << "at " << f.now;
        EXPECT_EQ(static_cast<int>(window.ticks.size()), f.ticks) << "at " << f.now;
    }
    EXPECT_EQ(window.ticks, (std::vector<int>{30, 170}));
    EXPECT_TRUE(fake.video->waits.empty()) << "a step never waits";
    fake.video->Push(plat::EventType::Quit);
    EXPECT_EQ(window.Step(), -1);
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
#ifdef _WIN32
        // Windows lets only administrators make symbolic links: copies.
        for (const char* part : {"clp", "wav"})
            std::filesystem::copy(RuntimeDir() + "/" + part, folder_ + "/" + part,
                                  std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(RuntimeDir() + "/quarkfall.cfg", folder_ + "/quarkfall.cfg");
#else
        for (const char* part : {"clp", "wav"})
            std::filesystem::create_directory_symlink(RuntimeDir() + "/" + part, folder_ + "/" + part);
        std::filesystem::create_symlink(RuntimeDir() + "/quarkfall.cfg", folder_ + "/quarkfall.cfg");
#endif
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

// The intro shows first, alone, in a 400 x 400 window centred on the desktop;
// a key ends it and the game screen takes an 800 x 600 window, centred.
TEST(MainWindow, StartsWithTheIntroInASmallWindowThenShowsTheGameScreenCentred) {
    plat::FakePlatform fake = UseFakePlatform();
    StagedRuntime inRuntime;
    struct StartProbe : OMainWindow {
        plat::FakeVideo* video = nullptr;
        int width = 0, height = 0, x = 0, y = 0;
        bool introCurrent = false;
        bool OnCreate() override {
            const bool created = OMainWindow::OnCreate();
            width = video->clientWidth, height = video->clientHeight, x = video->windowX, y = video->windowY;
            introCurrent = currentScreen && currentScreen == static_cast<OEngine*>(IntroScreen());
            return created;
        }
    } window;
    window.video = fake.video;
    fake.video->Push(plat::EventType::KeyDown, 'X');
    fake.video->Push(plat::EventType::Quit);
    EXPECT_EQ(RunQuarkfall(window), 0);
    EXPECT_TRUE(window.introCurrent);
    EXPECT_EQ(window.width, 400);
    EXPECT_EQ(window.height, 400);
    EXPECT_EQ(window.x, (1280 - 400) / 2);
    EXPECT_EQ(window.y, (1024 - 400) / 2);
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
        {0, 0, "bg9.clp", 0, 0},         {5, 300, "bg6.clp", 5, 276},     {300, 12, "bg8.clp", 276, 12},
        {3, 595, "bg4.clp", 3, 5},       {300, 595, "bg3.clp", 290, 5},   {400, 300, "bg1.clp", 390, 290},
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

// Settings that cannot be saved at shutdown (here the settings file's name is
// taken by a folder): the player is shown why, and the program ends with
// kExitSaveFailed and the reason on standard error instead of a silent 0.
TEST(MainWindow, SettingsThatCannotBeSavedAtShutdownEndTheProgramWithAnErrorCode) {
    QF_SKIP_UNDER_NODE("its standard error captured through the file descriptor");
    plat::FakePlatform fake = UseFakePlatform();
    StagedRuntime inRuntime;
    std::filesystem::create_directory("quarkfall.dat");
    OMainWindow window;
    fake.video->Push(plat::EventType::Quit);
    testing::internal::CaptureStderr();
    const int exitCode = RunQuarkfall(window);
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, kExitSaveFailed);
    const std::string saying = "3D Quarkfall: could not save quarkfall.dat: ";
    ASSERT_EQ(error.rfind(saying, 0), 0u) << error;
    ASSERT_EQ(error.back(), '\n');
    const std::string reason = error.substr(saying.size(), error.size() - saying.size() - 1);
    ExpectSystemReason(reason, "Is a directory");
    ASSERT_EQ(fake.video->messageBoxes.size(), 1u);
    EXPECT_EQ(fake.video->messageBoxes[0].text, "The game could not save quarkfall.dat: " + reason +
                                                    ".\n"
                                                    "The scores and options of this game are lost.");
}

// The intro picture is read first, then the shared clips.
TEST(MainWindow, AMissingPictureStopsStartUpWithItsName) {
    struct Case {
        bool introPicture;
        const char* message;
    };
    const Case cases[] = {
        {false, "File i1.clp not found!!!"},
        {true, "Error: file clp/bg1.clp not found!"},
    };
    for (const Case& c : cases) {
        plat::FakePlatform fake = UseFakePlatform();
        const std::string folder = MakeTempDir();
        {
            ScopedWorkingDirectory inFolder(folder);
            std::filesystem::create_directory("clp");
            if (c.introPicture) std::filesystem::copy_file(RuntimeDir() + "/clp/i1.clp", "clp/i1.clp");
            OMainWindow window;
            try {
                RunQuarkfall(window);
                ADD_FAILURE() << "expected a fatal exit: " << c.message;
            } catch (const FatalExitCalled& e) {
                EXPECT_EQ(e.exitCode, 255) << c.message;
            }
        }
        std::filesystem::remove_all(folder);
        ASSERT_EQ(fake.video->messageBoxes.size(), 1u) << c.message;
        EXPECT_EQ(fake.video->messageBoxes[0].text, c.message);
    }
}

TEST_F(MainWindowTest, BuildsTheScreensAndTakesThemDownSavingTheSettings) {
    OMainWindow main;
    ASSERT_TRUE(main.Create("3D Quarkfall", 800, 600, 1));
    AGameWnd* game = main.GameScreen();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(main.IntroScreen(), nullptr);
    EXPECT_EQ(main.currentScreen, static_cast<OEngine*>(main.IntroScreen()));
    main.OnKeyDown('X', 0);
    EXPECT_EQ(main.currentScreen, game);
    EXPECT_EQ(game->redrawMode, OEngine::kDirtyRedraw);
    EXPECT_EQ(game->backgroundColour, 0xA4A4FC);
    EXPECT_NE(game->ScoreDisplay(), nullptr) << "Init laid the screen out";
    EXPECT_EQ(InterfaceSounds().waves().size(), 5u);

    struct Place {
        DialogId id;
        int x, y, width, height;
    };
    const Place places[] = {
        {DialogId::Help, 10, 37, 600, 525},      {DialogId::GameOver, 115, 92, 370, 390},
        {DialogId::Options, 90, 10, 441, 583},   {DialogId::Top10, 35, 0, 530, 600},
        {DialogId::Restart, 137, 180, 315, 240}, {DialogId::ClearTop10, 140, 185, 320, 230},
        {DialogId::Exit, 150, 165, 299, 235},
    };
    for (const Place& p : places) {
        const OEngine* dialog = main.Dialogs().Get(p.id);
        ASSERT_NE(dialog, nullptr) << static_cast<int>(p.id);
        EXPECT_EQ(dialog->x, p.x) << static_cast<int>(p.id);
        EXPECT_EQ(dialog->y, p.y) << static_cast<int>(p.id);
        EXPECT_EQ(dialog->width, p.width) << static_cast<int>(p.id);
        EXPECT_EQ(dialog->height, p.height) << static_cast<int>(p.id);
        EXPECT_EQ(dialog->backgroundColour, 0xA4A4FC) << static_cast<int>(p.id);
        EXPECT_FALSE(dialog->drawList.empty()) << "laid out at once: " << static_cast<int>(p.id);
    }
    OEngine* help = main.Dialogs().Get(DialogId::Help);
    main.OnKeyDown(plat::vk::F1, 0);
    EXPECT_EQ(main.currentScreen, help);
    main.OnKeyDown(plat::vk::Escape, 0);
    EXPECT_EQ(main.currentScreen, game);

    game->session.SetLevel(2);
    main.OnMouseMove(300, 300);
    ASSERT_FALSE(fake.video->cursorShown);
    game->StartDemo();
    main.OnDestroy();
    EXPECT_TRUE(fake.video->cursorShown);
    EXPECT_EQ(main.GameScreen(), nullptr);
    EXPECT_EQ(main.IntroScreen(), nullptr);
    for (const Place& p : places) EXPECT_EQ(main.Dialogs().Get(p.id), nullptr) << static_cast<int>(p.id);
    EXPECT_FALSE(SharedResources().backgroundClipsLoaded);
    EXPECT_FALSE(SharedResources().buttonClipsLoaded);

    // The settings were saved after demo mode was left.
    screen_fixtures::InstallSharedClips();
    AGameWnd reread(nullptr, 0, 0, 800, 600);
    reread.Init();
    EXPECT_EQ(reread.session.level(), 2);
}

// The flow a player goes through: the intro, options with a level change
// confirmed, a game given up with F5 (with a score put into the field), game
// over with a typed name, the top ten showing it, the exit confirmation; then
// a second start.
TEST_F(MainWindowTest, PlaysTheFlowThroughEveryScreen) {
    auto click = [](OMainWindow& main, const OClip* control) {
        ASSERT_NE(control, nullptr);
        const int x = main.currentScreen->x + static_cast<int>(control->x) + control->width / 2;
        const int y = main.currentScreen->y + static_cast<int>(control->y) + control->height / 2;
        main.OnLButtonDown(x, y);
        main.OnLButtonUp(x, y);
    };
    // Ticks until the field's launcher is ready (buttons wait for the fly-in).
    auto settle = [](OMainWindow& main) {
        const CField& field = *static_cast<CBallField*>(main.GameScreen())->Field();
        for (int i = 0; i < 400 && !field_screen::LauncherReady(field); ++i) main.OnTick(30);
        return field_screen::LauncherReady(field);
    };
    {
        OMainWindow main;
        ASSERT_TRUE(main.Create("3D Quarkfall", 800, 600, 1));
        main.OnKeyDown(plat::vk::Space, 0);
        AGameWnd* game = main.GameScreen();
        ASSERT_EQ(main.currentScreen, game);
        ASSERT_TRUE(settle(main));

        click(main, game->ButtonAt(AGameWnd::kOptions));
        auto* options = dynamic_cast<AOptionsWnd*>(main.currentScreen);
        ASSERT_NE(options, nullptr);
        const CFieldConfig& config = FieldBuilder::Global(*static_cast<CBallField*>(game)->Field()).cfg;
        EXPECT_EQ(
            options->speedBar->value,
            TuningStep(FieldBuilder::Global(*static_cast<CBallField*>(game)->Field()).kv, config.kvmin, config.kvmax));
        click(main, options->levelGroup->boxes[2]);
        click(main, options->gravityBar->segments[1]);
        main.OnKeyDown(plat::vk::Return, 0);
        ASSERT_EQ(main.currentScreen, main.Dialogs().Get(DialogId::Restart));
        main.OnKeyDown(plat::vk::Return, 0);
        ASSERT_EQ(main.currentScreen, game);
        EXPECT_EQ(game->session.level(), 2);
        EXPECT_DOUBLE_EQ(FieldBuilder::Global(*static_cast<CBallField*>(game)->Field()).gravity,
                         TuningValue(1, config.gmin, config.gmax))
            << "the field took the gravity bar";
        EXPECT_TRUE(App().newGameNeeded);
        main.OnTick(30);
        EXPECT_FALSE(App().newGameNeeded) << "the new game started";
        ASSERT_TRUE(settle(main));

        CField& field = *static_cast<CBallField*>(game)->Field();
        FieldBuilder::Global(field).score = 4321;
        game->session.SetScore(4321);
        main.OnKeyDown(plat::vk::F5, 0);
        for (int i = 0; i < 400 && main.currentScreen == game; ++i) main.OnTick(30);
        ASSERT_EQ(main.currentScreen, main.Dialogs().Get(DialogId::GameOver));
        for (int i = 0; i < 15; ++i) main.OnKeyDown(plat::vk::Delete, 0);
        for (char c : std::string("Tester")) main.OnChar(c, 0);
        main.OnKeyDown(plat::vk::Return, 0);
        auto* top10 = dynamic_cast<ATop10Wnd*>(main.currentScreen);
        ASSERT_NE(top10, nullptr);
        EXPECT_EQ(top10->shown[0].name, "Tester");
        EXPECT_EQ(top10->shown[0].score, 4321);
        main.OnKeyDown(plat::vk::Escape, 0);
        ASSERT_EQ(main.currentScreen, game);
        ASSERT_TRUE(settle(main)) << "a new game after the game over";

        click(main, game->ButtonAt(AGameWnd::kExit));
        ASSERT_EQ(main.currentScreen, main.Dialogs().Get(DialogId::Exit));
        main.OnKeyDown(plat::vk::Return, 0);
        EXPECT_TRUE(main.CloseRequested());
        main.OnDestroy();
    }
    screen_fixtures::InstallSharedClips();  // released at the shutdown
    OMainWindow second;
    ASSERT_TRUE(second.Create("3D Quarkfall", 800, 600, 1));
    AGameWnd* game = second.GameScreen();
    EXPECT_EQ(game->session.level(), 2);
    EXPECT_EQ(game->session.playerName, "Tester");
    EXPECT_EQ(game->session.scores.Best("2", 1).at(0).second.name, "Tester");
    second.OnDestroy();
}

TEST_F(MainWindowTest, TheCursorFollowsThePauseAndTheThreeDCursorOption) {
    OMainWindow main;
    ASSERT_TRUE(main.Create("3D Quarkfall", 800, 600, 1));
    main.OnLButtonUp(10, 10);  // ends the intro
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
        {true, true, true, false, 300, 300, CursorAction::Show},  // paused or demo
        {true, false, true, true, 300, 300, CursorAction::Hide},  // over the play area
        {true, false, true, false, 300, 300, CursorAction::Keep},
        {true, false, true, false, 595, 300, CursorAction::Show},  // over the panel
        {true, false, true, true, 10, 300, CursorAction::Keep},    // the bounds are strict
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

// The window's scale and fullscreen at start: the command line for this
// run, else the settings file's keys, else a window at the largest scale
// that fits the display's free area.
TEST(MainWindow, ChoosesTheViewModeBeforeTheIntroShows) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::optional<DisplayChoice> stored;  // the settings file's keys; none: no file
        int usableWidth, usableHeight;
        bool platformTakes;
        bool fullscreen;
        double scale;  // 0: no mode asked
    };
    const Case cases[] = {
        {"first start, 1920 x 1080 with a panel", {}, std::nullopt, 1920, 1053, true, false, 1.5},
        {"first start, 2560 x 1440", {}, std::nullopt, 2560, 1400, true, false, 2},
        {"a file without the keys", {}, DisplayChoice{}, 3840, 2100, true, false, 3.5},
        {"chosen fullscreen", {}, DisplayChoice{true, 0}, 1920, 1053, true, true, 1.8},
        {"chosen scale", {}, DisplayChoice{false, 2.5}, 1920, 1053, true, false, 2.5},
        {"--fullscreen", {"--fullscreen"}, std::nullopt, 1920, 1053, true, true, 1.8},
        {"--window over a chosen fullscreen", {"--window"}, DisplayChoice{true, 0}, 1920, 1053, true, false, 1.5},
        {"--scale over a chosen scale", {"--scale", "1"}, DisplayChoice{false, 2.5}, 1920, 1053, true, false, 1},
        {"a platform that decides itself", {}, std::nullopt, 1920, 1053, false, false, 0},
    };
    for (const Case& c : cases) {
        plat::FakePlatform fake = UseFakePlatform();
        fake.video->desktopWidth = 1920;
        fake.video->desktopHeight = 1080;
        fake.video->usableWidth = c.usableWidth;
        fake.video->usableHeight = c.usableHeight;
        fake.video->viewModes = c.platformTakes;
        StagedRuntime inRuntime;
        if (c.stored) {
            OConfig store;
            StoreDisplayChoice(store, *c.stored);
            ASSERT_TRUE(WriteEncryptedFile(SettingsFilePath(), store.ToText(), kSettingsKeyText));
        }
        struct Probe : OMainWindow {
            plat::FakeVideo* video = nullptr;
            std::size_t modesBeforeIntro = 0;
            bool OnCreate() override {
                const bool created = OMainWindow::OnCreate();
                modesBeforeIntro = video->viewModeCalls.size();
                return created;
            }
        } window;
        window.video = fake.video;
        window.commandLine = ParseCommandLine(c.args);
        fake.video->Push(plat::EventType::Quit);
        RunQuarkfall(window);
        if (c.scale == 0) {
            EXPECT_TRUE(fake.video->viewModeCalls.empty()) << c.what;
            EXPECT_FALSE(window.viewMode.fullscreen) << c.what;
            continue;
        }
        ASSERT_EQ(fake.video->viewModeCalls.size(), 1u) << c.what;
        EXPECT_EQ(fake.video->viewModeCalls[0].fullscreen, c.fullscreen) << c.what;
        EXPECT_DOUBLE_EQ(fake.video->viewModeCalls[0].scale, c.scale) << c.what;
        EXPECT_EQ(window.viewMode.fullscreen, c.fullscreen) << c.what;
    }
}

// F11 and Alt+Enter switch on every screen and reach none; the Enter
// character of Alt+Enter is dropped, a plain Enter is not. The choice is
// kept for the settings file; the window comes back at its scale.
TEST(MainWindow, F11AndAltEnterSwitchFullscreenAndReachNoScreen) {
    struct Step {
        int key, modifiers;
        bool fullscreen;        // after the step
        std::vector<int> keys;  // what the screen saw of the step
        std::vector<int> chars;
    };
    const Step steps[] = {
        {plat::vk::F11, 0, true, {}, {}},
        {plat::vk::F11, 0, false, {}, {}},
        {plat::vk::Return, plat::kModAlt, true, {}, {}},
        {plat::vk::Return, 0, true, {plat::vk::Return}, {13}},
        {plat::vk::Return, plat::kModAlt, false, {}, {}},
        {'A', plat::kModAlt, false, {'A'}, {}},
    };
    plat::FakePlatform fake = UseFakePlatform();
    fake.video->desktopWidth = 1920;
    fake.video->desktopHeight = 1080;
    struct KeyScreen : OEngine {
        using OEngine::OEngine;
        std::vector<int> keys, chars;
        void OnKeyDown(int key, int) override { keys.push_back(key); }
        void OnChar(unsigned char character, int) override { chars.push_back(character); }
    };
    OMainWindow window;
    window.commandLine = ParseCommandLine({"--scale", "2"});
    KeyScreen screen(&window, 0, 0, 10, 10);
    window.currentScreen = &screen;
    for (const Step& s : steps) {
        screen.keys.clear();
        screen.chars.clear();
        window.OnKeyDown(s.key, s.modifiers);
        // As the platform delivers them: the key's character right after it.
        if (s.key == plat::vk::Return) window.OnChar(13, s.modifiers);
        window.OnKeyUp(s.key, s.modifiers);
        EXPECT_EQ(window.viewMode.fullscreen, s.fullscreen) << s.key << "+" << s.modifiers;
        EXPECT_EQ(screen.keys, s.keys) << s.key << "+" << s.modifiers;
        EXPECT_EQ(screen.chars, s.chars) << s.key << "+" << s.modifiers;
    }
    ASSERT_EQ(fake.video->viewModeCalls.size(), 4u);
    EXPECT_DOUBLE_EQ(fake.video->viewModeCalls[0].scale, 1.8) << "fullscreen fills the display's height";
    EXPECT_DOUBLE_EQ(fake.video->viewModeCalls[1].scale, 2) << "the window at the command line's scale";
}

// The game screen keeps the switch for its settings file: the next start
// opens as the player left it.
TEST_F(MainWindowTest, TheFullscreenSwitchIsKeptForTheNextStart) {
    for (const bool fullscreen : {true, false}) {
        {
            OMainWindow main;
            ASSERT_TRUE(main.Create("3D Quarkfall", 800, 600, 1));
            if (main.viewMode.fullscreen != fullscreen) main.OnKeyDown(plat::vk::F11, 0);
            EXPECT_EQ(main.GameScreen()->session.display.fullscreen, fullscreen);
            main.OnDestroy();
        }
        screen_fixtures::InstallSharedClips();  // released at the shutdown
        EXPECT_EQ(ReadStoredDisplayChoice(SettingsFilePath()).fullscreen, fullscreen);
        OMainWindow next;
        ASSERT_TRUE(next.Create("3D Quarkfall", 800, 600, 1));
        EXPECT_EQ(next.viewMode.fullscreen, fullscreen);
        next.OnDestroy();
        screen_fixtures::InstallSharedClips();
    }
}
