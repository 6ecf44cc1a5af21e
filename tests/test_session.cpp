// The session record: its setters tell the field what changed, as the input
// the change stands for, and only when something changed; a field built on a
// session reads it and reacts; the settings file keeps it across starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "field_builder.h"
#include "field_fixtures.h"
#include "game/game_record.h"
#include "game/session.h"
#include "test_support.h"

namespace {

TEST(Session, EachChangeTellsTheListenerTheInputItStandsFor) {
    const struct {
        const char* name;
        std::function<void(GameSession&)> change;
        const char* told;  // the input's text in a game record; empty: nothing
    } cases[] = {
        {"level", [](GameSession& s) { s.SetLevel(2); }, "O 2 0 1 1"},
        {"level beyond the last", [](GameSession& s) { s.SetLevel(7); }, "O 7 0 1 1"},
        {"game kind", [](GameSession& s) { s.SetGameKind(1); }, "O 0 1 1 1"},
        {"3D cursor", [](GameSession& s) { s.SetCursor3d(false); }, "O 0 0 0 1"},
        {"sound", [](GameSession& s) { s.SetSound(false); }, "O 0 0 1 0"},
        {"all options",
         [](GameSession& s) {
             s.SetOptions({1, 1, false, false});
         },
         "O 1 1 0 0"},
        {"the same options",
         [](GameSession& s) {
             s.SetOptions({0, 0, true, true});
         },
         ""},
        {"pause", [](GameSession& s) { s.SetPaused(true); }, "P"},
        {"not paused, as it was", [](GameSession& s) { s.SetPaused(false); }, ""},
        {"game over shown", [](GameSession& s) { s.SetGameOverShown(true); }, "G 1"},
        {"game over not shown, as it was", [](GameSession& s) { s.SetGameOverShown(false); }, ""},
        {"score", [](GameSession& s) { s.SetScore(4321); }, "Z 4321"},
        {"score 0, as it was", [](GameSession& s) { s.SetScore(0); }, ""},
        {"autosave (the screens' own)", [](GameSession& s) { s.autosave = true; }, ""},
    };
    for (const auto& c : cases) {
        GameSession session;
        std::vector<std::string> told;
        session.Listen([&](const CFieldInput& input) { told.push_back(InputText(input)); });
        c.change(session);
        const std::vector<std::string> expected =
            *c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{};
        EXPECT_EQ(told, expected) << c.name;
    }
}

TEST(Session, ALevelOutsideTheLevelsReadsAsTheNearestLevel) {
    const struct { int set, read; } cases[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 2}, {99, 2}};
    for (const auto& c : cases) {
        GameSession session;
        session.SetLevel(c.set);
        EXPECT_EQ(session.level(), c.read) << c.set;
    }
}

class SessionFieldTest : public FieldTest {};

// What the screen changes in the session reaches a field built on it at
// once: it reads the new values, reacts (a pause hides the 3D cursor) and a
// record in progress notes each change, so that its replay ends where the
// field did.
TEST_F(SessionFieldTest, AFieldHearsWhatTheScreenChangesInItsSession) {
    GameSession session;
    CField field(config, host, session, seed);
    CGameRecorder recorder;
    ASSERT_TRUE(recorder.Begin(field));
    field.Apply(field_input::NewGame{});
    for (int i = 0; i < 50; ++i) field.Tick(30);
    session.SetOptions({kExpert, 1, true, false});
    EXPECT_EQ(field.Session().gameKind(), 1);
    FieldBuilder::ShowCursor(field);
    session.SetPaused(true);
    EXPECT_FALSE(FieldBuilder::Cursor(field).visible) << "a pause hides the 3D cursor";
    session.SetScore(250);
    session.SetPaused(false);
    for (int i = 0; i < 50; ++i) field.Tick(30);
    recorder.End();
    std::vector<std::string> told;
    for (const CFieldInput& input : recorder.events)
        if (!std::holds_alternative<field_input::Tick>(input) && !std::holds_alternative<field_input::Cursor>(input))
            told.push_back(InputText(input));
    EXPECT_EQ(told, (std::vector<std::string>{"N", "O 1 1 1 0", "P", "Z 250", "R"}));
    OConfig record;
    recorder.WriteTo(record);
    const CReplayResult replay = ReplayRecord(record);
    ASSERT_TRUE(replay.ok) << replay.error;
    EXPECT_EQ(replay.digest, FieldDigest(field));
}

// A field that goes away stops listening: later changes reach nobody.
TEST_F(SessionFieldTest, ASessionOutlivesItsField) {
    GameSession session;
    {
        CField field(config, host, session, seed);
        session.SetPaused(true);
        EXPECT_TRUE(field.Session().paused());
    }
    session.SetPaused(false);
    session.SetScore(5);
    EXPECT_EQ(session.score(), 5);
}

class SessionFileTest : public ::testing::Test {
protected:
    // A folder of its own: the tests of this fixture run side by side.
    std::filesystem::path folder;
    std::string path;
    void SetUp() override {
        folder = MakeTempDir();
        path = (folder / std::string(kSettingsFileName)).string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

// Written and read again, every value of the session comes back; the field's
// part is written beside the session's keys.
TEST_F(SessionFileTest, WhatIsWrittenIsReadBack) {
    GameSession saved;
    saved.SetOptions({kMaster, 1, false, false});
    saved.autosave = true;
    saved.SetPaused(true);
    saved.gameSpeed = 1;
    saved.SetScore(987);
    saved.playerName = "Ann";
    saved.scores.Add(987, {"1-2-126", "Ann", "12"});
    OConfig store;
    std::string reason;
    ASSERT_TRUE(saved.WriteSettingsFile(
        path, store, [](OConfig& s) { s.SetInt("MolSize", 0); }, true, reason))
        << reason;

    GameSession read;
    OConfig readStore;
    bool newGameNeeded = false;
    ASSERT_EQ(read.ReadSettingsFile(path, readStore, newGameNeeded), GameSession::FileState::kUsable);
    EXPECT_TRUE(newGameNeeded);
    EXPECT_EQ(read.options(), saved.options());
    EXPECT_TRUE(read.autosave);
    EXPECT_TRUE(read.paused());
    EXPECT_EQ(read.gameSpeed, 1);
    EXPECT_EQ(read.score(), 987);
    EXPECT_EQ(read.playerName, "Ann");
    EXPECT_EQ(read.scores.GetText(), saved.scores.GetText());
    EXPECT_EQ(readStore.GetInt("MolSize", -1), 0) << "the field's part";
}

TEST_F(SessionFileTest, NoUsableFileGivesTheResetValues) {
    const struct {
        const char* name;
        const char* bytes;  // null: no file
        GameSession::FileState state;
    } cases[] = {
        {"no file", nullptr, GameSession::FileState::kAbsent},
        {"bytes of no settings file", "not a container", GameSession::FileState::kDamaged},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(path);
        if (c.bytes) {
            std::FILE* f = std::fopen(path.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fputs(c.bytes, f);
            std::fclose(f);
        }
        GameSession session;
        session.SetOptions({kMaster, 1, false, false});
        session.SetScore(12);
        session.playerName = "Bo";
        OConfig store;
        bool newGameNeeded = true;
        EXPECT_EQ(session.ReadSettingsFile(path, store, newGameNeeded), c.state) << c.name;
        EXPECT_FALSE(newGameNeeded) << c.name;
        EXPECT_EQ(session.options(), CFieldOptions{}) << c.name;
        EXPECT_EQ(session.score(), 0) << c.name;
        EXPECT_TRUE(session.playerName.empty()) << c.name;
    }
}

}  // namespace
