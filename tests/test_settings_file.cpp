// The world's gravity and speed factor as the settings file keeps them.
#include <gtest/gtest.h>

#include <string>

#include "data/settings_file.h"

namespace {

// Gravity comes first, then the speed factor, so reads are limited to 0.1 to 0.9 and 0.7 to 1.3.
const WorldTuning kLowest{0.1, 0.7};
const WorldTuning kHighest{0.9, 1.3};

TEST(SettingsFile, GravityAndSpeedFactorComeBackAsStored) {
    OConfig store;
    StoreWorldTuning(store, {0.3, 1.15});
    OConfig reread;
    reread.Parse(store.ToText());
    // Both start values differ from the stored ones, so a read that changes nothing fails.
    WorldTuning tuning{0.9, 1.0};
    ReadWorldTuning(reread, tuning, kLowest, kHighest);
    EXPECT_DOUBLE_EQ(tuning.gravity, 0.3);
    EXPECT_DOUBLE_EQ(tuning.speedFactor, 1.15);
}

// Each value is handled on its own. A missing or non-finite one keeps the current value, and a
// finite one is clamped: 7 becomes 0.9, -3 becomes 0.7, and the 0 read from "abc" becomes 0.1.
TEST(SettingsFile, AbsentDamagedOrOutOfRangeValuesAreHandled) {
    struct Case {
        const char* text;
        double gravity, speedFactor;
    };
    // Current values before the read: gravity 0.5, speed factor 1.0.
    const Case cases[] = {
        {"Game = { Options = { Gravity=0.250000 } }", 0.25, 1.0},  // an older file: the speed stays
        {"", 0.5, 1.0},
        {"Game = { Options = { Gravity=nan SpeedFactor=inf } }", 0.5, 1.0},
        {"Game = { Options = { Gravity=7 SpeedFactor=-3 } }", 0.9, 0.7},
        {"Game = { Options = { Gravity=abc SpeedFactor=1.2 } }", 0.1, 1.2},  // no number reads as 0
    };
    for (const Case& c : cases) {
        OConfig store;
        store.Parse(c.text);
        WorldTuning tuning{0.5, 1.0};
        ReadWorldTuning(store, tuning, kLowest, kHighest);
        EXPECT_DOUBLE_EQ(tuning.gravity, c.gravity) << c.text;
        EXPECT_DOUBLE_EQ(tuning.speedFactor, c.speedFactor) << c.text;
    }
}

TEST(SettingsFile, StoresUnderTheOptionsKeys) {
    OConfig store;
    StoreWorldTuning(store, {0.5, 1.0});
    // Looks at the stored text directly, because a round trip would still pass if writer and
    // reader changed key together.
    EXPECT_EQ(store.values.at(std::string(settings_key::kGravity)), "0.500000");
    EXPECT_EQ(store.values.at(std::string(settings_key::kSpeedFactor)), "1.000000");
}

}  // namespace
