// The settings file as the game screen reads and writes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "data/container.h"
#include "data/data_files.h"
#include "game_screen_fixture.h"

namespace {

using game_fixture::GameScreenTest;

struct GameSettingsTest : GameScreenTest {
    // A settings file holding `text`, enciphered with `key`.
    static void WriteSettings(const std::string& text, std::string_view key = kSettingsKeyText) {
        ASSERT_TRUE(WriteEncryptedFile(std::string(kSettingsFileName), text, key));
    }
    // The options a fresh start reads, with the hooks it called.
    std::unique_ptr<game_fixture::RecordingGameScreen> Restart() {
        game.reset();
        return MakeGame();
    }
    static void ExpectResetValues(const AGameWnd& screen, const char* why) {
        EXPECT_TRUE(screen.sound) << why;
        EXPECT_FALSE(screen.autosave) << why;
        EXPECT_FALSE(screen.paused) << why;
        EXPECT_EQ(screen.level, 0) << why;
        EXPECT_EQ(screen.gameSpeed, 3) << why;
        EXPECT_EQ(screen.score, 0) << why;
        EXPECT_EQ(screen.gameKind, 0) << why;
        EXPECT_TRUE(screen.cursor3d) << why;
        EXPECT_TRUE(screen.playerName.empty()) << why;
        EXPECT_TRUE(screen.scores.records.empty()) << why;
    }
};

TEST_F(GameSettingsTest, FirstStartWithoutAFileTakesTheResetValuesAndStartsANewGame) {
    ExpectResetValues(*game, "no file");
    EXPECT_EQ(game->calls, (std::vector<std::string>{"resources", "NewGame", "load field"}));
    EXPECT_EQ(InterfaceSounds().soundOn, 1);
}

TEST_F(GameSettingsTest, EverythingSavedComesBack) {
    game->autosave = true;
    game->sound = false;
    game->level = 2;
    game->gameSpeed = 1;
    game->score = 1234;
    game->gameKind = 1;
    game->cursor3d = false;
    game->playerName = "Ann \"Q\"\t\\x\n\r\xE9";
    game->scores.AddText("1-1-100\tAnn\t102\t1234\n00-00-00\tNOBODY\t0\t0\n");
    App().newGameNeeded = true;
    const std::string scoresText = game->scores.GetText();
    game->SaveSettings();
    // A browser keeps files in memory: every save is handed on to lasting storage.
    EXPECT_EQ(fake.video->persistedFiles, (std::vector<std::string>{std::string(kSettingsFileName)}));

    App().newGameNeeded = false;
    auto again = Restart();
    EXPECT_TRUE(again->autosave);
    EXPECT_FALSE(again->sound);
    EXPECT_EQ(again->level, 2);
    EXPECT_EQ(again->gameSpeed, 1);
    EXPECT_EQ(again->score, 1234);
    EXPECT_EQ(again->gameKind, 1);
    EXPECT_FALSE(again->cursor3d);
    EXPECT_EQ(again->playerName, "Ann \"Q\"\t\\x\n\r\xE9");
    EXPECT_EQ(again->scores.GetText(), scoresText);
    EXPECT_TRUE(NewGameNeeded());
    EXPECT_EQ(InterfaceSounds().soundOn, 0);
    EXPECT_EQ(again->calls, (std::vector<std::string>{"resources", "load field"})) << "autosave: no new game";
    EXPECT_EQ(again->scoreDisplay->digits[3]->subClip, 1) << "the saved score is shown";
}

// The one difference between the two defaults: a file without the sound key
// turns sound off, no file at all turns it on.
TEST_F(GameSettingsTest, MissingKeysReadAsTheirDefaultsAndAFileWithoutScoresIsReset) {
    struct Case {
        const char* text;
        bool sound, reset;
        int level;
    };
    const Case cases[] = {
        {"Game = {\n Scores = {\n Table=\"\"\n }\n}\n", false, false, 0},
        {"Game = {\n Options = {\n Level=2\n Sound=1\n }\n Scores = {\n Table=\"\"\n }\n}\n", true, false, 2},
        {"Game = {\n Options = {\n Level=2\n Sound=0\n }\n}\n", true, true, 0},
        {"Game = {\n Options = {\n Level=7\n GameKind=-1\n }\n Scores = {\n Table=\"\"\n }\n}\n", false, false, 0},
        {"Game = {\n Options = {\n Level=2\n }\n Scores = {\n Table=\"a\\tb", true, true, 0},  // cut short
    };
    for (const Case& c : cases) {
        WriteSettings(c.text);
        auto screen = Restart();
        EXPECT_EQ(screen->sound, c.sound) << c.text;
        EXPECT_EQ(screen->level, c.level) << c.text;
        EXPECT_EQ(screen->gameKind, 0) << c.text;
        EXPECT_EQ(screen->gameSpeed, 3) << c.text;
        EXPECT_TRUE(screen->cursor3d) << c.text;
        if (c.reset) ExpectResetValues(*screen, c.text);
    }
}

TEST_F(GameSettingsTest, ADamagedOrForeignFileStartsWithTheResetValuesAndIsReplacedAtTheNextSave) {
    const std::string valid = "Game = {\n Options = {\n Level=2\n }\n Scores = {\n Table=\"\"\n }\n}\n";
    struct Case {
        const char* name;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"garbage", [] { std::ofstream("quarkfall.dat", std::ios::binary) << std::string(37, '\x5A'); }},
        {"empty", [] { std::ofstream("quarkfall.dat", std::ios::binary); }},
        {"another key", [&] { WriteSettings(valid, "12345678"); }},
        {"a truncated file", [&] {
             WriteSettings(valid);
             std::filesystem::resize_file("quarkfall.dat", 13);
         }},
    };
    for (const Case& c : cases) {
        c.write();
        auto screen = Restart();
        ExpectResetValues(*screen, c.name);
        screen->level = 1;
        screen->SaveSettings();
        std::string text;
        EXPECT_TRUE(ReadEncryptedFile(std::string(kSettingsFileName), text, kSettingsKeyText)) << c.name;
        game = std::move(screen);
        EXPECT_EQ(Restart()->level, 1) << c.name;
    }
}

