// The game screen without a field: layout, buttons, keys, pause, demo mode,
// window drag, new games and game over.
#include <gtest/gtest.h>

#include "game_screen_fixture.h"
#include "platform/events.h"

namespace {

using game_fixture::GameScreenTest;
using screen_fixtures::BackgroundColour;
using Button = AGameWnd::Button;

// Each picture in the fixture has its own colour, so comparing the colour a clip shows with
// BackgroundColour(number) proves that the right picture went to the right place.
TEST_F(GameScreenTest, LaysOutTheFrameAroundTheFieldAndThePanel) {
    struct Piece {
        const OClip* clip;
        int number;
        double x, y, depth;
        // The transparent colour expected on the clip's first frame. The backdrop expects -1 where
        // the other pieces have a real colour, and the bottom left piece differs from the rest
        // with 0x000A00.
        int key;
    };
    const Piece pieces[] = {
        {game->Frame().rightPanel, 2, 600, 0, 0, 0x000000},   {game->Frame().fieldBackdrop, 1, 10, 10, 3000, -1},
        {game->Frame().topLeftPiece, 9, 0, 0, 0, 0x000000},   {game->Frame().leftPiece, 6, 0, 24, 0, 0x000000},
        {game->Frame().topStrip, 8, 10, 0, 0, 0x000000},      {game->Frame().bottomLeftPiece, 4, 0, 590, 0, 0x000A00},
        {game->Frame().bottomStrip, 3, 10, 590, 0, 0x000000},
    };
    for (const Piece& p : pieces) {
        // A fatal check, because the lines below dereference the clip. The picture number is
        // printed on failure to tell the rows apart.
        ASSERT_NE(p.clip, nullptr) << p.number;
        EXPECT_EQ(screen_fixtures::ShownColour(p.clip), BackgroundColour(p.number)) << p.number;
        EXPECT_EQ(p.clip->x, p.x) << p.number;
        EXPECT_EQ(p.clip->y, p.y) << p.number;
        EXPECT_EQ(p.clip->depth, p.depth) << p.number;
        EXPECT_EQ(p.clip->frames[0]->transparentColour, p.key) << p.number;
    }
    // The backdrop has depth 3000 while the other pieces have 0, and it must come first in the
    // draw list, so a larger depth means further back.
    EXPECT_EQ(game->drawList.front().get(), game->Frame().fieldBackdrop) << "the backdrop lies behind everything";
    // The two sample points lie on either side of x = 600, where the right panel starts: (300,
    // 300) must show the backdrop and (700, 100) the panel.
    EXPECT_EQ(fake.video->PixelAt(300, 300), static_cast<std::uint32_t>(BackgroundColour(1)));
    EXPECT_EQ(fake.video->PixelAt(700, 100), static_cast<std::uint32_t>(BackgroundColour(2)));
}

TEST_F(GameScreenTest, PlacesTheNineButtonsTheDecorationsAndTheScore) {
    struct Place {
        Button button;
        // The number of the button's picture, which is not the value of the Button constant. It
        // feeds ButtonColour and labels failures.
        int clip;
        double x, y, depth;
    };
    const Place places[] = {
        {AGameWnd::kCornerWeb, 11, 580, 580, -1}, {AGameWnd::kRestart, 0, 620, 155, -5},
        {AGameWnd::kOptions, 1, 714, 160, -5},    {AGameWnd::kTop10, 2, 622, 233, -5},
        {AGameWnd::kWeb, 3, 716, 233, -5},        {AGameWnd::kDemo, 8, 671, 288, -5},
        {AGameWnd::kExit, 6, 760, 5, -10},        {AGameWnd::kMinimise, 4, 720, 5, -10},
        {AGameWnd::kHelp, 5, 680, 5, -10},
    };
    for (const Place& p : places) {
        const OClipButton* button = game->ButtonAt(p.button);
        ASSERT_NE(button, nullptr) << p.clip;
        EXPECT_EQ(screen_fixtures::ShownColour(button), screen_fixtures::ButtonColour(p.clip, 0)) << p.clip;
        EXPECT_EQ(button->x, p.x) << p.clip;
        EXPECT_EQ(button->y, p.y) << p.clip;
        EXPECT_EQ(button->depth, p.depth) << p.clip;
        // The corner button is the one exception that is not tested pixel by pixel; the other
        // eight must have the flag set.
        EXPECT_EQ(button->pixelExact, p.button != AGameWnd::kCornerWeb) << p.clip;
    }
    // Each row holds picture number, x and y, in the order of the frame's decorations array.
    const int decorations[][3] = {{52, 607, 205}, {53, 701, 267}, {54, 701, 205}, {55, 607, 267}, {57, 654, 326}};
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(game->Frame().decorations[i], nullptr);
        EXPECT_EQ(screen_fixtures::ShownColour(game->Frame().decorations[i]), BackgroundColour(decorations[i][0]));
        EXPECT_EQ(game->Frame().decorations[i]->x, decorations[i][1]);
        EXPECT_EQ(game->Frame().decorations[i]->y, decorations[i][2]);
    }
    ASSERT_EQ(game->ScoreDisplay()->digits.size(), 7u);
    EXPECT_EQ(game->ScoreDisplay()->digits[0]->x, 650);
    // Digits stand 9 pixels apart from x = 650, so the seventh starts at 704.
    EXPECT_EQ(game->ScoreDisplay()->digits[6]->x, 650 + 6 * 9);
    EXPECT_EQ(game->ScoreDisplay()->digits[0]->y, 473);
}

