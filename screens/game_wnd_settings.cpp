// The settings file: the options, the score, the player's name and the scores
// table (keys in data/settings_file.h), with the field's own keys beside them.
#include <string>

#include "data/container.h"
#include "data/data_files.h"
#include "data/settings_file.h"
#include "screens/game_wnd.h"
#include "screens/shared_resources.h"
#include "shell/app.h"

namespace {

constexpr int kLevelCount = 3;      // Novice, Expert, Master
constexpr int kGameKindCount = 2;   // strategy, time-limited

// A level or game kind outside its range (a damaged or edited file) would
// select a level record that does not exist: it reads as the first.
int InRange(int value, int count) { return value >= 0 && value < count ? value : 0; }

}  // namespace

void AGameWnd::SaveSettings() {
    using namespace settings_key;
    settings.Clear();
    SaveFieldSettings(settings);
    settings.SetInt(kAutosave, autosave);
    settings.SetInt(kSound, sound);
    settings.SetInt(kPaused, paused);
    settings.SetInt(kLevel, level);
    settings.SetInt(kGameSpeed, gameSpeed);
    settings.SetInt(kScore, score);
    settings.SetInt(kGameKind, gameKind);
    settings.SetString(kPlayerName, playerName);
    settings.SetInt(kNewGameNeeded, App().newGameNeeded);
    settings.SetInt(kCursor3d, cursor3d);
    settings.SetString(kScoresTable, scores.GetText());
    // A file that cannot be written leaves the values in memory for this run.
    if (WriteEncryptedFile(settingsFileName, settings.ToText(), kSettingsKeyText))
        App().video().PersistFile(settingsFileName);
}

// A missing, damaged or foreign file, or one without the scores table, gives
// the reset values: sound on, everything else off or 0, no scores.
void AGameWnd::LoadSettings() {
    using namespace settings_key;
    std::string text;
    bool usable = ReadEncryptedFile(settingsFileName, text, kSettingsKeyText);
    if (usable) {
        settings.Parse(text);
        autosave = settings.GetInt(kAutosave, 0) != 0;
        sound = settings.GetInt(kSound, 0) != 0;
        paused = settings.GetInt(kPaused, 0) != 0;
        level = InRange(settings.GetInt(kLevel, 0), kLevelCount);
        gameSpeed = settings.GetInt(kGameSpeed, 3);
        score = settings.GetInt(kScore, 0);
        gameKind = InRange(settings.GetInt(kGameKind, 0), kGameKindCount);
        App().newGameNeeded = settings.GetInt(kNewGameNeeded, 0) != 0;
        cursor3d = settings.GetInt(kCursor3d, 1) != 0;
        playerName = settings.GetString(kPlayerName);
        const std::string table = settings.GetString(kScoresTable);
        usable = !settings.missing;
        scores.AddText(table);
    }
    if (!usable) {
        sound = true;
        autosave = false;
        level = 0;
        gameSpeed = 3;
        score = 0;
        gameKind = 0;
        paused = false;
        demo = false;
        snapshotTaken = false;
        snapshot.clear();
        playerName.clear();
        cursor3d = true;
        scores.Clear();
    }
    if (!autosave) NewGame();
    // A game saved while paused comes back paused, with its overlays shown.
    if (paused) Pause();
    if (scoreDisplay) scoreDisplay->SetValue(score, false);
    InterfaceSounds().soundOn = sound;
    LoadFieldSettings(settings);
}
