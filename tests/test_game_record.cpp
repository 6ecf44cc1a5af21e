// Game records: recording every input, replaying bit for bit, refusing
// damaged records, and the golden records kept under tests/replays.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <variant>

#include "data/file_io.h"
#include "field_builder.h"
#include "field_fixtures.h"
#include "game/field_bot.h"
#include "game/game_record.h"

namespace {

OConfig ThroughText(OConfig& record) {
    OConfig copy;
    EXPECT_EQ(copy.Parse(record.ToText()), 0);
    return copy;
}

}  // namespace

class RecordTest : public FieldTest {
protected:
    CGameRecorder recorder;

    // Records a whole session of `field`'s inputs made by `script`.
    OConfig Record(const std::function<void(CField&)>& script) {
        EXPECT_TRUE(recorder.Begin(Field()));
        script(Field());
        recorder.End();
        OConfig record;
        recorder.WriteTo(record);
        return record;
    }
};

TEST_F(RecordTest, AReplayEndsInTheSameStateBitForBit) {
    OConfig record = Record([&](CField& field) {
        field.Apply(field_input::SetOptions{{kExpert, 0, true, true}});
        field.Apply(field_input::NewGame{});
        CFieldBot bot(4);
        for (int i = 0; i < 3000 && host.gameOvers == 0; ++i) {
            int x, y;
            if (bot.Decide(field, x, y)) {
                host.cursorX = x, host.cursorY = y;
                field.Apply(field_input::MouseMove{x, y});
                field.Apply(field_input::Press{x, y});
            }
            field.Tick(i % 7 == 0 ? 45 : 30);
        }
    });
    OConfig text = ThroughText(record);
    const CReplayResult replay = ReplayRecord(text);
    ASSERT_TRUE(replay.ok) << replay.error;
    EXPECT_EQ(replay.digest, FieldDigest(Field()));
    EXPECT_EQ(replay.score, FieldBuilder::Global(Field()).score);
    EXPECT_EQ(replay.result, Field().Global().result);
    EXPECT_GT(FieldBuilder::Global(Field()).score, 0);
    // Runs of equal ticks are kept as one event.
    EXPECT_LT(recorder.events.size(), 2000u);
}

TEST_F(RecordTest, EveryKindOfInputReplays) {
    OConfig record = Record([&](CField& field) {
        OConfig settings;
        settings.SetDouble("Game.Options.Gravity", 0.03);
        field.Apply(field_input::SetOptions{{kNovice, 1, true, false}});
        field.Apply(field_input::LoadSettings{false, {}}, settings);
        field.Apply(field_input::NewGame{});
        host.cursorX = 250, host.cursorY = 260;
        field.Apply(field_input::MouseMove{250, 260});
        for (int i = 0; i < 200; ++i) field.Tick(30);
        field.Apply(field_input::Press{300, 300});
        field.Apply(field_input::Pause{});
        field.Tick(30);
        field.OnKeyDown(kKeyEscape);
        field.Apply(field_input::Resume{});
        field.Apply(field_input::AcceptOptions{{kMaster, 0, false, true}, 3, 1});
        for (int i = 0; i < 100; ++i) field.Tick(33);
        field.Apply(field_input::TakeSnapshot{}, settings);
        field.Apply(field_input::StartDemo{});
        for (int i = 0; i < 300; ++i) field.Tick(30);
        field.Apply(field_input::StopDemo{});
        field.Apply(field_input::RestoreSnapshot{}, settings);
        field.Apply(field_input::NewGame{});
        for (int i = 0; i < 300; ++i) field.Tick(30);
        field.OnKeyDown(kKeyF5);
        for (int i = 0; i < 100; ++i) field.Tick(30);
        field.Apply(field_input::GameOverShown{false});
        field.Apply(field_input::ScreenScore{77});
        field.Apply(field_input::SaveSettings{}, settings);
        field.Tick(30);
    });
    OConfig text = ThroughText(record);
    const CReplayResult replay = ReplayRecord(text);
    ASSERT_TRUE(replay.ok) << replay.error;
    EXPECT_EQ(replay.digest, FieldDigest(Field()));
    EXPECT_EQ(replay.gameOvers, host.gameOvers);
}

