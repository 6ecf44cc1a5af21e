#pragma once
// GameSession: what one game session is — the options, the score, the pause,
// demo and game-over flags, the player's name, the scores table and the
// world tuning — and the settings file that keeps it across starts.
//
// One owner: the game screen holds the session; the field and the dialogs
// get it by reference when they are built (a field built alone, in tests and
// tools, holds one of its own). Nobody keeps a copy.
//
// The values the field reads as well as the screens (the options, the score,
// the pause and game-over flags) are changed only through their setters.
// A setter that changes a value tells the session's listener — the field —
// with the input it stands for, so that the field reacts (a pause hides the
// 3D cursor) and a game record in progress notes the change. The field's own
// rules change them directly (it is a friend): those changes are its
// consequences, not inputs.
#include <functional>
#include <string>

#include "data/config.h"
#include "data/scores_table.h"
#include "data/settings_file.h"
#include "game/field_input.h"

class CField;

class GameSession {
public:
    // ---- Read by the screens only.
    bool autosave = false;
    bool demo = false;       // the demo mode of the game screen
    int gameSpeed = 3;       // kept in the settings file and the snapshot only
    std::string playerName;  // last name entered on the game-over screen
    TScoresTable scores;
    // Gravity and speed factor while no field keeps its own: the values the
    // resource configuration ships with ("gmax" to start, "kvmin" .. "kvmax"
    // and "gmin" .. "gmax").
    WorldTuning worldTuning{0.06, 1.0};
    WorldTuningRange worldTuningRange{{0.015, 0.7}, {0.06, 1.3}};
    // The options screen's gravity and speed bars as last accepted, steps 0
    // to 4, for the field's options (worldTuning has the values they stand for).
    int acceptedGravityStep = 4;
    int acceptedSpeedStep = 2;
    DisplayChoice display;  // window or fullscreen, and the window's scale, as last chosen

    // ---- Read by the field too: changed through the setters.
    const CFieldOptions& options() const { return options_; }
    int level() const { return options_.level; }        // 0 Novice, 1 Expert, 2 Master
    int gameKind() const { return options_.gameKind; }  // 0 strategy, 1 time-limited
    bool cursor3d() const { return options_.cursor3d; }
    bool sound() const { return options_.sound; }
    bool paused() const { return paused_; }
    bool gameOverShown() const { return gameOverShown_; }  // the game-over screen opened for this game
    int score() const { return score_; }

    void SetOptions(const CFieldOptions& options);
    void SetLevel(int level) { SetOption(&CFieldOptions::level, level); }
    void SetGameKind(int kind) { SetOption(&CFieldOptions::gameKind, kind); }
    void SetCursor3d(bool on) { SetOption(&CFieldOptions::cursor3d, on); }
    void SetSound(bool on) { SetOption(&CFieldOptions::sound, on); }
    void SetPaused(bool paused);
    void SetGameOverShown(bool shown);
    void SetScore(int score);

    // The field that hears the changes (one at a time); null: none.
    void Listen(std::function<void(const CFieldInput&)> listener) { listener_ = std::move(listener); }

    // ---- The settings file.
    // kAbsent: no file, or one that cannot be read at all; kDamaged: bytes
    // that are no settings file of this game, or one without the scores table.
    enum class FileState { kUsable, kAbsent, kDamaged };
    // Reads the file into `store` and the session's values from it. A
    // missing, damaged or foreign file, or one without the scores table,
    // leaves the reset values (Reset) and says which it was; `newGameNeeded`
    // is the file's flag (false unless read).
    FileState ReadSettingsFile(const std::string& path, OConfig& store, bool& newGameNeeded);
    // Under the file's lock, takes in the top-ten records another running
    // copy saved since this one last read or wrote the file (MergeScores),
    // then empties `store`, lets `fieldPart` write the field's keys, adds the
    // session's and replaces the file. False, with the reason, when the file
    // could not be written; the values stay in memory.
    bool WriteSettingsFile(const std::string& path, OConfig& store, const std::function<void(OConfig&)>& fieldPart,
                           bool newGameNeeded, std::string& reason);
    // The values of a session with no usable file: sound and 3D cursor on,
    // everything else off, 0 or empty.
    void Reset();

private:
    friend class CField;
    template <class T>
    void SetOption(T CFieldOptions::*option, T value) {
        CFieldOptions changed = options_;
        changed.*option = value;
        SetOptions(changed);
    }
    void Tell(const CFieldInput& input) {
        if (listener_) listener_(input);
    }
    // Sets a value the field reads and tells it, when it changes.
    template <class T>
    void Change(T& value, T next, const CFieldInput& told) {
        if (value == next) return;
        value = next;
        Tell(told);
    }

    CFieldOptions options_;
    bool paused_ = false;
    bool gameOverShown_ = false;
    int score_ = 0;
    std::function<void(const CFieldInput&)> listener_;
    // The top-ten records as the settings file held them when this copy last
    // read or wrote it: what another copy's later changes are told from.
    TScoresTable savedScores_;
};
