/*
 * Moves the simulation's tuning values between a key-value store and CFieldConfig, and refuses
 * sets the simulation cannot run on. The two loaders follow one path: file to text, text to store,
 * ReadFieldConfig, then ValidateFieldConfig, and the caller's configuration is assigned only after
 * every step has passed. WriteFieldConfig is the reverse of ReadFieldConfig, so a key added to one
 * needs its twin in the other. Reading does not judge the values, so a caller that uses
 * ReadFieldConfig directly has to validate the result itself.
 */
#include "game/field_config.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "data/config.h"
#include "data/container.h"
#include "data/data_files.h"
#include "data/file_io.h"
#include "game/numeric.h"

namespace {

// Reader of one store under one prefix, in the order the keys are listed.
struct KeyReader {
    // Held by reference, so the store must outlive the reader.
    OConfig& store;
    std::string prefix;

    std::string Key(const char* name) const { return prefix + name; }
    double Double(const char* name, double fallback) { return store.GetDouble(Key(name), fallback); }
    int Int(const char* name, int fallback) { return store.GetInt(Key(name), fallback); }
    // Read as a double and truncated toward zero.
    int Truncated(const char* name) { return TruncToInt(store.GetDouble(Key(name), 0)); }
    // The space separator has to match the one ListText writes.
    std::vector<int> List(const std::string& name) { return store.GetIntList(prefix + name, ' '); }
};

// Seventeen significant digits are enough to bring any finite double back unchanged: 0.1 is
// written as 0.10000000000000001.
std::string Full(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The values 3 and 5 give "[3 5]", and an empty list gives "[]".
std::string ListText(const std::vector<int>& list) {
    std::string text = "[";
    for (std::size_t i = 0; i < list.size(); ++i) text += (i ? " " : "") + std::to_string(list[i]);
    return text + "]";
}

}  // namespace

// Sets only the waves, which differ by level; the other defaults are the member initialisers in
// the header.
CFieldConfig::CFieldConfig() {
    modes[kNovice].wave = 120;
    modes[kExpert].wave = 80;
    modes[kMaster].wave = 60;
}

// Keys with a fallback of 0 such as Radius, Zscreen, vx or fireV are in effect required, because
// ValidateFieldConfig refuses 0 for them. Others, such as kg and a, may be left out and stay 0.
CFieldConfig ReadFieldConfig(OConfig& store, std::string_view prefix) {
    KeyReader read{store, std::string(prefix)};
    CFieldConfig c;
    c.Radius = read.Double("Radius", 0);
    c.Rebro = read.Truncated("Rebro");
    c.zc = read.Truncated("zc");
    c.yc = read.Truncated("yc");
    c.xc = read.Truncated("xc");
    c.Zscreen = read.Double("Zscreen", 0);
    c.vx = read.Int("vx", 0);
    c.vy = read.Int("vy", 0);
    c.vz = read.Int("vz", 0);
    c.ax = read.Int("ax", 0);
    c.ay = read.Int("ay", 0);
    c.az = read.Int("az", 0);
    c.fballZ = read.Double("fballZ", 0);
    c.fballY = read.Double("fballY", 0);
    c.fireV = read.Double("fireV", 0);
    c.gmax = read.Double("gmax", 0);
    c.gmin = read.Double("gmin", 0);
    c.Fr = read.Double("Fr", 1.0);
    c.Ke = read.Double("Ke", 1.5);
    c.kvmin = read.Double("kvmin", 0.7);
    c.kvmax = read.Double("kvmax", 1.3);
    c.kg = read.Double("kg", 0);
    c.a = read.Double("a", 0);
    c.ECount = read.Int("ECount", 3);
    c.Nmax = read.Int("Nmax", 100);
    c.Ndop = read.Int("Ndop", 30);
    c.Emin = read.Int("Emin", 2);
    c.Emax = read.Int("Emax", 3);
    c.EVmin = read.Int("EVmin", 70);
    c.EVmax = read.Int("EVmax", 150);
    c.ESVmin = read.Int("ESVmin", 20);
    c.ESVmax = read.Int("ESVmax", 35);
    c.ERmin = read.Int("ERmin", 10);
    c.ERmax = read.Int("ERmax", 20);
    c.Vin = read.Int("Vin", 15);
    c.Vout = read.Int("Vout", 15);
    for (const char* list : {".add", ".steps", ".timelimit"})
        for (int level = 0; level < kLevelCount; ++level) {
            // The character after the dot picks the target list: 'a' for add, 's' for steps,
            // anything else for timelimit. A further list name starting with one of these letters
            // would land in the wrong vector.
            CGameMode& mode = c.modes[level];
            std::vector<int>& target = list[1] == 'a' ? mode.add : list[1] == 's' ? mode.steps : mode.timelimit;
            target = read.List(std::string(kLevelNames[level]) + list);
        }
    // The constructor's wave is the fallback here, so a level without the key keeps 120, 80 or 60.
    // The temporary string lives until the call returns, which keeps its c_str() valid.
    for (int level = 0; level < kLevelCount; ++level)
        c.modes[level].wave = read.Double((std::string(kLevelNames[level]) + ".wave").c_str(), c.modes[level].wave);
    c.Debris = read.Int("Debris", 0);
    c.cube = read.Int("cube", 0);
    return c;
}

// Sets or replaces keys under `prefix` and leaves the rest of the store alone, so several records
// can share one store under different prefixes.
void WriteFieldConfig(const CFieldConfig& c, OConfig& store, std::string_view prefix) {
    const std::string p(prefix);
    auto put = [&](const std::string& name, std::string text) { store.values[p + name] = std::move(text); };
    auto putDouble = [&](const char* name, double value) { put(name, Full(value)); };
    auto putInt = [&](const char* name, int value) { put(name, std::to_string(value)); };
    putDouble("Radius", c.Radius);
    putInt("Rebro", c.Rebro);
    // The field is a double, but ReadFieldConfig puts only whole numbers in it, so truncating it
    // again on reading loses nothing.
    putDouble("zc", c.zc);
    putInt("yc", c.yc);
    putInt("xc", c.xc);
    putDouble("Zscreen", c.Zscreen);
    putInt("vx", c.vx), putInt("vy", c.vy), putInt("vz", c.vz);
    putInt("ax", c.ax), putInt("ay", c.ay), putInt("az", c.az);
    putDouble("fballZ", c.fballZ), putDouble("fballY", c.fballY), putDouble("fireV", c.fireV);
    putDouble("gmax", c.gmax), putDouble("gmin", c.gmin), putDouble("Fr", c.Fr), putDouble("Ke", c.Ke);
    putDouble("kvmin", c.kvmin), putDouble("kvmax", c.kvmax), putDouble("kg", c.kg), putDouble("a", c.a);
    putInt("ECount", c.ECount), putInt("Nmax", c.Nmax), putInt("Ndop", c.Ndop);
    putInt("Emin", c.Emin), putInt("Emax", c.Emax), putInt("EVmin", c.EVmin), putInt("EVmax", c.EVmax);
    putInt("ESVmin", c.ESVmin), putInt("ESVmax", c.ESVmax), putInt("ERmin", c.ERmin), putInt("ERmax", c.ERmax);
    putInt("Vin", c.Vin), putInt("Vout", c.Vout);
    for (int level = 0; level < kLevelCount; ++level) {
        const std::string name = kLevelNames[level];
        const CGameMode& mode = c.modes[level];
        // A missing list stays missing, so that a refused configuration
        // stays refused when it is read back.
        if (!mode.add.empty()) put(name + ".add", ListText(mode.add));
        if (!mode.steps.empty()) put(name + ".steps", ListText(mode.steps));
        if (!mode.timelimit.empty()) put(name + ".timelimit", ListText(mode.timelimit));
        put(name + ".wave", Full(mode.wave));
    }
    putInt("Debris", c.Debris);
    putInt("cube", c.cube);
}

// Stops at the first failed check and leaves `reason` untouched on success. The order matters:
// later checks divide by or compare values that earlier ones have already limited.
bool ValidateFieldConfig(const CFieldConfig& c, std::string& reason) {
    auto refuse = [&](const std::string& why) {
        reason = why;
        return false;
    };
    // Checked first because a NaN makes every ordered comparison false and would slip through
    // tests written as `value < limit`.
    const double doubles[] = {
        c.Radius, c.zc,    c.Zscreen, c.fballZ, c.fballY, c.fireV,         c.gmax,          c.gmin,         c.Fr,
        c.Ke,     c.kvmin, c.kvmax,   c.kg,     c.a,      c.modes[0].wave, c.modes[1].wave, c.modes[2].wave};
    for (double value : doubles)
        if (!std::isfinite(value)) return refuse("a value is not a finite number");
    if (!(c.Radius > 0)) return refuse("Radius must be positive");
    // New atoms arrive at whole coordinates drawn modulo Rebro - 60; with
    // fewer than two values the only end point would be the centre.
    if (c.Rebro < 62) return refuse("Rebro must be at least 62");
    if (!(c.Zscreen > 0)) return refuse("Zscreen must be positive");
    const int range = c.Rebro - 60;
    // Distance from the eye to the front face. With Rebro 300, Zscreen 500 and zc 0 it is 350. A
    // positive result also makes the divisor of the frame check below positive.
    const double eyeToFront = c.Zscreen + c.zc - c.Rebro / 2.0;
    if (!(eyeToFront > 0)) return refuse("the eye (Zscreen + zc) must lie in front of the cube");
    // The frame an atom reaches at the back of its range divides its flight.
    if (c.Zscreen * 2 * c.Radius / (c.Zscreen + c.zc + range / 2) < 1)
        return refuse("an atom at the back of the cube would be drawn with no frame");
    if (c.vx <= 0 || c.vy <= 0 || c.vz <= 0) return refuse("vx, vy and vz must be positive");
    if (c.ax <= 0 || c.ay <= 0 || c.az <= 0) return refuse("ax, ay and az must be positive");
    if (!(c.fireV > 0)) return refuse("fireV must be positive");
    // ExplosionProcessing divides by Nmax.
    if (c.Nmax < 1) return refuse("Nmax must be positive");
    if (c.Ndop < 0) return refuse("Ndop must not be negative");
    if (c.Emin < 0 || c.Emax < c.Emin) return refuse("Emin .. Emax must be a range from 0 up");
    // With both Emax and Debris 0, the cap in ExplosionProcessing equals the atom count and its
    // loop stops at once. Emax 1 already leaves room for three fragments.
    if (c.Emax < 1 || c.Debris < 0) return refuse("with Emax below 1 or Debris negative no atom could explode");
    // DrawIn takes a draw modulo high - low + 1, so a maximum one below its minimum would mean
    // modulo 0. Negative velocities are allowed, as a random sign is applied anyway.
    if (c.EVmax < c.EVmin) return refuse("EVmin .. EVmax must be a range");
    // The minimum of 1 is needed because FragmentStep divides by Vsize, which is drawn from this
    // range.
    if (c.ESVmin < 1 || c.ESVmax < c.ESVmin) return refuse("ESVmin .. ESVmax must be a range from 1 up");
    if (c.ERmax < c.ERmin) return refuse("ERmin .. ERmax must be a range");
    if (c.Vin <= 0 || c.Vout <= 0) return refuse("Vin and Vout must be positive");
    int largestWave = 0;
    for (int level = 0; level < kLevelCount; ++level) {
        const CGameMode& mode = c.modes[level];
        // Only an empty list is refused. A list shorter than six passes, and CGameMode::At gives 0
        // for its missing stages.
        if (mode.add.empty() || mode.steps.empty() || mode.timelimit.empty())
            return refuse(std::string(kLevelNames[level]) + ".add, .steps and .timelimit must be given");
        for (int add : mode.add) {
            if (add < 0) return refuse(std::string(kLevelNames[level]) + ".add must not be negative");
            // The largest entry over all levels and stages, since one configuration serves them
            // all.
            largestWave = std::max(largestWave, add);
        }
    }
    // A saved field numbers the members of the molecule at index j from
    // 200 * (j + 1) + 1, so a field must never hold more than 200 atoms: at
    // most Nmax between ticks, a shot or timed wave and a colour-removal wave
    // on top, and the launcher atom.
    constexpr int kMaxSavedAtoms = 200;
    // With Nmax 100, a largest wave of 30 gives 100 + 60 + 1 = 161 and passes; a wave of 50 gives
    // 201 and is refused.
    if (c.Ndop + 1 > kMaxSavedAtoms || static_cast<long long>(c.Nmax) + 2LL * largestWave + 1 > kMaxSavedAtoms)
        return refuse("Ndop, Nmax and the waves allow more atoms than a saved field can hold (200)");
    return true;
}

// Accepts only the encrypted form. On failure `config` keeps its former values, so a caller can go
// on using them.
bool LoadResourceConfig(const std::string& path, CFieldConfig& config, std::string& reason) {
    std::string text;
    if (!ReadEncryptedFile(path, text, kResourceKeyText)) {
        reason = "cannot read " + path;
        return false;
    }
    OConfig store;
    store.Parse(text);
    CFieldConfig read = ReadFieldConfig(store);
    if (!ValidateFieldConfig(read, reason)) return false;
    config = read;
    return true;
}

bool LoadConfigFile(const std::string& path, CFieldConfig& config, std::string& reason) {
    std::string text;
    // The encrypted form is tried first; plain text is read only if that fails.
    if (!ReadEncryptedFile(path, text, kResourceKeyText) && !ReadWholeFile(path, text)) {
        reason = "cannot read " + path;
        return false;
    }
    OConfig store;
    // Since the plain fallback reads whatever file it is given, text that does not parse is turned
    // away here with its own reason, before any key is looked up.
    if (store.Parse(text) != 0) {
        reason = path + " is not a property text";
        return false;
    }
    CFieldConfig read = ReadFieldConfig(store);
    if (!ValidateFieldConfig(read, reason)) return false;
    config = read;
    return true;
}