// What a click (press and release) on each button does while playing.
TEST_F(GameScreenTest, ButtonClicksWhilePlaying) {
    struct Case {
        Button button;
        // The score set before the click. It matters for the restart button: with 0 a new game is
        // requested straight away, with 10 the restart dialog opens and nothing is requested yet.
        int score;
        const char* dialog;
        bool referral, minimised, newGame, demo;
    };
    const Case cases[] = {
        {AGameWnd::kOptions, 0, "options", false, false, false, false},
        {AGameWnd::kTop10, 0, "top ten", false, false, false, false},
        {AGameWnd::kExit, 0, "exit", false, false, false, false},
        {AGameWnd::kHelp, 0, "help", false, false, false, false},
        {AGameWnd::kWeb, 0, "none", true, false, false, false},
        {AGameWnd::kCornerWeb, 0, "none", true, false, false, false},
        {AGameWnd::kMinimise, 0, "none", false, true, false, false},
        {AGameWnd::kRestart, 0, "none", false, false, true, false},
        {AGameWnd::kRestart, 10, "restart", false, false, false, false},
        {AGameWnd::kDemo, 0, "none", false, false, false, true},
    };
    // All rows run on the same screen, so each round must clear what the one before left behind:
    // the flag, the recorded addresses, the minimise count, the sounds, the dialog and demo mode.
    for (const Case& c : cases) {
        game->session.SetScore(c.score);
        // The first restart row leaves this flag set, and the row after it expects it to be clear.
        App().newGameNeeded = false;
        fake.video->openedAddresses.clear();
        fake.video->minimizeCalls = 0;
        // Throws away sounds recorded so far, so that the later call returns this click's sound
        // alone.
        TakeSounds();
        Click(game->ButtonAt(c.button));
        EXPECT_STREQ(OpenDialog(), c.dialog) << c.button;
        EXPECT_EQ(fake.video->openedAddresses.size(), c.referral ? 1u : 0u) << c.button;
        if (c.referral) {
            EXPECT_EQ(fake.video->openedAddresses[0], App().referralPageAddress);
        }
        EXPECT_EQ(fake.video->minimizeCalls, c.minimised ? 1 : 0) << c.button;
        EXPECT_EQ(NewGameNeeded(), c.newGame) << c.button;
        EXPECT_EQ(game->session.demo, c.demo) << c.button;
        EXPECT_EQ(TakeSounds(), (std::vector<int>{kSoundClick})) << c.button;
        CloseDialog();
        // The last row starts a demo, which must not outlive its round.
        if (game->session.demo) game->StopDemo();
    }
    EXPECT_NE(App().referralPageAddress.find("r=kxr"), std::string::npos);
}

