// Reading, checking and writing the simulation's configuration.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "data/config.h"
#include "data/container.h"
#include "data/data_files.h"
#include "field_builder.h"
#include "field_fixtures.h"
#include "game/field_config.h"
#include "test_support.h"

namespace {

// Builds a store from literal text for the read tests. Parse answers 0 on success, and because a
// failure is only an EXPECT, the calling test still goes on with whatever the store then holds.
OConfig Store(const std::string& text) {
    OConfig store;
    EXPECT_EQ(store.Parse(text), 0);
    return store;
}

// Compares the stored bytes instead of the values, which is stricter than ==: 0.0 and -0.0 count
// as different, while a NaN equals another NaN with the same bits. The round-trip test needs this
// to notice a change in the very last digit.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(FieldConfigRead, MissingKeysGiveTheirDefaults) {
    OConfig empty;
    const CFieldConfig c = ReadFieldConfig(empty);
    EXPECT_EQ(c.Radius, 0);
    EXPECT_EQ(c.Rebro, 0);
    EXPECT_EQ(c.vx, 0);
    EXPECT_EQ(c.Fr, 1.0);
    EXPECT_EQ(c.Ke, 1.5);
    EXPECT_EQ(c.kvmin, 0.7);
    EXPECT_EQ(c.kvmax, 1.3);
    EXPECT_EQ(c.ECount, 3);
    EXPECT_EQ(c.Nmax, 100);
    EXPECT_EQ(c.Ndop, 30);
    EXPECT_EQ(c.Emin, 2);
    EXPECT_EQ(c.Emax, 3);
    EXPECT_EQ(c.EVmin, 70);
    EXPECT_EQ(c.EVmax, 150);
    EXPECT_EQ(c.ESVmin, 20);
    EXPECT_EQ(c.ESVmax, 35);
    EXPECT_EQ(c.ERmin, 10);
    EXPECT_EQ(c.ERmax, 20);
    EXPECT_EQ(c.Vin, 15);
    EXPECT_EQ(c.Vout, 15);
    EXPECT_EQ(c.modes[kNovice].wave, 120);
    EXPECT_EQ(c.modes[kExpert].wave, 80);
    EXPECT_EQ(c.modes[kMaster].wave, 60);
    // Level lists have no built-in default. A missing list stays empty, unlike the wave, which
    // falls back to a number of its own for each mode.
    EXPECT_TRUE(c.modes[kNovice].add.empty());
    EXPECT_EQ(c.Debris, 0);
    EXPECT_EQ(c.cube, 0);
}

TEST(FieldConfigRead, TruncatesTheIntegerGeometryTowardZero) {
    // The cases pin cutting toward zero against rounding down: -10.9 gives -10, not -11, and -0.5
    // gives 0, not -1. Radius is no integer and keeps its fraction. A number followed by other
    // characters counts up to where it stops being one, so 31abc reads as 31.
    OConfig store = Store("Rebro=601.7\nxc=-10.9\nyc=299.99\nzc=-0.5\nRadius=20.7\nvx=31abc\n");
    const CFieldConfig c = ReadFieldConfig(store);
    EXPECT_EQ(c.Rebro, 601);
    EXPECT_EQ(c.xc, -10);
    EXPECT_EQ(c.yc, 299);
    EXPECT_EQ(c.zc, 0);
    EXPECT_EQ(c.Radius, 20.7);
    EXPECT_EQ(c.vx, 31);
}

