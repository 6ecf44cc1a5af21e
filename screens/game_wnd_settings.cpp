// The settings file: the options, the score, the player's name and the scores
// table (keys in data/settings_file.h), with the field's own keys beside them.
#include <ctime>
#include <string>

#include "data/container.h"
#include "data/data_files.h"
#include "data/settings_file.h"
#include "data/settings_guard.h"
#include "screens/game_wnd.h"
#include "screens/shared_resources.h"
#include "shell/app.h"
#include "shell/window.h"

namespace {

constexpr int kLevelCount = 3;      // Novice, Expert, Master
constexpr int kGameKindCount = 2;   // strategy, time-limited

// A level or game kind outside its range (a damaged or edited file) would
// select a level record that does not exist: it reads as the first.
int InRange(int value, int count) { return value >= 0 && value < count ? value : 0; }

}  // namespace

// Another copy of the game may have saved the same file since this one last
// read or wrote it: under the file's lock, the top-ten records it added are
// taken in (MergeScores) before the file is replaced, so neither copy's
// entries are lost. The options and the saved game are this copy's.
void AGameWnd::SaveSettings() {
    using namespace settings_key;
    // An installed game's first save makes the user's data folder.
    std::string reason;
    if (!MakeSettingsFolder(settingsFileName, reason)) {
        ReportSaveFailure(reason);
        return;
    }
    SettingsFileLock lock(settingsFileName);
    TScoresTable stored;
    if (ReadStoredScores(settingsFileName, stored)) {
        scores = MergeScores(scores, savedScores_, stored);
        savedScores_ = std::move(stored);
    }
    settings.Clear();
    SaveFieldSettings(settings);
    settings.SetInt(kAutosave, autosave);
    settings.SetInt(kSound, sound);
    settings.SetInt(kPaused, paused);
    settings.SetInt(kLevel, level);
    settings.SetInt(kGameSpeed, gameSpeed);
    settings.SetInt(kScore, score);
    settings.SetInt(kGameKind, gameKind);
    settings.SetString(kPlayerName, CutName(playerName));
    settings.SetInt(kNewGameNeeded, App().newGameNeeded);
    settings.SetInt(kCursor3d, cursor3d);
    StoreDisplayChoice(settings, display);
    const std::string scoresText = scores.GetText();
    settings.SetString(kScoresTable, scoresText);
    // A file that cannot be written leaves the values in memory for this
    // run, and the player is told.
    if (!WriteEncryptedFile(settingsFileName, settings.ToText(), kSettingsKeyText, &reason)) {
        ReportSaveFailure(reason);
        return;
    }
    App().video().PersistFile(settingsFileName);
    savedScores_.Clear();
    savedScores_.AddText(scoresText);
    saveFailure_.clear();
}

// Shown once for a run of failures with the same reason; the last one stays
// in saveFailure_ for the end of the program. A save while the window closes
// is the last one, and the message says so.
void AGameWnd::ReportSaveFailure(const std::string& reason) {
    const std::string failure = "could not save " + settingsFileName + ": " + reason;
    const bool last = window && window->CloseRequested();
    if (failure != saveFailure_ && App().platform.video)
        App().video().ShowMessageBox("3D Quarkfall", "The game " + failure + ".\n" +
                                                         (last ? "The scores and options of this game are lost."
                                                               : "The game goes on and tries again at the next save."));
    saveFailure_ = failure;
}

// A settings file that exists but cannot be used is copied aside before the
// first save replaces it, and the player is told where the copy is.
void AGameWnd::KeepDamagedSettings() {
    std::string kept, reason;
    std::string text = "The settings file " + settingsFileName + " is damaged and could not be read";
    if (KeepDamagedFile(settingsFileName, std::time(nullptr), kept, reason))
        text += ".\nIt was kept as " + kept + ".";
    else
        text += ", and no copy of it could be kept: " + reason + ".";
    text += "\nThe game starts with new options and empty top-ten tables.";
    if (App().platform.video) App().video().ShowMessageBox("3D Quarkfall", text);
}

// A missing, damaged or foreign file, or one without the scores table, gives
// the reset values: sound on, everything else off or 0, no scores.
void AGameWnd::LoadSettings() {
    using namespace settings_key;
    std::string text;
    const ContainerRead read = ReadContainer(settingsFileName, text, kSettingsKeyText);
    bool usable = read == ContainerRead::kRead;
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
        display = ReadDisplayChoice(settings);
        playerName = settings.GetString(kPlayerName);
        const std::string table = settings.GetString(kScoresTable);
        usable = !settings.missing;
        scores.AddText(table);
        savedScores_.AddText(table);
    }
    if (read == ContainerRead::kDamaged || (read == ContainerRead::kRead && !usable)) KeepDamagedSettings();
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
        savedScores_.Clear();
    }
    if (!autosave) NewGame();
    // A game saved while paused comes back paused, with its overlays shown.
    if (paused) Pause();
    if (scoreDisplay) scoreDisplay->SetValue(score, false);
    InterfaceSounds().soundOn = sound;
    LoadFieldSettings(settings);
}