// In demo mode a press acts at once.
TEST_F(GameScreenTest, PressesInDemoMode) {
    struct Case {
        Button button;  // kButtonCount: the field
        const char* dialog;
        // demoAfter tells whether the demo survives the press. Buttons that open a dialog or a web
        // page leave it running, while minimise, options and a press on the field end it. Options
        // and the field do so without a sound, and the options dialog does not open.
        bool demoAfter, sound, referral, minimised;
    };
    const Case cases[] = {
        {AGameWnd::kExit, "exit", true, true, false, false},
        {AGameWnd::kTop10, "top ten", true, true, false, false},
        {AGameWnd::kHelp, "help", true, true, false, false},
        {AGameWnd::kRestart, "restart", true, true, false, false},
        {AGameWnd::kWeb, "none", true, true, true, false},
        {AGameWnd::kCornerWeb, "none", true, true, true, false},
        {AGameWnd::kMinimise, "none", false, true, false, true},
        {AGameWnd::kOptions, "none", false, false, false, false},
        {AGameWnd::kDemo, "none", true, false, false, false},
        {AGameWnd::kButtonCount, "none", false, false, false, false},
    };
    for (const Case& c : cases) {
        // Needed in every round, since some rows end the demo and the cleanup below stops it in
        // the others.
        game->StartDemo();
        fake.video->openedAddresses.clear();
        fake.video->minimizeCalls = 0;
        TakeSounds();
        // kButtonCount is one past the real buttons and serves as a marker here, so it must not
        // reach ButtonAt. The press goes to a point inside the field instead.
        if (c.button == AGameWnd::kButtonCount)
            game->OnLButtonDown(300, 300);
        else
            Press(game->ButtonAt(c.button));
        EXPECT_STREQ(OpenDialog(), c.dialog) << c.button;
        EXPECT_EQ(game->session.demo, c.demoAfter) << c.button;
        EXPECT_EQ(TakeSounds(), c.sound ? std::vector<int>{kSoundClick} : std::vector<int>{}) << c.button;
        EXPECT_EQ(fake.video->openedAddresses.size(), c.referral ? 1u : 0u) << c.button;
        EXPECT_EQ(fake.video->minimizeCalls, c.minimised ? 1 : 0) << c.button;
        CloseDialog();
        // The round presses without a release, so the held state is cleared by hand before the
        // next press.
        game->leftButtonHeld = false;
        if (game->session.demo) game->StopDemo();
    }
}

TEST_F(GameScreenTest, KeysWhilePlayingPausedAndInDemo) {
    enum State { kPlaying, kPaused, kDemo };
    struct Case {
        State state;
        int key;
        bool paused, demo;
        const char* dialog;
    };
    // Escape and Pause do not toggle: on a paused game they leave it paused, while another key
    // resumes it. F1 both resumes and opens help, but during a demo it just ends the demo, as the
    // other keys do.
    const Case cases[] = {
        {kPlaying, plat::vk::Escape, true, false, "none"},
        {kPlaying, plat::vk::Pause, true, false, "none"},
        {kPlaying, plat::vk::F1, false, false, "help"},
        {kPlaying, 'A', false, false, "none"},
        {kPaused, plat::vk::Escape, true, false, "none"},
        {kPaused, plat::vk::Pause, true, false, "none"},
        {kPaused, plat::vk::F1, false, false, "help"},
        {kPaused, 'A', false, false, "none"},
        {kDemo, plat::vk::Escape, false, false, "none"},
        {kDemo, plat::vk::F1, false, false, "none"},
        {kDemo, 'A', false, false, "none"},
    };
    for (const Case& c : cases) {
        // A kPlaying row needs no setup, because the end of each round puts the screen back into
        // play.
        if (c.state == kPaused) game->Pause();
        if (c.state == kDemo) game->StartDemo();
        game->OnKeyDown(c.key, 0);
        EXPECT_EQ(game->session.paused(), c.paused) << c.state << " key " << c.key;
        EXPECT_EQ(game->session.demo, c.demo) << c.state << " key " << c.key;
        // The overlays must exist exactly while the game is paused, so this catches a pause state
        // and a display that disagree.
        EXPECT_EQ(game->PauseOverlays()[0] != nullptr, c.paused) << c.state << " key " << c.key;
        EXPECT_STREQ(OpenDialog(), c.dialog) << c.state << " key " << c.key;
        CloseDialog();
        // Runs after rows that did not pause as well. Demo rows need no cleanup of their own,
        // because each of their keys is expected to end the demo.
        game->Resume();
    }
}

