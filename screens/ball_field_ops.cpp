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

#include "game/press_rule.h"
#include "screens/ball_field.h"
#include "screens/shared_resources.h"
#include "shell/app.h"

// The field reads the session the screen owns, and hears its changes
// through the session's listener: nothing is handed over before a field
// operation or taken back after it. What the field changed shows once its
// sprites are mirrored.

// A tick whose field changed nothing (paused, or past the game-over screen)
// with nothing else since the last mirroring leaves the clips as they are;
// only the draw list's order is checked, which a clip added meanwhile needs.
int CBallField::Tick(int elapsed) {
    if (field_) {
        field_->Tick(static_cast<std::uint32_t>(elapsed > 0 ? elapsed : 0));
        if (mirrorCurrent_ && field_->ChangeCount() == mirroredChanges_)
            SortByDepth();
        else
            MirrorSprites();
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
    mirrorCurrent_ = false;
    if (field_) field_->Apply(field_input::MouseMove{mouseX, mouseY});
    return AGameWnd::OnMouseMove(mouseX, mouseY);
}

// This screen alone decides whether a press is a shot: one on the field's
// square below the window strip, while not paused. A press that a button
// took, or that opened a dialog over the field, is none (the corner link
// button lies inside the field's square). The field then fires when its
// launcher is ready.
OClipControl* CBallField::OnLButtonDown(int mouseX, int mouseY) {
    mirrorCurrent_ = false;
    OClipControl* pressed = AGameWnd::OnLButtonDown(mouseX, mouseY);
    if (!field_ || pressed || !IsCurrentScreen() || session.paused()) return pressed;
    if (!PressOnField(mouseX, mouseY, topStrip ? topStrip->height : 0)) return pressed;
    field_->Apply(field_input::Press{mouseX, mouseY});
    MirrorSprites();
    return pressed;
}

OClipControl* CBallField::OnLButtonUp(int mouseX, int mouseY) {
    mirrorCurrent_ = false;
    if (field_ && !field_->ButtonUpPasses(dragging)) return nullptr;
    return AGameWnd::OnLButtonUp(mouseX, mouseY);
}

void CBallField::OnKeyDown(int key, int modifiers) {
    if (field_) {
        const bool pause = field_->OnKeyDown(key);
        MirrorSprites();
        if (pause) Pause();
    }
    AGameWnd::OnKeyDown(key, modifiers);
}

void CBallField::NewGame() {
    AGameWnd::NewGame();
    if (!field_) return;
    field_->Apply(field_input::NewGame{});
    MirrorSprites();
}

void CBallField::StartDemo() {
    const bool wasDemo = session.demo;
    AGameWnd::StartDemo();
    if (!field_ || wasDemo) return;  // a second start changes nothing
    field_->Apply(field_input::StartDemo{});
    MirrorSprites();
}

// The screen's part gives back the options and score kept over the demo and
// asks the field to restore its own snapshot once the demo field has flown
// away; the new game then ends the demo field.
void CBallField::StopDemo() {
    if (field_) {
        field_->Apply(field_input::StopDemo{});
        MirrorSprites();
    }
    AGameWnd::StopDemo();
    NewGame();
}

// The session tells the field, which hides the 3D cursor.
void CBallField::Pause() {
    AGameWnd::Pause();
    if (field_) MirrorSprites();
}

// A dialog closed over the field (it may have changed what the field reads).
void CBallField::OnChildClosed(OEngine* child, int result) {
    mirrorCurrent_ = false;
    AGameWnd::OnChildClosed(child, result);
}

// The field ended the pause itself (a new field): the overlays go.
void CBallField::PauseEnded() { AGameWnd::Resume(); }

// The options screen's bars, as accepted, set the field's gravity and speed.
void CBallField::ApplyOptions() {
    if (!field_) return;
    field_->Apply(
        field_input::AcceptOptions{session.options(), session.acceptedGravityStep, session.acceptedSpeedStep});
    gameSounds_.soundOn = session.sound();
    MirrorSprites();
}

WorldTuning CBallField::GetWorldTuning() const {
    if (!field_) return AGameWnd::GetWorldTuning();
    return {field_->Global().gravity, field_->Global().kv};
}

// With a field the world's gravity and speed factor are the field's own
// (ApplyOptions sets them from the accepted bar steps): the session keeps no
// second copy of them.
void CBallField::SetWorldTuning(const WorldTuning& tuning) {
    if (!field_) AGameWnd::SetWorldTuning(tuning);
}

WorldTuningRange CBallField::GetWorldTuningRange() const {
    if (!field_) return AGameWnd::GetWorldTuningRange();
    const CFieldConfig& c = field_->Global().cfg;
    return {{c.gmin, c.kvmin}, {c.gmax, c.kvmax}};
}
