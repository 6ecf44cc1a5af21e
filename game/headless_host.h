#pragma once
#include <string>
#include <vector>

#include "game/field_host.h"

// The game screen's side for a field with no window: it keeps what the field
// showed last, counts sounds and game ends, and answers the mouse position it
// was given.
class CHeadlessHost : public CFieldHost {
public:
    struct SoundCall {
        int id;
        bool restart;
    };

    // Answers.
    bool currentScreen = true;
    int cursorX = 0, cursorY = 0;

    // What the field asked for.
    std::vector<SoundCall> sounds;  // every sound, in order (kept only when recordSounds)
    bool recordSounds = true;
    int soundCount[8] = {};  // per id 0 .. 7
    int atoms = 0, attempts = 0, danger = 0, level = 0;
    std::string message;
    bool messageShown = false;
    int gameOvers = 0;

    void PlaySound(int id, bool restart) override;
    bool IsCurrentScreen() override { return currentScreen; }
    void CursorPos(int& x, int& y) override { x = cursorX, y = cursorY; }
    void ShowAtoms(int count) override { atoms = count; }
    void ShowAttempts(int value) override { attempts = value; }
    void ShowDanger(int frame) override { danger = frame; }
    void ShowLevel(int frame) override { level = frame; }
    void ShowMessage(const std::string& text) override { message = text, messageShown = true; }
    void HideMessage() override { messageShown = false; }
    void GameOver() override { ++gameOvers; }
};