TEST_F(GameScreenTest, PauseShowsTwoCentredOverlaysAndAReleaseResumes) {
    game->OnRButtonDown(300, 300);
    ASSERT_TRUE(game->session.paused());
    ASSERT_NE(game->PauseOverlays()[0], nullptr);
    ASSERT_NE(game->PauseOverlays()[1], nullptr);
    // Centring in a width of 584: the veil, 300 wide, starts at 142, and the hint, 200 wide, at
    // 192.
    EXPECT_EQ(game->PauseOverlays()[0]->x, (584 - 300) / 2);
    EXPECT_EQ(game->PauseOverlays()[0]->y, 10) << "the veil starts at the top of the field";
    EXPECT_EQ(game->PauseOverlays()[1]->x, (584 - 200) / 2);
    EXPECT_EQ(game->PauseOverlays()[1]->y, 300);
    // Counted with both overlays already in the list. A second Pause must keep this number, and
    // resuming must lower it by exactly two.
    const std::size_t clips = game->drawList.size();
    game->Pause();
    EXPECT_EQ(game->drawList.size(), clips) << "pausing again replaces the overlays";
    game->OnLButtonDown(300, 300);
    game->OnLButtonUp(300, 300);
    EXPECT_FALSE(game->session.paused());
    EXPECT_EQ(game->PauseOverlays()[0], nullptr);
    EXPECT_EQ(game->drawList.size(), clips - 2);
}

// The hint line blinks; the veil over the field never lets it show.
TEST_F(GameScreenTest, TheHintBlinksEvery600MillisecondsOverASteadyVeil) {
    game->Pause();
    // The limit is exclusive: after exactly 600 milliseconds the hint is still visible, and the
    // one millisecond that follows hides it.
    game->Tick(600);
    EXPECT_TRUE(game->PauseOverlays()[1]->visible);
    EXPECT_TRUE(game->PauseOverlays()[0]->visible);
    game->Tick(1);
    EXPECT_FALSE(game->PauseOverlays()[1]->visible);
    EXPECT_TRUE(game->PauseOverlays()[0]->visible) << "the veil stays";
    // 601 milliseconds is again past the limit, so a single tick brings the hint back.
    game->Tick(601);
    EXPECT_TRUE(game->PauseOverlays()[1]->visible);
    EXPECT_TRUE(game->PauseOverlays()[0]->visible);
}

TEST_F(GameScreenTest, LosingTheFocusPausesUnlessInDemoMode) {
    // The window stays in the background for the whole test, so demo mode alone explains why the
    // first tick does not pause and the second does.
    fake.video->foreground = false;
    game->StartDemo();
    game->Tick(30);
    EXPECT_FALSE(game->session.paused());
    game->StopDemo();
    game->Tick(30);
    EXPECT_TRUE(game->session.paused());
    // A right press on a game that is already paused must not resume it.
    game->OnRButtonDown(300, 300);
    EXPECT_TRUE(game->session.paused());
}

