// The game screen's states (they may combine):
//
//   state        entered by                            left by
//   paused       Pause: focus lost, right button,      Resume: a left-button release,
//                Escape or Pause key                   any other key, the demo button
//   demo mode    StartDemo (the demo button)           StopDemo: a key, most presses,
//                                                      NewGame, shutdown
//   game over    GameOver                              NewGame; the game-over and
//   shown                                              top-ten screens
//
// While paused, two overlays stand over the field; in demo mode two others.
#include <cstdio>

#include "screens/game_wnd.h"
#include "screens/screen_clips.h"
#include "shell/app.h"

namespace {

constexpr double kOverlayDepth = -10;
constexpr int kPlayFieldWidth = 584;  // pause overlays are centred over it
// The first overlay veils the whole field from its top; the second, the
// line that says how to go on, stands over it.
constexpr double kPauseOverlayY[2] = {10, 300};
constexpr int kPauseOverlayClips[2] = {39, 40};
constexpr int kDemoOverlayClipA = 10, kDemoOverlayClipB = 38;

}  // namespace

void AGameWnd::NewGame() {
    session.SetScore(0);
    if (scoreDisplay) scoreDisplay->SetValue(0, false);
    App().newGameNeeded = false;
    session.SetGameOverShown(false);
    snapshot.clear();
    snapshotTaken = false;
    if (session.demo) StopDemo();
}

void AGameWnd::GameOver() {
    if (scoreDisplay) {
        scoreDisplay->SetValue(session.score(), false);
        scoreDisplay->Freeze();
    }
    // The display shows the final score now: a later tick must not roll it
    // again (the top ten stops this screen's ticks and would keep it half-rolled).
    shownScore_ = session.score();
    scoreShown_ = true;
    Redraw();
    OpenDialog(DialogId::GameOver);
    session.SetGameOverShown(true);
}

void AGameWnd::RemoveOverlays(std::array<OClip*, 2>& overlays) {
    for (OClip*& overlay : overlays) {
        if (overlay) RemoveClip(overlay);
        overlay = nullptr;
    }
}

// Pausing a paused game puts fresh overlays in place of the old ones.
void AGameWnd::Pause() {
    session.SetPaused(true);
    RemoveOverlays(pauseOverlays);
    for (int i = 0; i < 2; ++i) {
        auto overlay = CopyBackground(kPauseOverlayClips[i]);
        overlay->SetPosition((kPlayFieldWidth - overlay->width) / 2, kPauseOverlayY[i], kOverlayDepth);
        pauseOverlays[i] = AddToScreen(*this, std::move(overlay));
    }
}

void AGameWnd::Resume() {
    session.SetPaused(false);
    RemoveOverlays(pauseOverlays);
}

void AGameWnd::StartDemo() {
    if (session.paused()) Resume();
    if (session.demo) return;
    auto a = CopyBackground(kDemoOverlayClipA);
    auto b = CopyBackground(kDemoOverlayClipB);
    b->SetPosition(10, height - b->height + 10, kOverlayDepth);
    a->SetPosition(15, height - a->height - b->height + 70, kOverlayDepth);
    demoOverlays[0] = AddToScreen(*this, std::move(a));
    demoOverlays[1] = AddToScreen(*this, std::move(b));
    TakeSnapshot();
    session.demo = true;
}

void AGameWnd::StopDemo() {
    session.demo = false;
    if (snapshotTaken) RestoreSnapshot();
    RemoveOverlays(demoOverlays);
    Redraw();
}

// The snapshot: sound, autosave, paused, level, game speed, score, game kind
// and 3D cursor, as numbers separated by single spaces.
void AGameWnd::TakeSnapshot() {
    char text[128];
    const GameSession& s = session;
    std::snprintf(text, sizeof text, "%d %d %d %d %d %d %d %d", s.sound(), s.autosave, s.paused(), s.level(),
                  s.gameSpeed, s.score(), s.gameKind(), s.cursor3d());
    snapshot = text;
    snapshotTaken = true;
}

void AGameWnd::RestoreSnapshot() {
    if (!snapshotTaken) return;
    GameSession& s = session;
    int values[8] = {s.sound(), s.autosave, s.paused(), s.level(), s.gameSpeed, s.score(), s.gameKind(), s.cursor3d()};
    std::sscanf(snapshot.c_str(), "%d %d %d %d %d %d %d %d", &values[0], &values[1], &values[2], &values[3], &values[4],
                &values[5], &values[6], &values[7]);
    s.SetOptions({values[3], values[6], values[7] != 0, values[0] != 0});
    s.autosave = values[1] != 0;
    s.SetPaused(values[2] != 0);
    s.gameSpeed = values[4];
    s.SetScore(values[5]);
    if (scoreDisplay) scoreDisplay->SetValue(s.score(), false);
    Redraw();
    App().newGameNeeded = false;
}
