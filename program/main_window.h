#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/video.h"
#include "program/command_line.h"
#include "screens/dialog_set.h"
#include "screens/framed_wnd.h"
#include "shell/engine.h"
#include "shell/window.h"

class AGameWnd;
class AIntroWnd;

// What the main window should do with the system cursor on a mouse move.
enum class CursorAction { Keep, Show, Hide };

// The cursor rule, applied before every mouse move is forwarded:
//
//   current screen            game state          pointer                 cursor
//   not the game screen       -                   anywhere                shown
//   game screen               paused or demo      anywhere                shown
//   game screen, 3D cursor    playing             10 < x < 590 and        hidden
//                                                 10 < y < 590
//   game screen, 3D cursor    playing             elsewhere               shown
//   game screen, no 3D cursor playing             anywhere                left as it is
//
// Show and Hide are asked for only when the cursor is not already so, which
// keeps the platform's show and hide calls balanced.
struct CursorState {
    bool onGameScreen = false;
    bool pausedOrDemo = false;
    bool cursor3d = false;
    bool cursorVisible = true;
};
CursorAction ApplyCursorRule(const CursorState& state, int x, int y);

// The application's window: builds every screen when the native window
// exists, forwards each tick and input event to the current screen, and takes
// everything down again when the window closes.
//
// Start-up, in this order: the game screen; the intro screen, opened at once
// in a 400 x 400 window centred on the desktop; the shared background and
// button clips; the game screen's Init (field resources, layout, settings
// file); the dialog screens, each laid out at once; the interface sounds.
// When the intro ends, the game screen opens in an 800 x 600 window centred
// on the desktop.
// The window's scale and fullscreen are chosen before the intro opens: the
// command line's choice for this run, else the settings file's, else a
// window at the largest scale that fits the display (view_scale.h). F11 and
// Alt+Enter switch between window and fullscreen on every screen and keep
// the choice for the settings file; no screen sees them.
// Shutdown: the cursor shown, demo mode left, the settings saved, the screens
// destroyed (intro, game, then the dialogs), the shared clips released.
class OMainWindow : public OWindow {
public:
    static constexpr int kBackgroundColour = 0xA4A4FC;
    static constexpr int kFrameInterval = 30;  // milliseconds between ticks
    static constexpr int kGameWidth = 800, kGameHeight = 600;
    static constexpr int kIntroWindowSize = 400;  // the window while the intro shows
    static constexpr int kIntroBackground = 0xC8C8C8;

    OEngine* currentScreen = nullptr;  // the only screen that gets ticks and input
    bool cursorVisible = true;         // mirrors the system cursor's shown state
    CommandLine commandLine;           // the options of this run
    plat::ViewMode viewMode;           // as last taken by the platform

    OMainWindow();
    ~OMainWindow() override;

    AGameWnd* GameScreen() const { return gameScreen_.get(); }
    AIntroWnd* IntroScreen() const { return introScreen_.get(); }
    // The dialog screens; each opens over the current screen.
    const DialogSet& Dialogs() const { return dialogs_; }
    // Why the settings could not be saved at shutdown; empty when they were.
    const std::string& SaveFailure() const { return saveFailure_; }

    bool OnCreate() override;
    void OnDestroy() override;
    void OnTick(int elapsed) override;
    void OnPaint(int unused) override;
    void OnMouseMove(int x, int y) override;
    void OnLButtonDown(int x, int y) override;
    void OnRButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void OnRButtonUp(int x, int y) override;
    void OnKeyDown(int key, int modifiers) override;
    void OnKeyUp(int key, int modifiers) override;
    void OnChar(int character, int modifiers) override;

    // Window or fullscreen: the scale is the command line's, else the chosen
    // one, else the largest that fits; fullscreen fills the display.
    void ApplyViewMode(bool fullscreen);
    void ToggleFullscreen();

private:
    bool swallowEnterChar_ = false;  // Alt+Enter switched: its Enter character is dropped
    void SetCursorVisible(bool visible);
    void BuildDialogs();
    void ShowIntro();
    void AddDialog(DialogId id, std::unique_ptr<AFramedWnd> dialog);
    std::unique_ptr<AGameWnd> gameScreen_;
    std::unique_ptr<AIntroWnd> introScreen_;
    std::array<std::unique_ptr<OEngine>, kDialogCount> dialogScreens_;
    DialogSet dialogs_{&currentScreen};
    std::string saveFailure_;
};

// The program: sets up the main window, creates it, and runs its loop.
// Returns the process exit code: kExitSaveFailed (shell/app.h), with the
// reason on standard error, when the settings could not be saved at the end.
int RunQuarkfall(OMainWindow& window);