// The gravity and speed the settings file gives reach the field through an
// operation, so a record replays a game played with them.
TEST_F(RecordTest, TheWorldTuningFromTheSettingsFileIsRecorded) {
    const CFieldConfig& c = FieldBuilder::Global(Field()).cfg;
    const double gravity = c.gmin, speed = c.kvmin;
    OConfig record = Record([&](CField& field) {
        field.Apply(field_input::WorldTuningSet{gravity, speed});
        field.Apply(field_input::NewGame{});
        for (int i = 0; i < 200; ++i) field.Tick(30);
    });
    ASSERT_EQ(FieldBuilder::Global(Field()).gravity, gravity);
    ASSERT_EQ(FieldBuilder::Global(Field()).kv, speed);
    OConfig text = ThroughText(record);
    const CReplayResult replay = ReplayRecord(text);
    ASSERT_TRUE(replay.ok) << replay.error;
    EXPECT_EQ(replay.digest, FieldDigest(Field()));
}

// Records of version 1 were made while the field itself refused presses off
// its square and during a pause; since then the game screen alone decides
// whether a press is a shot, and a record holds only those. Such a press in
// an old record is refused on replay, as when it was made; in a record of
// today the field fires at it (the screen never gives one).
TEST_F(RecordTest, EachRecordVersionDecidesPressesAsItWasMade) {
    const struct {
        const char* name;
        int x, y;
        bool paused;
    } cases[] = {
        {"on the window strip", 300, 10, false},
        {"on the panel", 600, 300, false},
        {"below the field", 300, 600, false},
        {"while paused", 300, 300, true},
    };
    auto play = [&](CField& field, int x, int y, bool paused) {
        field.Apply(field_input::NewGame{});
        for (int i = 0;
             i < 400 && !(FieldBuilder::World(field).fireBall && !FieldBuilder::World(field).fireBall->isAppearEffect);
             ++i)
            field.Tick(30);
        if (paused) field.Apply(field_input::Pause{});
        field.Apply(field_input::Press{x, y});
        if (paused) field.Apply(field_input::Resume{});
        for (int i = 0; i < 20; ++i) field.Tick(30);
    };
    for (const auto& c : cases) {
        CHeadlessHost liveHost;
        CField live(config, liveHost, seed);
        CGameRecorder made;
        ASSERT_TRUE(made.Begin(live));
        play(live, c.x, c.y, c.paused);
        made.End();
        OConfig record;
        made.WriteTo(record);
        EXPECT_EQ(record.GetInt("Record.version", 0), 2) << c.name;

        CHeadlessHost oldHost;
        CField old(config, oldHost, seed);
        FieldBuilder::CheckPressPlace(old);
        play(old, c.x, c.y, c.paused);
        ASSERT_NE(FieldDigest(old), FieldDigest(live)) << c.name << ": the two decisions differ";

        OConfig today = ThroughText(record);
        const CReplayResult replayToday = ReplayRecord(today);
        ASSERT_TRUE(replayToday.ok) << c.name << ": " << replayToday.error;
        EXPECT_EQ(replayToday.digest, FieldDigest(live)) << c.name;

        OConfig before = ThroughText(record);
        before.SetInt("Record.version", 1);
        const CReplayResult replayBefore = ReplayRecord(before);
        ASSERT_TRUE(replayBefore.ok) << c.name << ": " << replayBefore.error;
        EXPECT_EQ(replayBefore.digest, FieldDigest(old)) << c.name;
    }
}

TEST_F(RecordTest, OnlyAFieldWithoutInputsCanBeRecorded) {
    Field().Tick(30);
    CGameRecorder late;
    EXPECT_FALSE(late.Begin(Field()));
    EXPECT_EQ(FieldBuilder::Recorder(Field()), nullptr);
}

