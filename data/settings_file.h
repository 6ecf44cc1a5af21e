#pragma once
#include <string_view>

#include "data/config.h"

// The keys of the settings file ("quarkfall.dat", data_files.h) besides the
// saved field's, and the two values of the world that are kept as options.
//
//   key                          value                          absent: read as
//   Game.Options.Autosave        0/1                            0
//   Game.Options.Sound           0/1                            0
//   Game.Options.Paused          0/1                            0
//   Game.Options.Level           0 Novice, 1 Expert, 2 Master   0
//   Game.Options.GameSpeed       number                         3
//   Game.Options.Score           number                         0
//   Game.Options.GameKind        0 strategy, 1 time-limited     0
//   Game.Options.PlayerName      quoted text                    empty
//   Game.Options.NewGameNeeded   0/1                            0
//   Game.Options.Cursor3d        0/1                            1
//   Game.Scores.Table            quoted scores text             empty; and the whole
//                                                               file counts as unusable
//   Game.Options.Gravity         "%f"                           the current gravity
//   Game.Options.SpeedFactor     "%f"                           the current speed factor
//   Game.Options.Fullscreen      0/1                            0 (a window)
//   Game.Options.WindowScale     "%f", 1 to 8; written only     the largest scale that
//                                when one was chosen            fits the display
//
// The speed factor joined the file after the others: a file without it keeps
// the speed the world starts with, as before. So did the two keys of the
// window: a file without them keeps the automatic choice.
namespace settings_key {
inline constexpr std::string_view kAutosave = "Game.Options.Autosave";
inline constexpr std::string_view kSound = "Game.Options.Sound";
inline constexpr std::string_view kPaused = "Game.Options.Paused";
inline constexpr std::string_view kLevel = "Game.Options.Level";
inline constexpr std::string_view kGameSpeed = "Game.Options.GameSpeed";
inline constexpr std::string_view kScore = "Game.Options.Score";
inline constexpr std::string_view kGameKind = "Game.Options.GameKind";
inline constexpr std::string_view kPlayerName = "Game.Options.PlayerName";
inline constexpr std::string_view kNewGameNeeded = "Game.Options.NewGameNeeded";
inline constexpr std::string_view kCursor3d = "Game.Options.Cursor3d";
inline constexpr std::string_view kScoresTable = "Game.Scores.Table";
inline constexpr std::string_view kGravity = "Game.Options.Gravity";
inline constexpr std::string_view kSpeedFactor = "Game.Options.SpeedFactor";
inline constexpr std::string_view kFullscreen = "Game.Options.Fullscreen";
inline constexpr std::string_view kWindowScale = "Game.Options.WindowScale";
}  // namespace settings_key

// The pull towards the centre and the speed factor of the world, which the
// options screen sets and the settings file keeps across starts.
struct WorldTuning {
    double gravity = 0;
    double speedFactor = 0;
};

// The configured ends of both values ("gmin" .. "gmax", "kvmin" .. "kvmax").
struct WorldTuningRange {
    WorldTuning lowest;
    WorldTuning highest;
};

// The options screen shows each value as one of five bar steps.
inline constexpr int kTuningSteps = 5;
// The bar step, 0 to 4, that shows `value` of the range lowest .. highest:
// its quarter of the range, a hair over so that a value made from a step
// reads back as that step. A value outside the range shows the nearer end;
// a range whose ends are equal (or a value that is no number) shows step 0.
int TuningStep(double value, double lowest, double highest);
// The value a bar step stands for: lowest, the three quarter points, highest.
double TuningValue(int step, double lowest, double highest);

void StoreWorldTuning(OConfig& store, const WorldTuning& tuning);

// Reads both values into `tuning`, each kept within lowest .. highest (the
// configured range). A key that is absent or holds no finite number leaves
// its value as it is.
void ReadWorldTuning(OConfig& store, WorldTuning& tuning, const WorldTuning& lowest, const WorldTuning& highest);

// How the player last had the window: fullscreen or not, and the window's
// scale if one was chosen (0: the largest that fits the display).
struct DisplayChoice {
    bool fullscreen = false;
    double windowScale = 0;
};
inline constexpr double kLargestWindowScale = 8;

void StoreDisplayChoice(OConfig& store, const DisplayChoice& choice);
// Absent keys, and a scale that is no number or outside 1 .. 8, read as the
// automatic choice.
DisplayChoice ReadDisplayChoice(OConfig& store);
