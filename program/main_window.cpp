/*
 * Builds the game's screens when the native window is created, then passes each tick, paint and
 * input event to whichever screen `currentScreen` points at, or drops it when that is null. Cursor
 * visibility, fullscreen switching and minimising are handled here before the screen gets its
 * turn. `OnCreate` depends on its order, since later steps use the game screen and the clips made
 * earlier, and `OnDestroy` saves the settings before it destroys anything. `RunQuarkfall` drives
 * this lifetime and turns a failed save into the exit code.
 */
#include "program/main_window.h"

#include <cstdio>

#include "data/settings_guard.h"
#include "platform/events.h"
#include "platform/view_scale.h"
#include "screens/ball_field.h"
#include "screens/confirm_wnd.h"
#include "screens/game_over_wnd.h"
#include "screens/game_wnd.h"
#include "screens/help_wnd.h"
#include "screens/intro_wnd.h"
#include "screens/options_wnd.h"
#include "screens/top10_wnd.h"
#include "screens/shared_resources.h"
#include "shell/app.h"

// Decides from its arguments alone and touches no window, so the caller carries out the answer.
// Both bounds are exclusive: with the 3D cursor in play, x = 11 to 589 can hide the pointer, while
// x = 10 or 590 shows it.
CursorAction ApplyCursorRule(const CursorState& state, int x, int y) {
    bool wantVisible;
    if (!state.onGameScreen || state.pausedOrDemo)
        wantVisible = true;
    else if (state.cursor3d)
        wantVisible = !(10 < x && x < 590 && 10 < y && y < 590);  // over the play area
    else
        return CursorAction::Keep;
    if (wantVisible == state.cursorVisible) return CursorAction::Keep;
    return wantVisible ? CursorAction::Show : CursorAction::Hide;
}

// Constructor and destructor are defined here because the header only forward-declares the game
// and intro screens, and destroying their `unique_ptr` members needs the complete types.
OMainWindow::OMainWindow() = default;
OMainWindow::~OMainWindow() = default;

bool OMainWindow::OnCreate() {
    cursorVisible = true;
    // Made first because the view mode, the intro and the dialogs all use it. It receives the
    // address of `dialogs_`, which stays empty until `BuildDialogs` fills it.
    gameScreen_ = std::make_unique<CBallField>(this, 0, 0, kGameWidth, kGameHeight, &dialogs_);
    // The window's keys are read ahead of the settings file's full reading
    // (the game screen's Init), so that the intro already shows as chosen.
    gameScreen_->session.display = ReadStoredDisplayChoice(gameScreen_->settingsFileName);
    // A command-line choice is used without being written to the session, so it does not by itself
    // change the stored setting.
    ApplyViewMode(commandLine.fullscreenGiven ? commandLine.fullscreen : gameScreen_->session.display.fullscreen);
    ShowIntro();
    // The clips must be loaded before `Init`, because the field's indicators are copied from the
    // background clips.
    LoadBackgroundClips();
    LoadButtonClips();
    gameScreen_->Init();
    gameScreen_->backgroundColour = kBackgroundColour;
    gameScreen_->redrawMode = OEngine::kDirtyRedraw;
    BuildDialogs();
    LoadInterfaceSounds();
    return true;
}

// The intro, alone in a small window centred on the desktop; it opens the
// game screen when it ends.
void OMainWindow::ShowIntro() {
    introScreen_ = std::make_unique<AIntroWnd>(this, 0, 0, 600, 600, gameScreen_.get());
    introScreen_->backgroundColour = kIntroBackground;
    int desktopWidth = 0, desktopHeight = 0;
    GetScreenSize(desktopWidth, desktopHeight);
    // Half the space left over on each axis: a 1920 x 1080 desktop puts the corner at (760, 340).
    MoveTo((desktopWidth - kIntroWindowSize) / 2, (desktopHeight - kIntroWindowSize) / 2, kIntroWindowSize,
           kIntroWindowSize);
    currentScreen = nullptr;
    introScreen_->redrawMode = OEngine::kDirtyRedraw;
    // `Open` is given the address of `currentScreen`, the same variable the event handlers read.
    introScreen_->Open(&currentScreen);
}

