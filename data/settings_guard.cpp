/*
 * Finds, locks and reads the settings file, and sets a damaged one aside before it is replaced.
 * Both readers go through ReadStore, which decrypts the file and parses it into a fresh OConfig,
 * so they share no state. File system calls take an error code instead of throwing, and failures
 * come back as false with a reason or as default values.
 */
#include "data/settings_guard.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "data/config.h"
#include "data/container.h"
#include "data/data_files.h"
#include "data/os_file.h"
#include "data/settings_file.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDamagedMark = ".damaged-";

}  // namespace

std::string SettingsFilePath(const std::string& folder) {
    if (folder.empty()) return std::string(kSettingsFileName);
    return (fs::path(folder) / kSettingsFileName).string();
}

bool MakeSettingsFolder(const std::string& path, std::string& reason) {
    const fs::path folder = fs::path(path).parent_path();
    std::error_code error;
    // A folder that is there, or something else in its place, is left to
    // the save, which then says what is wrong with it.
    if (folder.empty() || fs::exists(fs::symlink_status(folder, error))) return true;
    fs::create_directories(folder, error);
    // The folder is checked again because success is judged by what is there now, not by who made
    // it: if another process creates it first, that counts too.
    if (!error && fs::is_directory(folder, error)) return true;
    reason = "its folder " + folder.string() + " could not be made (" +
             (error ? error.message() : std::string("not a folder")) + ")";
    return false;
}

SettingsFileLock::SettingsFileLock(const std::string& path)
    : handle_(osfile::LockFile(path + ".lock", kSettingsLockPatienceMs)) {}

SettingsFileLock::~SettingsFileLock() { osfile::UnlockFile(handle_); }

namespace {

bool ReadStore(const std::string& path, OConfig& store) {
    std::string text;
    if (!ReadEncryptedFile(path, text, kSettingsKeyText)) return false;
    // The result of Parse is not looked at, so only a file that cannot be read or decrypted fails
    // here.
    store.Parse(text);
    return true;
}

}  // namespace

DisplayChoice ReadStoredDisplayChoice(const std::string& path) {
    OConfig store;
    if (!ReadStore(path, store)) return {};
    return ReadDisplayChoice(store);
}

bool ReadStoredScores(const std::string& path, TScoresTable& table) {
    // Emptied before the first return, so a false result never leaves old records in the table.
    table.Clear();
    OConfig store;
    if (!ReadStore(path, store)) return false;
    const std::string scores = store.GetString(settings_key::kScoresTable);
    if (store.missing) return false;
    table.AddText(scores);
    return true;
}

bool KeepDamagedFile(const std::string& path, std::time_t when, std::string& keptPath, std::string& reason) {
    char stamp[32] = "";
    if (const std::tm* local = std::localtime(&when)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", local);
    const std::string stem = path + std::string(kDamagedMark) + stamp;
    std::error_code error;
    bool copied = false;
    for (int attempt = 1; !copied && attempt <= 100; ++attempt) {
        keptPath = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        error.clear();
        // With copy_options::none an existing target is an error, not overwritten. That error
        // alone leads to the next name, "-2" after the plain stem; any other, such as a full disk,
        // ends the loop at once.
        copied = fs::copy_file(path, keptPath, fs::copy_options::none, error);
        if (error && error != std::errc::file_exists) break;
    }
    if (!copied) {
        reason = error ? error.message() : "no free name for the copy";
        return false;
    }

    // The oldest earlier copies go, by the time they were made; the copy
    // just made always stays.
    const fs::path target(path);
    const std::string prefix = target.filename().string() + std::string(kDamagedMark);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::vector<std::pair<fs::file_time_type, fs::path>> earlier;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code ignored;
        if (!name.starts_with(prefix) || name == fs::path(keptPath).filename().string()) continue;
        // A file whose time cannot be read gets the smallest time value, so it sorts as the oldest
        // and goes first.
        earlier.emplace_back(fs::last_write_time(entry->path(), ignored), entry->path());
    }
    std::sort(earlier.begin(), earlier.end());
    // The new copy is not in the list but counts towards the limit, hence the + 1. With four
    // earlier copies and a limit of 3, i = 0 and 1 pass, leaving two and the new one. Adding to i
    // rather than subtracting from the size keeps the unsigned numbers from wrapping on a short
    // list.
    for (std::size_t i = 0; i + kDamagedCopiesKept < earlier.size() + 1; ++i) {
        std::error_code ignored;
        fs::remove(earlier[i].second, ignored);
    }
    return true;
}