TEST_F(GameScreenTest, DemoModeKeepsOptionsAndScoreAndGivesThemBack) {
    // These values are picked to differ from the ones set during the demo further down, so a
    // setting that is not given back shows up at the end.
    game->session.SetSound(false);
    game->session.autosave = true;
    game->session.SetLevel(2);
    game->session.gameSpeed = 4;
    game->session.SetScore(77);
    game->session.SetGameKind(1);
    game->session.SetCursor3d(false);
    game->Pause();
    Click(game->ButtonAt(AGameWnd::kDemo));
    ASSERT_TRUE(game->session.demo);
    EXPECT_FALSE(game->session.paused()) << "the demo button resumes first";
    // The settings are written as one line of numbers separated by spaces. The 2, 4 and 77 are the
    // level, speed and score set above.
    EXPECT_EQ(game->Snapshot(), "0 1 0 2 4 77 1 0");
    ASSERT_NE(game->DemoOverlays()[0], nullptr);
    ASSERT_NE(game->DemoOverlays()[1], nullptr);
    EXPECT_EQ(game->DemoOverlays()[1]->x, 10);
    // The expected positions work out to y = 550 for this overlay and y = 570 for the other.
    EXPECT_EQ(game->DemoOverlays()[1]->y, 600 - 60 + 10);
    EXPECT_EQ(game->DemoOverlays()[0]->x, 15);
    EXPECT_EQ(game->DemoOverlays()[0]->y, 600 - 40 - 60 + 70);

    // Level and score change before the second StartDemo. A snapshot taken again would contain 0
    // and 5 in place of 2 and 77.
    game->session.SetLevel(0);
    game->session.SetScore(5);
    game->StartDemo();
    EXPECT_EQ(game->Snapshot(), "0 1 0 2 4 77 1 0") << "starting twice changes nothing";

    game->session.SetSound(true);
    game->session.SetCursor3d(true);
    game->session.autosave = false;
    game->session.gameSpeed = 0;
    game->session.SetGameKind(0);
    // A new game requested during the demo must be dropped when the demo ends; otherwise it would
    // wipe out the score just given back.
    App().newGameNeeded = true;
    game->OnKeyDown('A', 0);
    EXPECT_FALSE(game->session.demo);
    EXPECT_EQ(game->DemoOverlays()[0], nullptr);
    EXPECT_EQ(game->DemoOverlays()[1], nullptr);
    EXPECT_FALSE(game->session.sound());
    EXPECT_TRUE(game->session.autosave);
    EXPECT_EQ(game->session.level(), 2);
    EXPECT_EQ(game->session.gameSpeed, 4);
    EXPECT_EQ(game->session.score(), 77);
    EXPECT_EQ(game->session.gameKind(), 1);
    EXPECT_FALSE(game->session.cursor3d());
    EXPECT_FALSE(NewGameNeeded());
    // With seven digits, 77 reads 0000077, so index 5 is the tens digit. The display must follow
    // the restored score without waiting for a tick.
    EXPECT_EQ(game->ScoreDisplay()->digits[5]->subClip, 7);
}

TEST_F(GameScreenTest, ANewGameStartsAtTheNextTickUnlessGameOverIsShown) {
    // Drops calls recorded during setup, so the comparison at the end sees this test's calls
    // alone.
    game->calls.clear();
    game->session.SetScore(40);
    game->session.SetGameOverShown(true);
    App().newGameNeeded = true;
    // The request is kept, not lost: the flag stays set through this tick and is served by the
    // first tick after game over is gone.
    game->Tick(30);
    EXPECT_EQ(game->session.score(), 40) << "waits while game over is shown";
    EXPECT_TRUE(NewGameNeeded());
    game->session.SetGameOverShown(false);
    game->Tick(30);
    EXPECT_EQ(game->session.score(), 0);
    EXPECT_FALSE(NewGameNeeded());
    // Compares the whole list, so a second start or any other recorded call would fail too.
    EXPECT_EQ(game->calls, (std::vector<std::string>{"NewGame"}));
}

TEST_F(GameScreenTest, ANewGameLeavesDemoModeAndForgetsTheSnapshot) {
    game->StartDemo();
    // Unlike StopDemo, which gives the saved settings back, a new game discards them, leaving the
    // snapshot text empty.
    game->NewGame();
    EXPECT_FALSE(game->session.demo);
    EXPECT_FALSE(game->SnapshotTaken());
    EXPECT_TRUE(game->Snapshot().empty());
}

TEST_F(GameScreenTest, TheScoreDisplayRestartsOnlyWhenTheScoreChanged) {
    // Lets the display take in the starting score first, so that the changes below are the ones
    // being measured.
    game->Tick(30);
    // The ones digit, which shows a one-digit score directly.
    OClip* last = game->ScoreDisplay()->digits.back();
    game->session.SetScore(5);
    game->Tick(30);
    EXPECT_EQ(last->subClip, 5);
    last->stopped = true;  // a mark that a restart would clear
    game->Tick(30);
    EXPECT_TRUE(last->stopped);
    game->session.SetScore(6);
    game->Tick(30);
    EXPECT_FALSE(last->stopped);
    EXPECT_EQ(last->subClip, 6);
}

