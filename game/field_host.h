#pragma once
#include <string>

// Everything the simulation reaches on the game screen's side. The game
// screen implements it with its panel displays, message clip, sounds and
// window; CHeadlessHost (headless_host.h) implements it for tests, tools and
// benchmarks by recording what was asked.
class CFieldHost {
public:
    virtual ~CFieldHost() = default;

    // Plays game sound `id` (EGameSound). With `restart` a sound already
    // playing starts again; without, it goes on. Only called while the
    // world's sound is on.
    virtual void PlaySound(int id, bool restart) = 0;
    // The game screen is the current screen (no dialog over it).
    virtual bool IsCurrentScreen() = 0;
    // The live mouse position in client coordinates (for the 3D cursor).
    virtual void CursorPos(int& x, int& y) = 0;

    // Panel displays.
    virtual void ShowAtoms(int count) = 0;     // number of atoms in play
    virtual void ShowAttempts(int value) = 0;  // shots left before a wave, or seconds left
    virtual void ShowDanger(int frame) = 0;    // 0, 1 or 2 by the number of atoms
    virtual void ShowLevel(int frame) = 0;     // 0 Novice, 1 Expert, 2 Master

    // The final-phase message: shown with this text, or hidden.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void HideMessage() = 0;

    // A game outside demo play has ended and its atoms have flown away: the
    // screen shows the final score and opens the game-over screen. The field
    // has already set its gameOverShown; its GetGameResult tells won or lost.
    virtual void GameOver() = 0;

    // A new field has ended the session's pause: the screen takes its pause
    // away (the session already says not paused).
    virtual void PauseEnded() {}
};
