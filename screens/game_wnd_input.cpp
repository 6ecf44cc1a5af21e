// The game screen's input. What a click on each button does:
//
//   button            playing                              demo mode (on the press)
//   restart           score > 0: restart confirmation,     sound, restart confirmation
//                     else a new game at the next tick
//   options           options screen                       leaves demo mode
//   top ten           top-ten screen                       top-ten screen, sound
//   web, corner web   the referral page                    sound, the referral page
//   demo              resumes if paused, then demo mode    (handled as when playing)
//   exit              exit confirmation                    exit confirmation, sound
//   minimise          minimises the window                 minimises, sound, leaves demo mode
//   help              help screen                          sound, help screen
//
// In demo mode a press anywhere else (on a control or not) leaves demo mode.
//
//   key               playing                       paused            demo mode
//   Escape (27)       pause                         paused afresh     leaves demo mode
//   Pause (19)        pause                         paused afresh     leaves demo mode
//   F1 (112)          help screen                   resumes, help     leaves demo mode
//   any other         to the controls               resumes           leaves demo mode
//
// A right-button press pauses; a left-button release resumes a paused game.
// A left-button press on the top strip (x up to 600) drags the window until
// the release.
#include "platform/events.h"
#include "screens/game_wnd.h"
#include "screens/options_wnd.h"
#include "screens/screen_clips.h"
#include "screens/shared_resources.h"
#include "shell/app.h"
#include "shell/window.h"

namespace {
constexpr int kDragAreaRight = 600;  // the top strip over the play field
}

AGameWnd::Button AGameWnd::Which(const OClipControl* control) const {
    for (int i = 0; i < kButtonCount; ++i)
        if (control && buttons[i] == control) return static_cast<Button>(i);
    return kButtonCount;
}

void AGameWnd::OpenDialog(DialogId id) {
    if (dialogs_) dialogs_->Open(id);
}

void AGameWnd::OpenReferralPage() { App().video().OpenWebAddress(App().referralPageAddress); }

OClipControl* AGameWnd::OnRButtonDown(int, int) {
    if (!session.paused() && !session.demo) Pause();
    return nullptr;
}

OClipControl* AGameWnd::OnLButtonDown(int mouseX, int mouseY) {
    const int stripHeight = topStrip ? topStrip->height : 0;
    if (mouseY <= stripHeight && mouseX <= kDragAreaRight) {
        dragStartX = mouseX;
        dragStartY = mouseY;
        dragging = true;
        return nullptr;
    }
    OClipControl* pressed = OEngine::OnLButtonDown(mouseX, mouseY);
    if (session.demo && Which(pressed) != kDemo) return PressInDemo(pressed);
    return pressed;
}

// In demo mode a press acts at once; the buttons that open something leave
// the demo running under what they open.
OClipControl* AGameWnd::PressInDemo(OClipControl* pressed) {
    switch (Which(pressed)) {
    case kExit:
        OpenDialog(DialogId::Exit);
        PlayInterfaceSound(kSoundClick);
        return pressed;
    case kTop10:
        OpenDialog(DialogId::Top10);
        PlayInterfaceSound(kSoundClick);
        return pressed;
    case kMinimise:
        if (window) window->Minimize(false);
        PlayInterfaceSound(kSoundClick);
        break;
    case kHelp:
        PlayInterfaceSound(kSoundClick);
        OpenDialog(DialogId::Help);
        return pressed;
    case kRestart:
        PlayInterfaceSound(kSoundClick);
        OpenDialog(DialogId::Restart);
        return nullptr;
    case kWeb:
    case kCornerWeb:
        PlayInterfaceSound(kSoundClick);
        OpenReferralPage();
        return pressed;
    default: break;
    }
    StopDemo();
    return pressed;
}

OClipControl* AGameWnd::OnLButtonUp(int mouseX, int mouseY) {
    dragging = false;
    OClipControl* released = OEngine::OnLButtonUp(mouseX, mouseY);
    if (session.paused())
        Resume();
    else if (released)
        PlayInterfaceSound(kSoundClick);
    return released;
}

void AGameWnd::OnKeyDown(int key, int modifiers) {
    if (session.demo) {
        StopDemo();
    } else {
        if (session.paused()) Resume();
        if (key == plat::vk::Escape && !session.paused()) Pause();
        if (key == plat::vk::F1) OpenDialog(DialogId::Help);
        if (key == plat::vk::Pause) Pause();
    }
    OEngine::OnKeyDown(key, modifiers);
}

void AGameWnd::OnControl(OClipControl* control) {
    switch (Which(control)) {
    case kOptions: OpenDialog(DialogId::Options); break;
    case kDemo:
        if (session.paused()) Resume();
        StartDemo();
        break;
    case kTop10: OpenDialog(DialogId::Top10); break;
    case kExit: OpenDialog(DialogId::Exit); break;
    case kMinimise:
        if (window) window->Minimize(false);
        break;
    case kHelp: OpenDialog(DialogId::Help); break;
    case kWeb:
    case kCornerWeb: OpenReferralPage(); break;
    case kRestart:
        if (session.demo) break;
        if (session.score() > 0)
            OpenDialog(DialogId::Restart);
        else
            App().newGameNeeded = true;
        break;
    case kButtonCount: break;
    }
}

void AGameWnd::OnChildClosed(OEngine* child, int result) {
    if (IsDialog(child, DialogId::Restart)) App().newGameNeeded = result == 0;
    if (IsDialog(child, DialogId::Options)) {
        if (result == 0) {
            TakeAcceptedOptions(child);
            InterfaceSounds().soundOn = session.sound();
            ApplyOptions();
            // Kept at once, not only at the end of the program.
            SaveSettings();
        }
        return;
    }
    if (IsDialog(child, DialogId::Exit) && result == 0) {
        if (window) window->Close();
        return;
    }
    RedrawDirty();
    Redraw();
}

// The bars' steps become gravity and speed factor within their ranges.
void AGameWnd::TakeAcceptedOptions(OEngine* optionsScreen) {
    const auto* options = dynamic_cast<const AOptionsWnd*>(optionsScreen);
    if (!options) return;
    const AOptionsWnd::Values chosen = options->Chosen();
    session.SetOptions({chosen.level, chosen.gameKind, chosen.cursor3d, chosen.sound});
    session.autosave = chosen.autosave;
    session.acceptedGravityStep = chosen.gravityStep;
    session.acceptedSpeedStep = chosen.speedStep;
    const WorldTuningRange range = GetWorldTuningRange();
    WorldTuning tuning;
    tuning.gravity = TuningValue(chosen.gravityStep, range.lowest.gravity, range.highest.gravity);
    tuning.speedFactor = TuningValue(chosen.speedStep, range.lowest.speedFactor, range.highest.speedFactor);
    SetWorldTuning(tuning);
}
