// The exit, restart and clear-top-ten questions: layouts and answers.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "platform/events.h"

namespace {

using dialog_fixture::DialogTest;
class ConfirmTest : public DialogTest {};
using screen_fixtures::BackgroundColour;
using screen_fixtures::ShownColour;

struct Place {
    const OClip* clip;
    int colour;
    double x, y, depth;
};
void ExpectPlaces(const std::vector<Place>& places) {
    for (const Place& p : places) {
        ASSERT_NE(p.clip, nullptr) << p.x << "," << p.y;
        EXPECT_EQ(ShownColour(p.clip), p.colour) << p.x << "," << p.y;
        EXPECT_EQ(p.clip->x, p.x) << p.x << "," << p.y;
        EXPECT_EQ(p.clip->y, p.y) << p.x << "," << p.y;
        EXPECT_EQ(p.clip->depth, p.depth) << p.x << "," << p.y;
    }
}
// The picture of background clip `number` in the dialog's draw list.
const OClip* Picture(const OEngine* dialog, int number) {
    for (const auto& clip : dialog->drawList)
        if (ShownColour(clip.get()) == BackgroundColour(number)) return clip.get();
    return nullptr;
}
int Button(int number) { return screen_fixtures::ButtonColour(number, 0); }

// A row of buttons with their captions: one middle line for the buttons,
// each caption centred under its button, all captions on one line below
// every button's upper half, the buttons inside the dialog's width. (The
// real pictures' fit is tested over the generated clips.)
void ExpectButtonRow(const OEngine* dialog, const std::vector<std::pair<const OClip*, const OClip*>>& row) {
    ASSERT_FALSE(row.empty());
    const double middle = row[0].first->y + row[0].first->height / 2.0, captions = row[0].second->y;
    for (const auto& [button, caption] : row) {
        ASSERT_NE(button, nullptr);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(button->y + button->height / 2.0, middle) << button->x;
        EXPECT_NEAR(caption->x + caption->width / 2.0, button->x + button->width / 2.0, 0.5) << button->x;
        EXPECT_EQ(caption->y, captions) << button->x;
        for (const auto& [other, unused] : row) EXPECT_GE(caption->y, other->y + other->height * 0.5) << button->x;
        EXPECT_GE(button->x, 0);
        EXPECT_LE(button->x + button->width, dialog->width);
        EXPECT_EQ(button->depth, -4);
        EXPECT_EQ(caption->depth, -10);
    }
}

// Test clips: buttons 30 x 20, backgrounds 16 x 16, dialog edges 8 wide.
TEST_F(ConfirmTest, QuestionLayouts) {
    AExitWnd* exit = InstallExit();
    ExpectPlaces({{exit->yesButton, Button(0), 55 - 15, 126 - 10, -4},
                  {exit->noButton, Button(1), 150 - 15, 126 - 10, -4},
                  {exit->webButton, Button(3), 245 - 15, 126 - 10, -4},
                  {exit->titleClip, BackgroundColour(27), 19, 15, 0}});
    ExpectButtonRow(exit, {{exit->yesButton, Picture(exit, 59)},
                           {exit->noButton, Picture(exit, 58)},
                           {exit->webButton, Picture(exit, 53)}});
    // Evenly spaced.
    EXPECT_EQ(exit->noButton->x - exit->yesButton->x, exit->webButton->x - exit->noButton->x);
    ARestartWnd* restart = InstallRestart();
    ExpectPlaces({{restart->yesButton, Button(0), 25, 240 - 20 - 30, -4},
                  {restart->noButton, Button(1), 315 - 30 - 30, 240 - 20 - 30, -4},
                  {restart->titleClip, BackgroundColour(28), (315 - 16) / 2 - 10, 12, 0}});
    ExpectButtonRow(restart, {{restart->yesButton, Picture(restart, 59)}, {restart->noButton, Picture(restart, 58)}});
    AClearTop10Wnd* clear = InstallClear();
    // The bottom edge stands at 230 - 8 - 5, the right edge at 320 - 8 - 5.
    ExpectPlaces({{clear->acceptControl, Button(0), 8 + 15, 217 - 20, -4},
                  {clear->cancelControl, Button(1), 307 - 30 - 15 - 8, 217 - 20, -4},
                  {clear->titleClip, BackgroundColour(29), (320 - 16) / 2, 8, 0}});
    ExpectButtonRow(clear, {{clear->acceptControl, Picture(clear, 59)}, {clear->cancelControl, Picture(clear, 58)}});
}

// Each answer on a fresh game screen and window, so that a quit request of
// one is not seen by the next.
struct ExitAnswer {
    const char* answer;
    bool stillOpen, quits, referral;
};
class ExitTest : public DialogTest, public ::testing::WithParamInterface<ExitAnswer> {};

TEST_P(ExitTest, Answers) {
    const ExitAnswer& c = GetParam();
    AExitWnd* exit = InstallExit();
    dialogs.Open(DialogId::Exit);
    ASSERT_EQ(current, exit);
    const std::string answer = c.answer;
    if (answer == "Enter") Key(plat::vk::Return);
    if (answer == "Escape") Key(plat::vk::Escape);
    if (answer == "yes") ClickOn(exit->yesButton);
    if (answer == "no") ClickOn(exit->noButton);
    if (answer == "web") ClickOn(exit->webButton);
    EXPECT_EQ(current == exit, c.stillOpen);
    EXPECT_EQ(window.CloseRequested(), c.quits);
    EXPECT_EQ(fake.video->openedAddresses,
              c.referral ? std::vector<std::string>{App().referralPageAddress} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Exit, ExitTest,
                         ::testing::Values(ExitAnswer{"Enter", false, true, false},
                                           ExitAnswer{"yes", false, true, false},
                                           ExitAnswer{"Escape", false, false, false},
                                           ExitAnswer{"no", false, false, false}, ExitAnswer{"web", true, true, true}),
                         [](const auto& info) { return std::string(info.param.answer); });

// Yes asks for a new game after the screen below has heard the answer; no
// calls off one that was pending.
TEST_F(ConfirmTest, RestartAnswers) {
    ARestartWnd* restart = InstallRestart();
    struct Case {
        bool pending;
        int key;
        const OClip* button;
        bool newGame;
    };
    const Case cases[] = {
        {false, plat::vk::Return, nullptr, true},  {true, plat::vk::Escape, nullptr, false},
        {false, 0, restart->yesButton, true},      {true, 0, restart->noButton, false},
        {false, plat::vk::Escape, nullptr, false},
    };
    for (const Case& c : cases) {
        App().newGameNeeded = c.pending;
        dialogs.Open(DialogId::Restart);
        if (c.button)
            ClickOn(c.button);
        else
            Key(c.key);
        EXPECT_EQ(current, game.get());
        EXPECT_EQ(NewGameNeeded(), c.newGame) << c.pending << " " << c.key;
    }
}

TEST_F(ConfirmTest, ClearAnswersWithItsResult) {
    AClearTop10Wnd* clear = InstallClear();
    struct Receiver : OEngine {
        using OEngine::OEngine;
        int result = -1;
        void OnChildClosed(OEngine*, int r) override { result = r; }
    } below(&window, 0, 0, 800, 600);
    struct Case {
        int key;
        const OClip* button;
        int result;
    };
    const Case cases[] = {{plat::vk::Return, nullptr, 0},
                          {plat::vk::Escape, nullptr, 1},
                          {0, clear->acceptControl, 0},
                          {0, clear->cancelControl, 1}};
    for (const Case& c : cases) {
        current = &below;
        clear->Open(&current);
        if (c.button)
            ClickOn(c.button);
        else
            Key(c.key);
        EXPECT_EQ(below.result, c.result) << c.key;
    }
}

}  // namespace