// Each dialog is made once, at its place over the game screen, and laid out
// at once.
//
//   dialog                      x    y    width  height
//   help                        10   37   600    525
//   game over                   115  92   370    390
//   options                     90   10   441    583
//   top ten                     35   0    530    600
//   restart confirmation        137  180  315    240
//   clear-top-ten confirmation  140  185  320    230
//   exit confirmation           150  165  299    235
void OMainWindow::BuildDialogs() {
    AGameWnd* game = gameScreen_.get();
    AddDialog(DialogId::Help, std::make_unique<AHelpWnd>(this, 10, 37, 600, 525));
    AddDialog(DialogId::GameOver,
              std::make_unique<AGameOverWnd>(this, 115, 92, 370, 390, game->session, game, &dialogs_));
    AddDialog(DialogId::Options, std::make_unique<AOptionsWnd>(this, 90, 10, 441, 583, game->session, game, &dialogs_));
    AddDialog(DialogId::Top10, std::make_unique<ATop10Wnd>(this, 35, 0, 530, 600, game->session, game, &dialogs_));
    AddDialog(DialogId::Restart, std::make_unique<ARestartWnd>(this, 137, 180, 315, 240));
    AddDialog(DialogId::ClearTop10, std::make_unique<AClearTop10Wnd>(this, 140, 185, 320, 230));
    AddDialog(DialogId::Exit, std::make_unique<AExitWnd>(this, 150, 165, 299, 235));
}

void OMainWindow::AddDialog(DialogId id, std::unique_ptr<AFramedWnd> dialog) {
    dialog->BuildLayout();
    dialog->backgroundColour = kBackgroundColour;
    // The dialog set keeps a plain pointer while `dialogScreens_` owns the object, so the pointer
    // has to be taken before the move on the next line empties `dialog`.
    dialogs_.Register(id, dialog.get());
    dialogScreens_[static_cast<int>(id)] = std::move(dialog);
}

void OMainWindow::OnDestroy() {
    if (!cursorVisible) SetCursorVisible(true);
    if (gameScreen_) {
        // The demo is stopped while the game screen is still whole and before its settings are
        // written.
        if (gameScreen_->session.demo) gameScreen_->StopDemo();
        gameScreen_->SaveSettings();
        // Kept in the window because the game screen is destroyed below and `RunQuarkfall` asks
        // for the reason after the loop has ended.
        saveFailure_ = gameScreen_->SaveFailure();
    }
    // From here on the handlers find no screen, so a late tick or input event cannot reach one
    // being destroyed.
    currentScreen = nullptr;
    introScreen_.reset();
    gameScreen_.reset();
    // This list must name each dialog that `BuildDialogs` adds. Each is unregistered before it is
    // destroyed, so the set never holds a pointer to a dead dialog.
    for (DialogId id : {DialogId::GameOver, DialogId::Help, DialogId::Exit, DialogId::Restart, DialogId::ClearTop10,
                        DialogId::Top10, DialogId::Options}) {
        dialogs_.Register(id, nullptr);
        dialogScreens_[static_cast<int>(id)].reset();
    }
    ReleaseButtonClips();
    ReleaseBackgroundClips();
}

void OMainWindow::ApplyViewMode(bool fullscreen) {
    plat::Video& video = App().video();
    plat::ViewMode mode;
    mode.fullscreen = fullscreen;
    int width = 0, height = 0;
    video.GetDisplaySize(!fullscreen, width, height);
    // Zero or less means that no scale was chosen. The result matters only for a window, as
    // fullscreen computes its own.
    const double chosen = commandLine.scale > 0 ? commandLine.scale
                          : gameScreen_         ? gameScreen_->session.display.windowScale
                                                : 0;
    if (fullscreen)
        mode.scale =
            static_cast<double>(plat::FitThousandths(width, height, kGameWidth, kGameHeight)) / plat::kScaleDenominator;
    else
        mode.scale = chosen > 0 ? chosen : plat::ChooseWindowScale(width, height, kGameWidth, kGameHeight);
    // `viewMode` changes only when the platform accepts the mode, which lets `ToggleFullscreen`
    // tell whether the switch happened.
    if (video.SetViewMode(mode)) viewMode = mode;
}

void OMainWindow::ToggleFullscreen() {
    const bool fullscreen = !viewMode.fullscreen;
    ApplyViewMode(fullscreen);
    // A refused switch leaves the session's setting alone, so the next save does not store a mode
    // that was never shown.
    if (viewMode.fullscreen == fullscreen && gameScreen_) gameScreen_->session.display.fullscreen = fullscreen;
}

