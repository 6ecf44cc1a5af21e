#pragma once
#include <string>
#include <string_view>
#include <vector>

class OConfig;

// One skill level's record: per stage (the number of colours in play minus 1,
// 0 .. 5) the shots allowed before a wave, the atoms a wave brings and the
// seconds of a round in time-limited mode; the grouping distance; and the
// level's current stage. A list shorter than six reads 0 for the missing
// stages.
struct CGameMode {
    std::vector<int> steps;      // shots without explosion allowed before a wave
    std::vector<int> add;        // atoms a wave brings
    std::vector<int> timelimit;  // seconds per round; entry 2 is also the final phase's time
    double wave = 0;             // same-colour atoms closer than this are neighbours
    int gm_color = 5;            // the stage

    static int At(const std::vector<int>& list, int stage) {
        return stage >= 0 && stage < static_cast<int>(list.size()) ? list[stage] : 0;
    }
    int Steps(int stage) const { return At(steps, stage); }
    int Add(int stage) const { return At(add, stage); }
    int TimeLimit(int stage) const { return At(timelimit, stage); }
};

enum ELevel { kNovice = 0, kExpert = 1, kMaster = 2, kLevelCount = 3 };
inline constexpr const char* kLevelNames[kLevelCount] = {"Novice", "Expert", "Master"};

// The tuning constants of the simulation, read once from the resource
// configuration; units are given with each key in assets/quarkfall_cfg.txt.
// Names are the configuration keys.
struct CFieldConfig {
    double Radius = 0;                // atom radius, world units
    int Rebro = 0;                    // cube edge, world units
    double zc = 0;                    // added to Zscreen in the projection (read truncated)
    int yc = 0, xc = 0;               // screen point of the projection centre, pixels
    double Zscreen = 0;               // the eye's distance term of the projection
    int vx = 0, vy = 0, vz = 0;       // velocity ranges, hundredths of a unit per step
    int ax = 0, ay = 0, az = 0;       // spin ranges, hundredths of a degree per step
    double fballZ = 0, fballY = 0;    // launch point (its x is 0)
    double fireV = 0;                 // shot speed, units per step
    double gmax = 0, gmin = 0;        // gravity range, units per step squared
    double Fr = 1.0;                  // friction factor per gravity update
    double Ke = 1.5;                  // speed of the atoms of a molecule an explosion breaks
    double kvmin = 0.7, kvmax = 1.3;  // speed factor range
    double kg = 0;                    // gravity factor with no atoms; 1 at Nmax atoms
    double a = 0;                     // world rotation, degrees per step
    int ECount = 3;                   // smallest group that explodes
    int Nmax = 100;                   // more atoms than this loses the field
    int Ndop = 30;                    // atoms of a new field
    int Emin = 2, Emax = 3;           // fragments per exploding atom
    int EVmin = 70, EVmax = 150;      // fragment velocity component, hundredths of a unit per step
    int ESVmin = 20, ESVmax = 35;     // fragment Vsize, units per frame
    int ERmin = 10, ERmax = 20;       // fragment starting frame
    int Vin = 15, Vout = 15;          // fly-in and fly-out speeds, units per step
    CGameMode modes[kLevelCount];     // Novice, Expert, Master
    int Debris = 0;                   // raises the cap on fragments in flight
    int cube = 0;                     // non-zero: the screen builds its backdrop layer

    CFieldConfig();  // the defaults; the three waves 120, 80, 60
};

// Reads every key from a store (keys under `prefix`, "" for the resource
// configuration) with the defaults and truncations of the table above.
CFieldConfig ReadFieldConfig(OConfig& store, std::string_view prefix = {});

// Writes every key under `prefix` with full precision, so that reading it
// back gives the same values bit for bit (a game record carries its
// configuration this way).
void WriteFieldConfig(const CFieldConfig& config, OConfig& store, std::string_view prefix);

// True when the simulation can run on these values. False, with a one-line
// reason, for a value it would divide by or draw a random number modulo, a
// range that would be empty, a speed that would leave atoms standing for
// ever, a level list that is missing, or a geometry that puts the eye inside
// the cube. The game refuses such a file at start with its resource message.
bool ValidateFieldConfig(const CFieldConfig& config, std::string& reason);

// Reads and checks the encrypted resource configuration "quarkfall.cfg" at
// `path`. False with a reason when it cannot be read or is refused.
bool LoadResourceConfig(const std::string& path, CFieldConfig& config, std::string& reason);

// Reads a configuration file that is either the encrypted container or its
// plain property text (what the maintainers' tools accept).
bool LoadConfigFile(const std::string& path, CFieldConfig& config, std::string& reason);