TEST(FieldConfigRead, ReadsTheLevelListsAndWaves) {
    // Both spellings of a nested key are covered, the block in braces and the dotted name. The
    // double space between 2 and 3 must not produce an extra entry.
    OConfig store = Store("Novice = {\n\tadd=[1 2  3]\n\twave=99.5\n}\nMaster.steps=[ 7 8 9 10 11 12 13 ]\n");
    const CFieldConfig c = ReadFieldConfig(store);
    EXPECT_EQ(c.modes[kNovice].add, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(c.modes[kNovice].wave, 99.5);
    // A list longer than the six stages is kept whole; reading does not cut it.
    EXPECT_EQ(c.modes[kMaster].steps.size(), 7u);
    // A list shorter than six entries reads 0 for the stages it lacks.
    EXPECT_EQ(c.modes[kNovice].Add(2), 3);
    EXPECT_EQ(c.modes[kNovice].Add(5), 0);
    // An index below zero is answered with 0 as well, so callers get no access outside the list.
    EXPECT_EQ(c.modes[kNovice].Add(-1), 0);
}

TEST_F(FieldTest, StartsWithTheSpeedFactorGravityAndRotationOfTheConfiguration) {
    config.a = 1;
    config.kvmin = 0.7;
    config.kvmax = 1.3;
    CField& field = Field();
    // One degree in radians, pi / 180, for a = 1. The speed factor checked next comes out at 1.0,
    // the middle of 0.7 and 1.3.
    EXPECT_EQ(FieldBuilder::World(field).rotationStep, 0.0174532925199433);
    EXPECT_DOUBLE_EQ(FieldBuilder::Global(field).kv, 1.0);
    EXPECT_EQ(FieldBuilder::Global(field).gravity, config.gmax);
    EXPECT_EQ(FieldBuilder::Global(field).current_gm, kNovice);
    // Radius 20.7: atoms closer than 43 stick.
    config.Radius = 20.7;
    CHeadlessHost other;
    // 2 * 20.7 + 2 = 43.4 is cut to 43. A second field with its own host is built here because the
    // radius changed after the first one was made.
    EXPECT_EQ(FieldBuilder::ContactDistance(CField(config, other, 1)), 43);
    EXPECT_EQ(LineClearance(config), 41);
}

TEST(FieldConfigWrite, WritesEveryValueSoThatItReadsBackBitForBit) {
    CFieldConfig c = TestConfig();
    // These values need nearly all the digits a double has: with six significant digits, 20.7 +
    // 1e-12 would come back as plain 20.7. The emptied list checks that having no entries survives
    // the trip too.
    c.Radius = 20.7 + 1e-12;
    c.a = 0.1;
    c.gmax = 1.0 / 3;
    c.modes[kExpert].wave = 80.123456789;
    c.modes[kMaster].timelimit = {};
    OConfig store;
    WriteFieldConfig(c, store, "Config.");
    // Going through the text is the point of the test, since any rounding would happen where
    // numbers are printed and parsed again. The prefix given for writing must be given again for
    // reading, or the keys would not be found.
    OConfig copy = Store(store.ToText());
    const CFieldConfig back = ReadFieldConfig(copy, "Config.");
    EXPECT_TRUE(SameBits(back.Radius, c.Radius));
    EXPECT_TRUE(SameBits(back.a, c.a));
    EXPECT_TRUE(SameBits(back.gmax, c.gmax));
    EXPECT_TRUE(SameBits(back.modes[kExpert].wave, c.modes[kExpert].wave));
    EXPECT_EQ(back.modes[kNovice].add, c.modes[kNovice].add);
    EXPECT_TRUE(back.modes[kMaster].timelimit.empty());
    EXPECT_EQ(back.Rebro, c.Rebro);
    EXPECT_EQ(back.ERmax, c.ERmax);
}

TEST(FieldConfigCheck, RefusesWhatTheSimulationCannotRunOn) {
    // Each case spoils a good configuration in one respect and names a piece of text the refusal
    // has to contain, so a refusal for some other reason fails the test. Note that Nmax = 190 is
    // already refused with a reason naming 200: the limit is not compared with Nmax alone.
    struct Case {
        const char* name;
        std::function<void(CFieldConfig&)> change;
        const char* reason;  // part of the refusal
    } cases[] = {
        {"no radius", [](CFieldConfig& c) { c.Radius = 0; }, "Radius"},
        {"radius not a number", [](CFieldConfig& c) { c.Radius = NAN; }, "finite"},
        {"edge leaves no random range", [](CFieldConfig& c) { c.Rebro = 60; }, "Rebro"},
        {"edge leaves only the centre", [](CFieldConfig& c) { c.Rebro = 61; }, "Rebro"},
        {"no eye distance", [](CFieldConfig& c) { c.Zscreen = 0; }, "Zscreen"},
        {"eye inside the cube", [](CFieldConfig& c) { c.zc = -400; }, "eye"},
        {"atoms too small to draw", [](CFieldConfig& c) { c.Radius = 0.5; }, "no frame"},
        {"no velocity range", [](CFieldConfig& c) { c.vy = 0; }, "vx"},
        {"negative spin range", [](CFieldConfig& c) { c.az = -5; }, "ax"},
        {"shots that stand still", [](CFieldConfig& c) { c.fireV = 0; }, "fireV"},
        {"no atom limit", [](CFieldConfig& c) { c.Nmax = 0; }, "Nmax"},
        {"fragment range empty", [](CFieldConfig& c) { c.Emin = 4; }, "Emin"},
        {"no fragments at all", [](CFieldConfig& c) { c.Emin = c.Emax = 0; }, "explode"},
        {"negative debris", [](CFieldConfig& c) { c.Debris = -1; }, "explode"},
        {"fragment speed range empty", [](CFieldConfig& c) { c.EVmax = 10; }, "EVmin"},
        {"fragment shrink zero", [](CFieldConfig& c) { c.ESVmin = 0; }, "ESVmin"},
        {"fragment size range empty", [](CFieldConfig& c) { c.ERmin = 30; }, "ERmin"},
        {"atoms that never fly in", [](CFieldConfig& c) { c.Vin = 0; }, "Vin"},
        {"atoms that never fly out", [](CFieldConfig& c) { c.Vout = -1; }, "Vout"},
        {"missing level list", [](CFieldConfig& c) { c.modes[kExpert].timelimit.clear(); }, "Expert"},
        {"negative wave", [](CFieldConfig& c) { c.modes[kMaster].add[3] = -1; }, "Master.add"},
        {"more atoms than a save holds", [](CFieldConfig& c) { c.Nmax = 190; }, "200"},
        {"a new field too big to save", [](CFieldConfig& c) { c.Ndop = 200; }, "200"},
    };
    std::string reason;
    CFieldConfig good = TestConfig();
    // The unspoiled configuration has to pass first; otherwise the refusals below would prove
    // nothing about the single change.
    EXPECT_TRUE(ValidateFieldConfig(good, reason)) << reason;
    for (const Case& c : cases) {
        // A fresh copy for every case keeps the changes from adding up.
        CFieldConfig bad = TestConfig();
        c.change(bad);
        // Cleared so that text left by the previous case cannot satisfy the search below.
        reason.clear();
        EXPECT_FALSE(ValidateFieldConfig(bad, reason)) << c.name;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
    }
}

TEST(FieldConfigFile, ReadsTheEncryptedResourceAndRefusesBadOnes) {
    const std::string dir = MakeTempDir();
    OConfig store;
    WriteFieldConfig(TestConfig(), store, "");
    const std::string good = dir + "/good.cfg", bad = dir + "/bad.cfg";
    ASSERT_TRUE(WriteEncryptedFile(good, store.ToText(), kResourceKeyText));
    // Only vx changes after the good file is written, so the bad file decrypts and parses just as
    // well and is turned down for its value alone.
    store.SetInt("vx", 0);
    ASSERT_TRUE(WriteEncryptedFile(bad, store.ToText(), kResourceKeyText));

    CFieldConfig config;
    std::string reason;
    EXPECT_TRUE(LoadResourceConfig(good, config, reason)) << reason;
    EXPECT_EQ(config.Rebro, 300);
    EXPECT_FALSE(LoadResourceConfig(bad, config, reason));
    EXPECT_NE(reason.find("vx"), std::string::npos);
    EXPECT_FALSE(LoadResourceConfig(dir + "/none.cfg", config, reason));
    EXPECT_NE(reason.find("cannot read"), std::string::npos);
    // A configuration that never ends is refused after a bounded read.
    EXPECT_FALSE(LoadResourceConfig("/dev/zero", config, reason));
    EXPECT_FALSE(LoadConfigFile("/dev/zero", config, reason));
    // The tools also take the plain text.
    const std::string plain = dir + "/plain.txt";
    {
        OConfig text;
        WriteFieldConfig(TestConfig(), text, "");
        std::FILE* f = std::fopen(plain.c_str(), "wb");
        std::fputs(text.ToText().c_str(), f);
        // Closing flushes the buffered text to disk, which must happen before the file is loaded
        // below.
        std::fclose(f);
    }
    EXPECT_TRUE(LoadConfigFile(plain, config, reason)) << reason;
    // The same file that was just accepted is refused here: the game's own loader takes only the
    // encrypted form.
    EXPECT_FALSE(LoadResourceConfig(plain, config, reason));
    std::filesystem::remove_all(dir);
}

// The configuration the build ships (made from assets/quarkfall_cfg.txt) is
// one the game accepts at start.
TEST(FieldConfigFile, TheShippedConfigurationIsAccepted) {
    CFieldConfig config;
    std::string reason;
    EXPECT_TRUE(LoadResourceConfig(std::string(QF_RUNTIME_DIR) + "/" + std::string(kResourceFileName), config, reason))
        << reason;
    // One entry for each of the six stages; a shorter list would quietly read as 0 for the later
    // ones.
    EXPECT_EQ(config.modes[kNovice].add.size(), 6u);
}