// Calls the platform unconditionally, so callers compare with `cursorVisible` first. Changing the
// cursor anywhere else would leave that flag out of step.
void OMainWindow::SetCursorVisible(bool visible) {
    App().video().ShowCursor(visible);
    cursorVisible = visible;
}

void OMainWindow::OnTick(int elapsed) {
    if (currentScreen) currentScreen->Tick(elapsed);
}

void OMainWindow::OnPaint(int) {
    if (!currentScreen) return;
    currentScreen->RepaintStack();
    currentScreen->Redraw();
}

void OMainWindow::OnMouseMove(int x, int y) {
    CursorState state;
    const AGameWnd* game = gameScreen_.get();
    // The null test matters: without it, a missing current screen and a missing game screen would
    // compare equal.
    state.onGameScreen = currentScreen && currentScreen == game;
    state.pausedOrDemo = game && (game->session.paused() || game->session.demo);
    state.cursor3d = game && game->session.cursor3d();
    state.cursorVisible = cursorVisible;
    switch (ApplyCursorRule(state, x, y)) {
    case CursorAction::Show: SetCursorVisible(true); break;
    case CursorAction::Hide: SetCursorVisible(false); break;
    case CursorAction::Keep: break;
    }
    if (currentScreen) currentScreen->OnMouseMove(x, y);
}

void OMainWindow::OnLButtonDown(int x, int y) {
    if (currentScreen) currentScreen->OnLButtonDown(x, y);
}
void OMainWindow::OnRButtonDown(int x, int y) {
    if (currentScreen) currentScreen->OnRButtonDown(x, y);
}
void OMainWindow::OnLButtonUp(int x, int y) {
    if (currentScreen) currentScreen->OnLButtonUp(x, y);
}
void OMainWindow::OnRButtonUp(int x, int y) {
    if (currentScreen) currentScreen->OnRButtonUp(x, y);
}

// F3 minimises the window on every screen; the key still reaches the screen.
// F11 and Alt+Enter switch fullscreen and reach no screen, nor does the
// Enter character that follows Alt+Enter.
void OMainWindow::OnKeyDown(int key, int modifiers) {
    // Any new key press cancels a pending drop, so an old Alt+Enter cannot swallow a later Enter.
    swallowEnterChar_ = false;
    if (key == plat::vk::F11 || (key == plat::vk::Return && (modifiers & plat::kModAlt))) {
        ToggleFullscreen();
        // Set only for Alt+Enter, as F11 has no Enter character to drop.
        swallowEnterChar_ = key == plat::vk::Return;
        return;
    }
    if (key == plat::vk::F3) Minimize(false);
    if (currentScreen) currentScreen->OnKeyDown(key, modifiers);
}

void OMainWindow::OnKeyUp(int key, int modifiers) {
    // Ends the wait if no character arrived before a key was released.
    swallowEnterChar_ = false;
    if (currentScreen) currentScreen->OnKeyUp(key, modifiers);
}

void OMainWindow::OnChar(int character, int modifiers) {
    // The flag is copied and then cleared, so at most one character is dropped, and a character
    // other than Enter passes through.
    const bool swallow = swallowEnterChar_ && (character & 0xFF) == plat::vk::Return;
    swallowEnterChar_ = false;
    if (swallow) return;
    // Only the low byte is passed on, as an unsigned value: 0x1E9 becomes 0xE9, which is 233 and
    // not negative.
    if (currentScreen) currentScreen->OnChar(static_cast<unsigned char>(character & 0xFF), modifiers);
}

int RunQuarkfall(OMainWindow& window) {
    window.backgroundColour = OMainWindow::kBackgroundColour;
    window.noCaption = true;
    window.fixedSize = true;
    if (!window.Create("3D Quarkfall", 800, 600, 1)) return 0;
    window.SetFrameInterval(OMainWindow::kFrameInterval);
    window.Show();
    const int exitCode = window.Run();
    // Read after `Run` returns, when `OnDestroy` has recorded the outcome. A failed save replaces
    // the loop's own exit code.
    if (window.SaveFailure().empty()) return exitCode;
    std::fprintf(stderr, "3D Quarkfall: %s\n", window.SaveFailure().c_str());
    return kExitSaveFailed;
}
