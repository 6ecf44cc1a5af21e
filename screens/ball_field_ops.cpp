// The game screen's operations extended by the field. What input does in each
// state of the field (the screen's own rules for buttons and keys are in
// game_wnd_input.cpp):
//
//   input                 playing, launcher  launcher growing,    paused          demo mode
//                         ready              field flying in,
//                                            back or out
//   press on the field    fires the shot     nothing              nothing         leaves demo mode
//   press on a button     the button's press, never a shot
//   release               the screen's       nothing (no button   resumes         the screen's
//                         (buttons)          works)
//   F5                    the field is lost  lost (not once it    lost, resumes   leaves demo mode
//                                            is over)
//   Escape                pauses             pauses               paused afresh   leaves demo mode
//   other keys            the screen's       the screen's         resume          leave demo mode
#include <cmath>

#include "screens/ball_field.h"
#include "screens/shared_resources.h"
#include "shell/app.h"

CFieldOptions CBallField::ScreenOptions() const {
    CFieldOptions options;
    options.level = level;
    options.gameKind = gameKind;
    options.cursor3d = cursor3d;
    options.sound = sound;
    return options;
}

void CBallField::HandToField() {
    if (!field_) return;
    const CFieldOptions mine = ScreenOptions();
    const CFieldOptions& its = field_->options;
    if (mine.level != its.level || mine.gameKind != its.gameKind || mine.cursor3d != its.cursor3d ||
        mine.sound != its.sound)
        field_->SetOptions(mine);
    if (gameOverShown != field_->gameOverShown) field_->SetGameOverShown(gameOverShown);
    if (score != field_->screenScore) field_->SetScreenScore(score);
    if (paused != field_->paused) paused ? field_->Pause() : field_->Resume();
}

// A new field ends a pause on the field's side: the screen's overlays go too.
void CBallField::TakeFromField() {
    if (!field_) return;
    score = field_->screenScore;
    if (paused && !field_->paused) AGameWnd::Resume();
    MirrorSprites();
}

int CBallField::Tick(int elapsed) {
    if (field_) {
        HandToField();
        field_->Tick(static_cast<std::uint32_t>(elapsed > 0 ? elapsed : 0));
        TakeFromField();
    }
    const int result = AGameWnd::Tick(elapsed);
    OpenSoundDevice();
    return result;
}

// The sound sets were read at start-up without the sound device, whose
// opening can take a tenth of a second (without a device SDL's probe waits).
// It is opened here, on the main thread, once the game screen's frame is on
// the screen; a sound asked for earlier opens it at once.
void CBallField::OpenSoundDevice() {
    for (OSound* sounds : {&InterfaceSounds(), &gameSounds_})
        if (sounds->directSoundPending()) sounds->EnableDirectSound(1);
}

OClipControl* CBallField::OnMouseMove(int mouseX, int mouseY) {
    if (field_) field_->OnMouseMove(mouseX, mouseY);
    return AGameWnd::OnMouseMove(mouseX, mouseY);
}

// A press that a button took, or that opened a dialog over the field, is not
// a shot (the corner link button lies inside the field's square).
OClipControl* CBallField::OnLButtonDown(int mouseX, int mouseY) {
    OClipControl* pressed = AGameWnd::OnLButtonDown(mouseX, mouseY);
    if (!field_ || pressed || !IsCurrentScreen()) return pressed;
    HandToField();
    field_->OnLButtonDown(mouseX, mouseY);
    TakeFromField();
    return pressed;
}

OClipControl* CBallField::OnLButtonUp(int mouseX, int mouseY) {
    if (field_ && !field_->ButtonUpPasses(dragging)) return nullptr;
    return AGameWnd::OnLButtonUp(mouseX, mouseY);
}

void CBallField::OnKeyDown(int key, int modifiers) {
    if (field_) {
        HandToField();
        const bool pause = field_->OnKeyDown(key);
        TakeFromField();
        if (pause) Pause();
    }
    AGameWnd::OnKeyDown(key, modifiers);
}

void CBallField::NewGame() {
    AGameWnd::NewGame();
    if (!field_) return;
    HandToField();
    field_->NewGame();
    TakeFromField();
}

void CBallField::StartDemo() {
    const bool wasDemo = demo;
    AGameWnd::StartDemo();
    if (!field_ || wasDemo) return;  // a second start changes nothing
    HandToField();
    field_->StartDemo();
    TakeFromField();
}

// The screen's part gives back the options and score kept over the demo and
// asks the field to restore its own snapshot once the demo field has flown
// away; the new game then ends the demo field.
void CBallField::StopDemo() {
    if (field_) {
        HandToField();
        field_->StopDemo();
        TakeFromField();
    }
    AGameWnd::StopDemo();
    NewGame();
}

void CBallField::Pause() {
    if (field_) {
        field_->Pause();
        MirrorSprites();  // the 3D cursor is hidden
    }
    AGameWnd::Pause();
}

void CBallField::Resume() {
    AGameWnd::Resume();
    if (field_) field_->Resume();
}

// The options screen's bars, as accepted, set the field's gravity and speed.
void CBallField::ApplyOptions() {
    if (!field_) return;
    HandToField();
    field_->ApplyOptions(ScreenOptions(), acceptedGravityStep, acceptedSpeedStep);
    gameSounds_.soundOn = sound;
    TakeFromField();
}

WorldTuning CBallField::GetWorldTuning() const {
    if (!field_) return AGameWnd::GetWorldTuning();
    return {field_->global.gravity, field_->global.kv};
}

WorldTuningRange CBallField::GetWorldTuningRange() const {
    if (!field_) return AGameWnd::GetWorldTuningRange();
    const CFieldConfig& c = field_->global.cfg;
    return {{c.gmin, c.kvmin}, {c.gmax, c.kvmax}};
}
