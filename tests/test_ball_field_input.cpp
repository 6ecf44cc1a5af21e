// What presses and keys do on the game screen in each state of its field:
// with the launcher ready, while the field flies in, while it flies out,
// paused and in demo mode. Each does what the table says and nothing else.
#include <gtest/gtest.h>

#include "field_builder.h"
#include "field_screen_fixture.h"
#include "platform/events.h"

namespace {

using field_screen::FieldScreenTest;

enum class State { Ready, FlyingIn, FlyingOut, Paused, Demo };
enum class Input { PressField, PressCornerLink, OptionsButton, F5, Escape, OtherKey };

const char* Name(State s) {
    static const char* const kNames[] = {"ready", "flying in", "flying out", "paused", "demo"};
    return kNames[static_cast<int>(s)];
}
const char* Name(Input i) {
    static const char* const kNames[] = {"press on the field", "corner link", "options button", "F5", "Escape", "X"};
    return kNames[static_cast<int>(i)];
}

class FieldInputTest : public FieldScreenTest {
protected:
    // A fresh game brought to `state`.
    void Reach(State state) {
        game.reset();
        current = nullptr;
        Start();
        CField& field = Field();
        if (state == State::FlyingIn) return;
        ASSERT_TRUE(TickUntil([&] { return field_screen::LauncherReady(field); }));
        switch (state) {
        case State::FlyingOut:
            FieldBuilder::SetResult(field, 2);  // a won field flying away
            FieldBuilder::EndField(field);
            game->Tick(kTick);
            break;
        case State::Paused: game->Pause(); break;
        case State::Demo: game->StartDemo(); break;
        default: break;
        }
    }
    void Send(Input input) {
        switch (input) {
        case Input::PressField: Click(300, 300); break;
        case Input::PressCornerLink: ClickButton(AGameWnd::kCornerWeb); break;
        case Input::OptionsButton: ClickButton(AGameWnd::kOptions); break;
        case Input::F5: game->OnKeyDown(plat::vk::F5, 0); break;
        case Input::Escape: game->OnKeyDown(plat::vk::Escape, 0); break;
        case Input::OtherKey: game->OnKeyDown('X', 0); break;
        }
    }
};

TEST_F(FieldInputTest, PressesAndKeysInEveryStateOfTheField) {
    struct Case {
        State state;
        Input input;
        bool shot;           // the launcher atom was fired
        const char* dialog;  // what opened over the screen
        bool referral;       // the referral page was opened
        bool lost;           // the field was given up
        bool paused, demo;   // afterwards
    };
    const Case cases[] = {
        {State::Ready, Input::PressField, true, "none", false, false, false, false},
        {State::Ready, Input::PressCornerLink, false, "none", true, false, false, false},
        {State::Ready, Input::OptionsButton, false, "options", false, false, false, false},
        {State::Ready, Input::F5, false, "none", false, true, false, false},
        {State::Ready, Input::Escape, false, "none", false, false, true, false},
        {State::Ready, Input::OtherKey, false, "none", false, false, false, false},
        // The launcher is not ready and no button works while the field flies in.
        {State::FlyingIn, Input::PressField, false, "none", false, false, false, false},
        {State::FlyingIn, Input::PressCornerLink, false, "none", false, false, false, false},
        {State::FlyingIn, Input::OptionsButton, false, "none", false, false, false, false},
        {State::FlyingIn, Input::F5, false, "none", false, true, false, false},
        {State::FlyingIn, Input::Escape, false, "none", false, false, true, false},
        // A won field flying away stays won.
        {State::FlyingOut, Input::PressField, false, "none", false, false, false, false},
        {State::FlyingOut, Input::OptionsButton, false, "none", false, false, false, false},
        {State::FlyingOut, Input::F5, false, "none", false, false, false, false},
        {State::FlyingOut, Input::Escape, false, "none", false, false, true, false},
        // A release resumes; every key but Escape resumes.
        {State::Paused, Input::PressField, false, "none", false, false, false, false},
        {State::Paused, Input::OptionsButton, false, "options", false, false, false, false},
        {State::Paused, Input::F5, false, "none", false, true, false, false},
        {State::Paused, Input::Escape, false, "none", false, false, true, false},
        {State::Paused, Input::OtherKey, false, "none", false, false, false, false},
        // Demo mode ends; the computer's field flies away and nothing else happens.
        {State::Demo, Input::PressField, false, "none", false, false, false, false},
        {State::Demo, Input::OptionsButton, false, "none", false, false, false, false},
        {State::Demo, Input::F5, false, "none", false, false, false, false},
        {State::Demo, Input::Escape, false, "none", false, false, false, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(Name(c.state)) + ", " + Name(c.input);
        Reach(c.state);
        if (HasFatalFailure()) return;
        fake.video->openedAddresses.clear();
        const int resultBefore = Field().Global().result;
        Send(c.input);
        EXPECT_EQ(field_screen::ShotFlying(Field()), c.shot) << what;
        EXPECT_STREQ(OpenDialog(), c.dialog) << what;
        EXPECT_EQ(fake.video->openedAddresses.size(), c.referral ? 1u : 0u) << what;
        EXPECT_EQ(Field().Global().result == 1 && resultBefore != 1, c.lost) << what;
        EXPECT_EQ(game->session.paused(), c.paused) << what;
        EXPECT_EQ(&Field().Session(), &game->session) << what << ": the field reads the screen's session";
        EXPECT_EQ(game->session.demo, c.demo) << what;
        EXPECT_EQ(FieldBuilder::Global(Field()).demoPlay, c.demo) << what << ": the field agrees";
        CloseDialog();
    }
}

// The screen alone decides whether a press is a shot: with the launcher
// ready, a press off the field's square, on the window strip or while paused
// fires nothing (the field itself would fire at any of them), one on the
// field fires.
TEST_F(FieldInputTest, OnlyPressesOnTheFieldAreShots) {
    const struct {
        const char* name;
        int x, y;
        bool paused;
        bool shot;
    } cases[] = {
        {"on the field", 300, 300, false, true},
        {"on the window strip", 300, 5, false, false},
        {"on the panel, off the buttons", 610, 560, false, false},
        {"on the field while paused", 300, 300, true, false},
    };
    for (const auto& c : cases) {
        Reach(c.paused ? State::Paused : State::Ready);
        if (HasFatalFailure()) return;
        game->OnLButtonDown(c.x, c.y);
        EXPECT_EQ(field_screen::ShotFlying(Field()), c.shot) << c.name;
        game->OnLButtonUp(c.x, c.y);
    }
}

}  // namespace