TEST_F(GameSettingsTest, AGameSavedWhilePausedComesBackPausedWithItsOverlays) {
    game->autosave = true;
    game->Pause();
    game->SaveSettings();
    auto again = Restart();
    EXPECT_TRUE(again->paused);
    EXPECT_NE(again->pauseOverlays[0], nullptr);
    EXPECT_NE(again->pauseOverlays[1], nullptr);
}

TEST_F(GameSettingsTest, TheFieldWritesIntoAnEmptiedStoreAndReadsItBack) {
    game->fieldKey = "Mol1.posx";
    game->calls.clear();
    game->SaveSettings();
    EXPECT_EQ(game->calls, (std::vector<std::string>{"save field into an empty store"}));
    auto again = Restart();
    again->fieldKey = "Mol1.posx";
    again->LoadSettings();
    EXPECT_EQ(again->fieldValue, 7);

    again->fieldKey.clear();
    again->SaveSettings();
    game = std::move(again);
    auto third = Restart();
    third->fieldKey = "Mol1.posx";
    third->LoadSettings();
    EXPECT_EQ(third->fieldValue, -1) << "no key of an earlier save stays in the file";
}

TEST_F(GameSettingsTest, AFileThatCannotBeWrittenKeepsTheValuesInMemory) {
    game->settingsFileName = "no/such/folder/quarkfall.dat";
    game->level = 2;
    game->SaveSettings();
    EXPECT_EQ(game->level, 2);
    EXPECT_FALSE(std::filesystem::exists(game->settingsFileName));
    EXPECT_TRUE(fake.video->persistedFiles.empty()) << "nothing was written, so nothing is kept";
}

}  // namespace
