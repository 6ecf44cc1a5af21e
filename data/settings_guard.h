#pragma once
#include <ctime>
#include <string>

#include "data/scores_table.h"
#include "data/settings_file.h"

// What keeps the player's settings file safe beyond a careful write: the lock
// two copies of the game take around a save, and the copy of a damaged file
// kept before a save replaces it.

// The settings file of this player in `folder`; with no folder, in the
// working folder (beside the game's resources when it runs from them).
std::string SettingsFilePath(const std::string& folder = {});

// Makes the folder of the settings file `path` when it is not there yet
// (the first save of an installed game). False, with `reason`, when it
// cannot be made.
bool MakeSettingsFolder(const std::string& path, std::string& reason);

// How long a save waits for another copy of the game to finish its own save
// of the same file before it goes on without the lock.
inline constexpr int kSettingsLockPatienceMs = 5000;

// Holds the lock of the settings file `path` while it lives: the lock file
// "<path>.lock" beside it (the settings file itself cannot carry the lock, as
// every save replaces it with a new file). When the lock file cannot be made
// (a read-only folder, where the save fails anyway) or another copy holds
// the lock beyond kSettingsLockPatienceMs, `Held` is false and the save goes
// on unlocked rather than not at all.
class SettingsFileLock {
public:
    explicit SettingsFileLock(const std::string& path);
    ~SettingsFileLock();
    SettingsFileLock(const SettingsFileLock&) = delete;
    SettingsFileLock& operator=(const SettingsFileLock&) = delete;
    bool Held() const { return handle_ >= 0; }

private:
    int handle_ = -1;
};

// Reads the top-ten records the settings file `path` holds now into `table`
// (emptied first). False when the file cannot be read or holds no scores.
bool ReadStoredScores(const std::string& path, TScoresTable& table);

// Reads the window's keys of the settings file `path` (ReadDisplayChoice);
// the automatic choice when the file cannot be read.
DisplayChoice ReadStoredDisplayChoice(const std::string& path);

// Damaged copies of one settings file kept at a time; older ones are removed.
inline constexpr int kDamagedCopiesKept = 3;

// Copies the damaged file `path`, byte for byte, to a new file beside it
// named "<file name>.damaged-YYYYMMDD-HHMMSS" from the local time `when`
// ("-2", "-3", ... added when that name is taken), then removes the oldest
// such copies beyond kDamagedCopiesKept. False when the copy could not be
// made, with `reason` saying why; `keptPath` is the copy's path on success.
bool KeepDamagedFile(const std::string& path, std::time_t when, std::string& keptPath, std::string& reason);
