/*
 * Keeps a session's values in step with its listener and with the settings file. The setters
 * compare first and tell the listener only of a real change, after the new value is in place.
 * Loading a file uses the same setters, so loaded options, pause and score reach the listener too.
 * Saving merges the scores already in the file with the session's, using the table last read or
 * written as the common base.
 */
#include "game/session.h"

#include <algorithm>
#include <utility>

#include "data/container.h"
#include "data/data_files.h"
#include "data/settings_guard.h"
#include "game/field_config.h"

namespace {

constexpr int kGameKindCount = 2;  // strategy, time-limited

// A level or game kind outside its range (a damaged or edited file) would
// select a level record that does not exist: it reads as the first.
int InRange(int value, int count) { return value >= 0 && value < count ? value : 0; }

}  // namespace

void GameSession::SetOptions(const CFieldOptions& options) {
    CFieldOptions chosen = options;
    // Clamped before the comparison, so an out-of-range level that lands on the present one counts
    // as no change.
    chosen.level = std::clamp(options.level, 0, kLevelCount - 1);
    if (chosen == options_) return;
    options_ = chosen;
    // The listener is told the options as they were passed in; options() has the clamped ones.
    Tell(field_input::SetOptions{options});
}

void GameSession::SetPaused(bool paused) {
    // Pause and Resume are different types, so both are wrapped to give the conditional one type.
    Change(paused_, paused, paused ? CFieldInput{field_input::Pause{}} : CFieldInput{field_input::Resume{}});
}

void GameSession::SetGameOverShown(bool shown) { Change(gameOverShown_, shown, field_input::GameOverShown{shown}); }

void GameSession::SetScore(int score) { Change(score_, score, field_input::ScreenScore{score}); }

void GameSession::Reset() {
    SetOptions({kNovice, 0, true, true});
    SetPaused(false);
    autosave = false;
    gameSpeed = 3;
    SetScore(0);
    demo = false;
    playerName.clear();
    scores.Clear();
    savedScores_.Clear();
}

GameSession::FileState GameSession::ReadSettingsFile(const std::string& path, OConfig& store, bool& newGameNeeded) {
    using namespace settings_key;
    newGameNeeded = false;
    std::string text;
    const ContainerRead read = ReadContainer(path, text, kSettingsKeyText);
    bool usable = read == ContainerRead::kRead;
    if (usable) {
        store.Parse(text);
        autosave = store.GetInt(kAutosave, 0) != 0;
        // The options are gathered here and set together, so the listener hears one change instead
        // of up to four.
        CFieldOptions chosen;
        chosen.sound = store.GetInt(kSound, 0) != 0;
        SetPaused(store.GetInt(kPaused, 0) != 0);
        chosen.level = InRange(store.GetInt(kLevel, 0), kLevelCount);
        gameSpeed = store.GetInt(kGameSpeed, 3);
        SetScore(store.GetInt(kScore, 0));
        chosen.gameKind = InRange(store.GetInt(kGameKind, 0), kGameKindCount);
        newGameNeeded = store.GetInt(kNewGameNeeded, 0) != 0;
        chosen.cursor3d = store.GetInt(kCursor3d, 1) != 0;
        display = ReadDisplayChoice(store);
        SetOptions(chosen);
        playerName = store.GetString(kPlayerName);
        const std::string table = store.GetString(kScoresTable);
        // Must directly follow the read of the scores table, whose absence it reports. The other
        // values are already in the session by now, which is why the failure path has to call
        // Reset.
        usable = !store.missing;
        scores.AddText(table);
        savedScores_.AddText(table);
    }
    if (usable) return FileState::kUsable;
    newGameNeeded = false;
    Reset();
    // A file that was read gets here only when its scores table is missing, so it counts as
    // damaged.
    return read == ContainerRead::kDamaged || read == ContainerRead::kRead ? FileState::kDamaged : FileState::kAbsent;
}

bool GameSession::WriteSettingsFile(const std::string& path, OConfig& store,
                                    const std::function<void(OConfig&)>& fieldPart, bool newGameNeeded,
                                    std::string& reason) {
    using namespace settings_key;
    // Comes before the stored scores are read and is held to the end, so that no other copy's save
    // falls between that read and the replacement.
    SettingsFileLock lock(path);
    TScoresTable stored;
    if (ReadStoredScores(path, stored)) {
        // The old base has to be used before the next line replaces it with the file's present
        // table.
        scores = MergeScores(scores, savedScores_, stored);
        savedScores_ = std::move(stored);
    }
    store.Clear();
    // The function may be empty; the file then gets the session's keys alone.
    if (fieldPart) fieldPart(store);
    store.SetInt(kAutosave, autosave);
    store.SetInt(kSound, sound());
    store.SetInt(kPaused, paused());
    store.SetInt(kLevel, level());
    store.SetInt(kGameSpeed, gameSpeed);
    store.SetInt(kScore, score());
    store.SetInt(kGameKind, gameKind());
    store.SetString(kPlayerName, CutName(playerName));
    store.SetInt(kNewGameNeeded, newGameNeeded);
    store.SetInt(kCursor3d, cursor3d());
    StoreDisplayChoice(store, display);
    const std::string scoresText = scores.GetText();
    store.SetString(kScoresTable, scoresText);
    if (!WriteEncryptedFile(path, store.ToText(), kSettingsKeyText, &reason)) return false;
    // Reached only after a successful write. The base is rebuilt from the text just written, so
    // the next merge starts from what the file holds.
    savedScores_.Clear();
    savedScores_.AddText(scoresText);
    return true;
}
