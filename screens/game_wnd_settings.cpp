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

// Another copy of the game may have saved the same file since this one last
// read or wrote it: the session takes in the top-ten records it added before
// the file is replaced (GameSession::WriteSettingsFile), so neither copy's
// entries are lost. The options and the saved game are this copy's.
void AGameWnd::SaveSettings() {
    std::string reason;
    // An installed game's first save makes the user's data folder.
    if (!MakeSettingsFolder(settingsFileName, reason)) {
        ReportSaveFailure(reason);
        return;
    }
    if (!session.WriteSettingsFile(
            settingsFileName, settings, [this](OConfig& store) { SaveFieldSettings(store); }, App().newGameNeeded,
            reason)) {
        // A file that cannot be written leaves the values in memory for this
        // run, and the player is told.
        ReportSaveFailure(reason);
        return;
    }
    App().video().PersistFile(settingsFileName);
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
    bool newGameNeeded = false;
    const GameSession::FileState state = session.ReadSettingsFile(settingsFileName, settings, newGameNeeded);
    App().newGameNeeded = newGameNeeded;
    if (state == GameSession::FileState::kDamaged) KeepDamagedSettings();
    if (state != GameSession::FileState::kUsable) {
        snapshotTaken = false;
        snapshot.clear();
    }
    if (!session.autosave) NewGame();
    // A game saved while paused comes back paused, with its overlays shown.
    if (session.paused()) Pause();
    if (scoreDisplay) scoreDisplay->SetValue(session.score(), false);
    InterfaceSounds().soundOn = session.sound();
    LoadFieldSettings(settings);
}