TEST_F(RecordTest, RefusesDamagedRecords) {
    OConfig good = Record([](CField& field) {
        field.Apply(field_input::NewGame{});
        for (int i = 0; i < 10; ++i) field.Tick(30);
    });
    struct Case {
        const char* name;
        std::function<void(OConfig&)> damage;
        const char* error;
    } cases[] = {
        {"another version", [](OConfig& r) { r.SetInt("Record.version", 3); }, "version"},
        {"no seed", [](OConfig& r) { r.values.erase("Record.seed"); }, "seed"},
        {"a seed beyond 32 bits", [](OConfig& r) { r.values["Record.seed"] = "99999999999"; }, "seed"},
        {"a refused configuration", [](OConfig& r) { r.SetInt("Config.vx", 0); }, "vx"},
        {"no event count", [](OConfig& r) { r.values.erase("Events.count"); }, "count"},
        {"more events counted than kept", [](OConfig& r) { r.SetInt("Events.count", 2000000000); }, "count"},
        {"an event missing", [](OConfig& r) { r.values.erase("Events.e000001"); }, "missing"},
        {"an unknown event", [](OConfig& r) { r.SetString("Events.e000001", "Q 1"); }, "bad event"},
        {"a tick without its count", [](OConfig& r) { r.SetString("Events.e000001", "T 30"); }, "bad event"},
        {"endless ticks", [](OConfig& r) { r.SetString("Events.e000001", "T 30 999999999999"); }, "too many"},
        {"negative ticks", [](OConfig& r) { r.SetString("Events.e000001", "T -30 5"); }, "bad event"},
    };
    for (const Case& c : cases) {
        OConfig record = ThroughText(good);
        c.damage(record);
        const CReplayResult replay = ReplayRecord(record);
        EXPECT_FALSE(replay.ok) << c.name;
        EXPECT_NE(replay.error.find(c.error), std::string::npos) << c.name << ": " << replay.error;
    }
    OConfig record = ThroughText(good);
    EXPECT_TRUE(ReplayRecord(record).ok);
}

// Each kind of input as a record writes it: read back, it writes the same
// text again and is the kind it was written as; text that is no input is
// refused.
TEST(RecordedInputs, ReadBackToTheSameInput) {
    const struct {
        const char* text;
        std::size_t kind;  // index in CFieldInput
    } written[] = {
        {"T 30 12", 0},
        {"C 300 -4", 1},
        {"M 12 600", 2},
        {"D 599 11", 3},
        {"K 116", 4},
        {"O 2 1 0 1", 5},
        {"A 1 0 1 0 4 2", 6},
        {"N", 7},
        {"S", 8},
        {"X", 9},
        {"P", 10},
        {"R", 11},
        {"G 1", 12},
        {"Z 4321", 13},
        {"SS", 14},
        {"TS", 15},
        {"RS 0.059999999999999998", 16},
        {"LS 1 Game = {\n\tScore=5\n}\n", 17},
        {"W 0.059999999999999998 1.3", 18},
        {"H 42", 19},
    };
    static_assert(std::size(written) == std::variant_size_v<CFieldInput>);
    for (const auto& w : written) {
        CFieldInput input;
        ASSERT_TRUE(ReadInput(w.text, input)) << w.text;
        EXPECT_EQ(input.index(), w.kind) << w.text;
        EXPECT_EQ(InputText(input), w.text);
    }
    for (const char* text :
         {"", "Q 1", "T 30", "T -1 2", "T 4294967296 1", "M 1", "O 1 2 3", "A 1 0 1 0 4", "LS", "H"}) {
        CFieldInput input;
        EXPECT_FALSE(ReadInput(text, input)) << text;
    }
}

// The golden records: games recorded with qfsim (strategy and time-limited,
// won and lost, one by the computer player in demo play) with the result,
// score and digest their replay must give. A change to the simulation that
// alters any of them is either a fault or an intended change, after which
// they are recorded again (qfsim play ... --record) and the commit says why.
TEST(GoldenReplays, ReplayToTheirRecordedResultScoreAndDigest) {
    int records = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QF_REPLAYS_DIR)) {
        if (entry.path().extension() != ".txt") continue;
        ++records;
        std::string text;
        ASSERT_TRUE(ReadWholeFile(entry.path().string(), text));
        OConfig record;
        ASSERT_EQ(record.Parse(text), 0) << entry.path();
        const CReplayResult replay = ReplayRecord(record);
        const std::string name = entry.path().filename().string();
        ASSERT_TRUE(replay.ok) << name << ": " << replay.error;
        EXPECT_EQ(replay.result, record.GetInt("Expect.result", -1)) << name;
        EXPECT_EQ(replay.score, record.GetInt("Expect.score", -1)) << name;
        EXPECT_EQ(DigestText(replay.digest), record.GetString("Expect.digest")) << name;
    }
    EXPECT_GE(records, 5);
}
