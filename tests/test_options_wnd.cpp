// The options screen: its layout, what it shows when it opens, and what
// reaches the game when it is accepted or cancelled.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "dialog_fixture.h"
#include "platform/events.h"

namespace {

using dialog_fixture::DialogTest;

class OptionsTest : public DialogTest {
protected:
    AOptionsWnd* options = nullptr;
    ARestartWnd* restart = nullptr;
    void SetUp() override {
        DialogTest::SetUp();
        options = InstallOptions();
        restart = InstallRestart();
    }
    void OpenOptions() {
        game->calls.clear();
        dialogs.Open(DialogId::Options);
    }
};

TEST_F(OptionsTest, PlacesItsControls) {
    // The test clips: backgrounds 16 x 16, buttons 30 x 20, boxes 12 x 12.
    struct Place {
        const OClip* clip;
        double x, y, depth;
    };
    const Place places[] = {
        {options->titleClip, 127, 10, 0},
        {options->acceptButton, 28, 440, -4},
        {options->cancelButton, 324, 440, -4},  // on OK's middle line (same height here)
        {options->levelGroup->boxes[0], 40, 120 + 16, -1},
        {options->levelGroup->boxes[2], 40, 120 + 3 * 16 + 2 * 25, -1},
        {options->kindGroup->boxes[1], 220, 120 + 2 * 16 + 25, -1},
        {options->soundBox, 155, 380, -1},
        {options->autosaveBox, 155, 390 + 20, -1},
        {options->cursorBox, 155, 400 + 20 + 20, -1},
        {options->speedBar->segments[0], 16 + 151 + 1, 253, 0},
        {options->gravityBar->segments[4], 16 + 151 + 1 + 4 * 13, 313, 0},
    };
    for (const Place& p : places) {
        ASSERT_NE(p.clip, nullptr);
        EXPECT_EQ(p.clip->x, p.x) << p.x << "," << p.y;
        EXPECT_EQ(p.clip->y, p.y) << p.x << "," << p.y;
        EXPECT_EQ(p.clip->depth, p.depth) << p.x << "," << p.y;
    }
    EXPECT_EQ(options->levelGroup->boxes.size(), 3u);
    EXPECT_EQ(options->kindGroup->boxes.size(), 2u);
    EXPECT_EQ(options->speedBar->segments.size(), 5u);
}

// A bar step turned into a value and read back is the same step, for the
// configured ranges; values off the range show its nearer end.
TEST(OptionSteps, EveryStepReadsBackAsItself) {
    struct Range {
        double lowest, highest;
    };
    for (const Range r : {Range{0.7, 1.3}, Range{0.015, 0.06}, Range{1.3, 0.7}}) {
        for (int step = 0; step < AOptionsWnd::kSteps; ++step)
            EXPECT_EQ(TuningStep(TuningValue(step, r.lowest, r.highest), r.lowest, r.highest), step)
                << r.lowest << ".." << r.highest << " step " << step;
    }
    struct Case {
        double value, lowest, highest;
        int step;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {1.0, 0.7, 1.3, 2}, {0.06, 0.015, 0.06, 4}, {0.05, 0.015, 0.06, 3},  // between steps: the one below
        {9.0, 0.7, 1.3, 4}, {-9.0, 0.7, 1.3, 0},    {1.0, 1.0, 1.0, 0},      // equal ends
        {nan, 0.7, 1.3, 0}, {1.0, nan, 1.3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TuningStep(c.value, c.lowest, c.highest), c.step)
            << c.value << " in " << c.lowest << ".." << c.highest;
    EXPECT_DOUBLE_EQ(TuningValue(0, 0.7, 1.3), 0.7);
    EXPECT_DOUBLE_EQ(TuningValue(4, 0.7, 1.3), 1.3);
}

TEST_F(OptionsTest, OpeningShowsTheGamesOptions) {
    struct Case {
        int level, kind;
        bool sound, autosave, cursor3d;
        double speedFactor, gravity;
        int speedStep, gravityStep;
    };
    const Case cases[] = {
        {0, 0, true, false, true, 1.0, 0.06, 2, 4},  // the shipped start: speed halfway, gravity strongest
        {2, 1, false, true, false, 0.7, 0.015, 0, 0},
        {1, 0, true, true, true, 1.15, 0.04875, 3, 3},
    };
    for (const Case& c : cases) {
        game->session.SetLevel(c.level);
        game->session.SetGameKind(c.kind);
        game->session.SetSound(c.sound);
        game->session.autosave = c.autosave;
        game->session.SetCursor3d(c.cursor3d);
        game->SetWorldTuning({c.gravity, c.speedFactor});
        OpenOptions();
        ASSERT_EQ(current, options);
        EXPECT_EQ(options->levelGroup->GetSelected(), c.level);
        EXPECT_EQ(options->kindGroup->GetSelected(), c.kind);
        EXPECT_EQ(options->soundBox->IsChecked(), c.sound);
        EXPECT_EQ(options->autosaveBox->IsChecked(), c.autosave);
        EXPECT_EQ(options->cursorBox->IsChecked(), c.cursor3d);
        EXPECT_EQ(options->speedBar->value, c.speedStep) << c.speedFactor;
        EXPECT_EQ(options->gravityBar->value, c.gravityStep) << c.gravity;
        Key(plat::vk::Escape);
    }
}

// What each way of leaving the screen hands to the game. The game starts at
// level 0, strategy, sound on, speed step 2 and gravity step 4.
TEST_F(OptionsTest, OnlyAnAcceptedScreenReachesTheGameAndALevelOrKindChangeAsksFirst) {
    struct Case {
        const char* what;
        std::function<void()> edit;
        int key;          // how the player leaves: Enter, Escape, or -1 (the edit clicked a button)
        int answer;       // on the restart confirmation: -1 not asked, Enter yes, Escape no
        bool closed;      // the options screen has gone
        int level, kind;  // the game's afterwards
        bool sound;
        int gravityStep;
        bool newGame;
        bool applied;  // ApplyOptions ran
    };
    auto click = [this](const OClip* control) { return [this, control] { ClickOn(control); }; };
    using plat::vk::Escape;
    using plat::vk::Return;
    const Case cases[] = {
        {"nothing", [] {}, Return, -1, true, 0, 0, true, 4, false, true},
        {"sound off", click(options->soundBox), Return, -1, true, 0, 0, false, 4, false, true},
        {"gravity step 1", click(options->gravityBar->segments[1]), Return, -1, true, 0, 0, true, 1, false, true},
        {"level and back",
         [this] {
             ClickOn(options->levelGroup->boxes[2]);
             ClickOn(options->levelGroup->boxes[0]);
         },
         Return, -1, true, 0, 0, true, 4, false, true},
        {"level, yes", click(options->levelGroup->boxes[2]), Return, Return, true, 2, 0, true, 4, true, true},
        {"kind and sound, yes",
         [this] {
             ClickOn(options->kindGroup->boxes[1]);
             ClickOn(options->soundBox);
         },
         Return, Return, true, 0, 1, false, 4, true, true},
        {"level, no", click(options->levelGroup->boxes[1]), Return, Escape, false, 0, 0, true, 4, false, false},
        {"level and sound, escape",
         [this] {
             ClickOn(options->levelGroup->boxes[1]);
             ClickOn(options->soundBox);
         },
         Escape, -1, true, 0, 0, true, 4, false, false},
        {"cancel button", click(options->cancelButton), -1, -1, true, 0, 0, true, 4, false, false},
        {"accept button", click(options->acceptButton), -1, -1, true, 0, 0, true, 4, false, true},
    };
    for (const Case& c : cases) {
        game->session.SetLevel(0);
        game->session.SetGameKind(0);
        game->session.SetSound(true);
        game->SetWorldTuning({0.06, 1.0});
        App().newGameNeeded = false;
        OpenOptions();
        c.edit();
        if (c.key >= 0) Key(c.key);
        EXPECT_EQ(current == restart, c.answer >= 0) << c.what;
        if (c.answer >= 0 && current == restart) Key(c.answer);
        EXPECT_EQ(current == game.get(), c.closed) << c.what;
        EXPECT_EQ(game->session.level(), c.level) << c.what;
        EXPECT_EQ(game->session.gameKind(), c.kind) << c.what;
        EXPECT_EQ(game->session.sound(), c.sound) << c.what;
        EXPECT_EQ(TuningStep(game->GetWorldTuning().gravity, 0.015, 0.06), c.gravityStep) << c.what;
        if (c.applied) {
            EXPECT_EQ(game->session.acceptedGravityStep, c.gravityStep) << c.what;
            EXPECT_EQ(game->session.acceptedSpeedStep, 2) << c.what;
        }
        EXPECT_EQ(NewGameNeeded(), c.newGame) << c.what;
        // Accepted options are applied, then saved at once.
        const std::vector<std::string> applied{"ApplyOptions", "save field into an empty store"};
        EXPECT_EQ(game->calls == applied, c.applied) << c.what;
        if (!c.closed) {
            // Refused: the screen is still open with the game's level and kind.
            EXPECT_EQ(options->levelGroup->GetSelected(), 0) << c.what;
            EXPECT_EQ(options->level, 0) << c.what;
            EXPECT_EQ(options->kindGroup->GetSelected(), 0) << c.what;
            Key(Escape);
        }
    }
}

}  // namespace