TEST_F(GameScreenTest, TheTopStripDragsTheWindow) {
    // The strip is no control, so the press returns null although it starts a drag.
    const OClipControl* pressed = game->OnLButtonDown(100, 10);
    EXPECT_EQ(pressed, nullptr);
    EXPECT_TRUE(game->Dragging());
    fake.video->cursorX = 130;
    fake.video->cursorY = 20;
    game->Tick(30);
    // The window moves so that the grabbed point stays under the cursor: 130 - 100 = 30 across and
    // 20 - 10 = 10 down.
    EXPECT_EQ(fake.video->windowX, 30);
    EXPECT_EQ(fake.video->windowY, 10);
    game->OnLButtonUp(130, 20);
    EXPECT_FALSE(game->Dragging());
    // Two points just outside the strip: the first is too low, the second lies past x = 600 on the
    // right panel. Neither may start a drag.
    for (auto [x, y] : {std::pair{100, 25}, std::pair{601, 10}}) {
        game->OnLButtonDown(x, y);
        EXPECT_FALSE(game->Dragging()) << x << "," << y;
        game->OnLButtonUp(x, y);
    }
}

TEST_F(GameScreenTest, GameOverFreezesTheScoreAndOpensTheGameOverScreen) {
    game->Tick(30);  // the display has shown the score before (0)
    game->session.SetScore(123);
    game->GameOver();
    EXPECT_TRUE(game->session.gameOverShown());
    EXPECT_STREQ(OpenDialog(), "game over");
    // Checked before any further tick, so GameOver itself must stop the digits.
    for (const OClip* digit : game->ScoreDisplay()->digits) EXPECT_TRUE(digit->stopped);
    // 123 fills seven digits as 0000123, so index 4 holds the hundreds digit, 1.
    EXPECT_EQ(game->ScoreDisplay()->digits[4]->subClip, 1);
    // A tick of the screen between the game-over and top-ten screens does
    // not start the display rolling again: it would stand half-rolled behind
    // the top ten, which stops the game screen's ticks.
    game->Tick(30);
    for (const OClip* digit : game->ScoreDisplay()->digits) {
        EXPECT_TRUE(digit->stopped);
        // Being stopped is not enough, since a digit could stop halfway through its roll; it must
        // rest on its last frame.
        EXPECT_EQ(digit->frame, digit->frameCount - 1) << "settled";
    }
}

TEST_F(GameScreenTest, WhatTheClosingDialogsHandBack) {
    struct Case {
        DialogId dialog;
        int result;
        bool newGame, applied;
    };
    const Case cases[] = {
        {DialogId::Restart, 0, true, false},  {DialogId::Restart, 1, false, false}, {DialogId::Options, 0, false, true},
        {DialogId::Options, 1, false, false}, {DialogId::Help, 0, false, false},
    };
    for (const Case& c : cases) {
        App().newGameNeeded = false;
        game->calls.clear();
        // Open gets the address of the current screen pointer, and after Close that pointer must
        // lead back to the game screen.
        Probe(c.dialog)->Open(&current);
        Probe(c.dialog)->Close(c.result);
        EXPECT_EQ(current, game.get());
        // Result 0 from the restart dialog accepts and result 1 declines. Accepting just raises
        // the flag: the list of calls compared below stays empty, so NewGame has not run yet.
        EXPECT_EQ(NewGameNeeded(), c.newGame) << static_cast<int>(c.dialog) << " " << c.result;
        // Accepted options are applied and saved at once.
        const std::vector<std::string> applied{"ApplyOptions", "save field into an empty store"};
        // The order counts as well: options are applied before the save, and a declined options
        // dialog does neither.
        EXPECT_EQ(game->calls, c.applied ? applied : std::vector<std::string>{})
            << static_cast<int>(c.dialog) << " " << c.result;
    }
}

TEST_F(GameScreenTest, WithoutDialogsNothingOpens) {
    // A second screen, built directly on the fixture's window and given no dialogs. Both F1 and
    // game over would normally open one, so they must cope with having none, and game over must
    // still be recorded in the session.
    game_fixture::RecordingGameScreen lone(&window, 0, 0, 800, 600);
    lone.Init();
    lone.OnKeyDown(plat::vk::F1, 0);
    lone.GameOver();
    EXPECT_TRUE(lone.session.gameOverShown());
}

}  // namespace
