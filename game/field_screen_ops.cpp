// The field's parts of the game screen's operations: new game, demo play,
// pause, options, keys, mouse, and the notes a record in progress keeps.
#include <algorithm>
#include <cstdio>

#include "data/settings_file.h"
#include "game/field.h"
#include "game/game_record.h"

void CField::Note(const std::string& event) {
    touched = true;
    if (recorder && !inTick) recorder->Add(event);
}

void CField::OnMouseMove(int x, int y) {
    Note("M " + std::to_string(x) + " " + std::to_string(y));
    mouseX = x;
    mouseY = y;
}

bool CField::OnKeyDown(int key) {
    Note("K " + std::to_string(key));
    if (key == kKeyEscape && options.gameKind == 1 && !global.demoPlay && !paused) return true;
    // Giving up counts only while the field is being played: pressed during
    // the fly-out of a won field it would turn the win into a loss.
    if (key == kKeyF5 && !global.fieldOver) {
        result = 1;
        EndField();
    }
    return false;
}

bool CField::ButtonUpPasses(bool dragInProgress) const {
    return (!world.waveAppear && !world.flyOut && !world.restoreAppear) || paused || dragInProgress;
}

void CField::NewGame() {
    Note("N");
    CGlobal& g = global;
    screenScore = 0;  // the game screen's part
    gameOverShown = false;
    host.HideMessage();
    g.demoPlay = false;
    host.ShowLevel(options.level);
    g.current_gm = std::clamp(options.level, 0, kLevelCount - 1);
    world.badShoots = 0;
    g.time_elapse = 0;
    if (!world.atoms.empty()) {
        EndField();
        newFieldPending = true;  // once the fly-out is over
    } else {
        NewField();
        result = 0;
    }
    RefreshCounters();
}

void CField::StartDemo() {
    Note("S");
    StartDemoField();
}

void CField::StartDemoField() {
    CGlobal& g = global;
    g.demoPlay = true;
    host.HideMessage();
    if (!world.atoms.empty()) {
        EndField();
    } else {
        NewField();
        result = 0;
        g.score = 0;
        screenScore = 0;
    }
    g.demoPlay = true;  // NewField clears it
}

void CField::StopDemo() {
    Note("X");
    host.HideMessage();
    result = 0;
}

void CField::Pause() {
    Note("P");
    cursor.visible = false;
    paused = true;
}

void CField::Resume() {
    Note("R");
    paused = false;
}

void CField::ApplyOptions(const CFieldOptions& chosen, int gravitySlider, int speedSlider) {
    char event[96];
    std::snprintf(event, sizeof event, "A %d %d %d %d %d %d", chosen.level, chosen.gameKind, chosen.cursor3d,
                  chosen.sound, gravitySlider, speedSlider);
    Note(event);
    CGlobal& g = global;
    options = chosen;
    options.level = std::clamp(chosen.level, 0, kLevelCount - 1);
    g.gravity = TuningValue(gravitySlider, g.cfg.gmin, g.cfg.gmax);
    g.kv = TuningValue(speedSlider, g.cfg.kvmin, g.cfg.kvmax);
    g.current_gm = options.level;  // each level record keeps its own stage
    world.badShoots = 0;
    g.Nbad = g.Mode().Steps(g.Mode().gm_color);
    host.ShowLevel(options.level);
    world.soundOn = options.sound;
}

void CField::SetOptions(const CFieldOptions& chosen) {
    char event[64];
    std::snprintf(event, sizeof event, "O %d %d %d %d", chosen.level, chosen.gameKind, chosen.cursor3d,
                  chosen.sound);
    Note(event);
    options = chosen;
    options.level = std::clamp(chosen.level, 0, kLevelCount - 1);
}

void CField::SetGameOverShown(bool shown) {
    Note(shown ? "G 1" : "G 0");
    gameOverShown = shown;
}

void CField::SetScreenScore(int value) {
    Note("Z " + std::to_string(value));
    screenScore = value;
}
