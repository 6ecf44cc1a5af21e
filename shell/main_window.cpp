/*
 * Connects the window's events to a stack of screens and keeps the mouse cursor's visibility in
 * step with the screen on top. Start-up builds the game screen and opens it as the bottom of the
 * stack. From then on ticks, paints and input go to currentScreen, which screens change themselves
 * as they open and close. With no current screen, these events reach no screen.
 */
#include "shell/main_window.h"

#include "platform/events.h"
#include "screens/game_wnd.h"
#include "screens/shared_resources.h"
#include "shell/app.h"

// Both bounds are exclusive: with cursor3d set and play running, (11, 589) hides the cursor while
// (590, 300) shows it. Keep also covers a cursor already in the wanted state, so the caller acts
// only on a change.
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

OMainWindow::OMainWindow() = default;
OMainWindow::~OMainWindow() = default;

// Start-up in the order the screens need: the game screen, the shared
// background and button sets (a missing file ends the program), the game
// screen's one-time set-up, and last the interface sounds.
bool OMainWindow::OnCreate() {
    cursorVisible = true;
    auto gameScreen = std::make_unique<AGameWnd>(this, 0, 0, 800, 600);
    AGameWnd* game = gameScreen.get();
    gameScreen_ = std::move(gameScreen);
    // Open takes the current screen as its parent, so null here makes the game screen the bottom
    // one.
    currentScreen = nullptr;
    LoadBackgroundClips();
    LoadButtonClips();
    game->Init();
    gameScreen_->backgroundColour = kBackgroundColour;
    gameScreen_->redrawMode = OEngine::kDirtyRedraw;
    LoadInterfaceSounds();
    // Open draws at once, so the background colour must be set by now.
    gameScreen_->Open(&currentScreen);
    return true;
}

void OMainWindow::OnDestroy() {
    if (!cursorVisible) SetCursorVisible(true);
    // This pointer does not own the screen, so it is cleared before the screen is destroyed.
    currentScreen = nullptr;
    gameScreen_.reset();
    ReleaseButtonClips();
    ReleaseBackgroundClips();
}

void OMainWindow::SetCursorVisible(bool visible) {
    App().video().ShowCursor(visible);
    cursorVisible = visible;
}

void OMainWindow::OnTick(int elapsed) {
    if (currentScreen) currentScreen->Tick(elapsed);
}

void OMainWindow::OnPaint(int) {
    if (!currentScreen) return;
    // Screens underneath are redrawn first, from the bottom up, so the current one ends on top.
    currentScreen->RepaintStack();
    currentScreen->Redraw();
}

void OMainWindow::OnMouseMove(int x, int y) {
    CursorState state;
    state.onGameScreen = currentScreen && currentScreen == gameScreen_.get();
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
void OMainWindow::OnKeyDown(int key, int modifiers) {
    if (key == plat::vk::F3) Minimize(false);
    if (currentScreen) currentScreen->OnKeyDown(key, modifiers);
}

void OMainWindow::OnKeyUp(int key, int modifiers) {
    if (currentScreen) currentScreen->OnKeyUp(key, modifiers);
}

void OMainWindow::OnChar(int character, int modifiers) {
    // Only the low byte is passed on: 0x141 arrives as 0x41.
    if (currentScreen) currentScreen->OnChar(static_cast<unsigned char>(character & 0xFF), modifiers);
}

int RunQuarkfall(OMainWindow& window) {
    window.backgroundColour = OMainWindow::kBackgroundColour;
    window.noCaption = true;
    window.fixedSize = true;
    // A failed creation returns 0 without entering the event loop.
    if (!window.Create("3D Quarkfall", 800, 600, 1)) return 0;
    window.SetFrameInterval(OMainWindow::kFrameInterval);
    window.Show();
    return window.Run();
}
