// The settings file as the game screen reads and writes it.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "data/container.h"
#include "data/data_files.h"
#include "data/config.h"
#include "data/file_io.h"
#include "data/settings_file.h"
#include "data/settings_guard.h"
#include "game_screen_fixture.h"
#include "process_tests.h"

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
        EXPECT_TRUE(screen.session.sound()) << why;
        EXPECT_FALSE(screen.session.autosave) << why;
        EXPECT_FALSE(screen.session.paused()) << why;
        EXPECT_EQ(screen.session.level(), 0) << why;
        EXPECT_EQ(screen.session.gameSpeed, 3) << why;
        EXPECT_EQ(screen.session.score(), 0) << why;
        EXPECT_EQ(screen.session.gameKind(), 0) << why;
        EXPECT_TRUE(screen.session.cursor3d()) << why;
        EXPECT_TRUE(screen.session.playerName.empty()) << why;
        EXPECT_TRUE(screen.session.scores.records.empty()) << why;
    }
};

TEST_F(GameSettingsTest, FirstStartWithoutAFileTakesTheResetValuesAndStartsANewGame) {
    ExpectResetValues(*game, "no file");
    EXPECT_EQ(game->calls, (std::vector<std::string>{"resources", "NewGame", "load field"}));
    EXPECT_EQ(InterfaceSounds().soundOn, 1);
}

TEST_F(GameSettingsTest, EverythingSavedComesBack) {
    game->session.autosave = true;
    game->session.SetSound(false);
    game->session.SetLevel(2);
    game->session.gameSpeed = 1;
    game->session.SetScore(1234);
    game->session.SetGameKind(1);
    game->session.SetCursor3d(false);
    game->session.playerName = "Ann \"Q\"\t\\x\n\r\xE9";
    game->session.scores.AddText("1-1-100\tAnn\t102\t1234\n00-00-00\tNOBODY\t0\t0\n");
    App().newGameNeeded = true;
    const std::string scoresText = game->session.scores.GetText();
    game->SaveSettings();
    // A browser keeps files in memory: every save is handed on to lasting storage.
    EXPECT_EQ(fake.video->persistedFiles, (std::vector<std::string>{std::string(kSettingsFileName)}));

    App().newGameNeeded = false;
    auto again = Restart();
    EXPECT_TRUE(again->session.autosave);
    EXPECT_FALSE(again->session.sound());
    EXPECT_EQ(again->session.level(), 2);
    EXPECT_EQ(again->session.gameSpeed, 1);
    EXPECT_EQ(again->session.score(), 1234);
    EXPECT_EQ(again->session.gameKind(), 1);
    EXPECT_FALSE(again->session.cursor3d());
    EXPECT_EQ(again->session.playerName, "Ann \"Q\"\t\\x\n\r\xE9");
    EXPECT_EQ(again->session.scores.GetText(), scoresText);
    EXPECT_TRUE(NewGameNeeded());
    EXPECT_EQ(InterfaceSounds().soundOn, 0);
    EXPECT_EQ(again->calls, (std::vector<std::string>{"resources", "load field"})) << "autosave: no new game";
    EXPECT_EQ(again->ScoreDisplay()->digits[3]->subClip, 1) << "the saved score is shown";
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
        EXPECT_EQ(screen->session.sound(), c.sound) << c.text;
        EXPECT_EQ(screen->session.level(), c.level) << c.text;
        EXPECT_EQ(screen->session.gameKind(), 0) << c.text;
        EXPECT_EQ(screen->session.gameSpeed, 3) << c.text;
        EXPECT_TRUE(screen->session.cursor3d()) << c.text;
        if (c.reset) ExpectResetValues(*screen, c.text);
    }
}

// A damaged file is copied aside byte for byte before the next save replaces
// it, and the player is told once where the copy is; at most three copies
// stay.
TEST_F(GameSettingsTest, ADamagedOrForeignFileIsKeptAsideStartsWithTheResetValuesAndIsReplacedAtTheNextSave) {
    const std::string valid = "Game = {\n Options = {\n Level=2\n }\n Scores = {\n Table=\"\"\n }\n}\n";
    struct Case {
        const char* name;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"garbage", [] { std::ofstream("quarkfall.dat", std::ios::binary) << std::string(37, '\x5A'); }},
        {"empty", [] { std::ofstream("quarkfall.dat", std::ios::binary); }},
        {"another key", [&] { WriteSettings(valid, "12345678"); }},
        {"a truncated file",
         [&] {
             WriteSettings(valid);
             std::filesystem::resize_file("quarkfall.dat", 13);
         }},
        {"no scores table", [&] { WriteSettings("Game = {\n Options = {\n Level=2\n }\n}\n"); }},
    };
    for (const Case& c : cases) {
        c.write();
        std::string damaged;
        ASSERT_TRUE(ReadWholeFile("quarkfall.dat", damaged));
        fake.video->messageBoxes.clear();
        auto screen = Restart();
        ExpectResetValues(*screen, c.name);
        ASSERT_EQ(fake.video->messageBoxes.size(), 1u) << c.name;
        const std::string& told = fake.video->messageBoxes[0].text;
        const std::size_t at = told.find("quarkfall.dat.damaged-");
        ASSERT_NE(at, std::string::npos) << told;
        const std::string kept = told.substr(at, told.find(".\n", at) - at);
        EXPECT_EQ(told, "The settings file quarkfall.dat is damaged and could not be read.\nIt was kept as " + kept +
                            ".\nThe game starts with new options and empty top-ten tables.");
        std::string copy;
        ASSERT_TRUE(ReadWholeFile(kept, copy)) << kept << " " << c.name << " " << told;
        EXPECT_EQ(copy, damaged) << c.name;

        screen->session.SetLevel(1);
        screen->SaveSettings();
        std::string text;
        EXPECT_TRUE(ReadEncryptedFile(std::string(kSettingsFileName), text, kSettingsKeyText)) << c.name;
        game = std::move(screen);
        EXPECT_EQ(Restart()->session.level(), 1) << c.name;
        EXPECT_EQ(fake.video->messageBoxes.size(), 1u) << "told once: " << c.name;
    }
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        copies += entry.path().filename().string().starts_with("quarkfall.dat.damaged-");
    EXPECT_EQ(copies, kDamagedCopiesKept);
}

TEST_F(GameSettingsTest, AGameSavedWhilePausedComesBackPausedWithItsOverlays) {
    game->session.autosave = true;
    game->Pause();
    game->SaveSettings();
    auto again = Restart();
    EXPECT_TRUE(again->session.paused());
    EXPECT_NE(again->PauseOverlays()[0], nullptr);
    EXPECT_NE(again->PauseOverlays()[1], nullptr);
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

// A save that fails is shown with the file and the reason, once while the
// reason stays the same; the game goes on with its values, and the next save
// that works clears the failure.
TEST_F(GameSettingsTest, AFailedSaveIsShownWithTheFileAndTheReasonAndTheGameGoesOn) {
    std::ofstream("plain") << "a regular file";
    std::filesystem::create_directory("folder.dat");
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"plain/quarkfall.dat", "Not a directory"},  // unwritable: a path through a regular file
        {"folder.dat", "Is a directory"},            // a folder where the file should be
    };
    for (const Case& c : cases) {
        fake.video->messageBoxes.clear();
        game->settingsFileName = c.file;
        game->session.SetLevel(2);
        game->SaveSettings();
        game->SaveSettings();
        const std::string saying = std::string("could not save ") + c.file + ": ";
        const std::string failure = game->SaveFailure();
        ASSERT_EQ(failure.rfind(saying, 0), 0u) << failure;
        ExpectSystemReason(failure.substr(saying.size()), c.reason);
        ASSERT_EQ(fake.video->messageBoxes.size(), 1u) << c.file;
        EXPECT_EQ(fake.video->messageBoxes[0].caption, "3D Quarkfall");
        EXPECT_EQ(fake.video->messageBoxes[0].text,
                  "The game " + failure + ".\nThe game goes on and tries again at the next save.");
        EXPECT_EQ(game->session.level(), 2);
        EXPECT_TRUE(std::filesystem::is_directory("folder.dat"));
        EXPECT_TRUE(fake.video->persistedFiles.empty()) << "nothing was written, so nothing is kept";
    }
    game->settingsFileName = "quarkfall.dat";
    game->SaveSettings();
    EXPECT_EQ(game->SaveFailure(), "");
    EXPECT_EQ(Restart()->session.level(), 2);
}

// An installed game keeps its file in the user's data folder, made at the
// first save with the lock beside the file; a folder that cannot be made is
// shown like any failed save, and the game goes on.
TEST_F(GameSettingsTest, TheFirstSaveMakesTheSettingsFolder) {
    std::ofstream("plain") << "a regular file";
    struct Case {
        std::string folder;
        bool saved;
    };
    const Case cases[] = {
        {"home/.local/share/quarkfall", true},
        {"home/.local/share/quarkfall", true},  // there already
        {"plain/quarkfall", false},             // under a regular file
    };
    for (const Case& c : cases) {
        fake.video->messageBoxes.clear();
        game->settingsFileName = SettingsFilePath(c.folder);
        game->session.SetLevel(1);
        game->SaveSettings();
        EXPECT_EQ(std::filesystem::is_regular_file(c.folder + "/quarkfall.dat"), c.saved) << c.folder;
        EXPECT_EQ(game->SaveFailure().empty(), c.saved) << c.folder << ": " << game->SaveFailure();
        if (c.saved) {
            EXPECT_TRUE(std::filesystem::exists(c.folder + "/quarkfall.dat.lock")) << "the lock lies beside the file";
            EXPECT_TRUE(fake.video->messageBoxes.empty());
            continue;
        }
        const std::string failure = game->SaveFailure();
        EXPECT_NE(failure.find("its folder plain/quarkfall could not be made"), std::string::npos) << failure;
        ASSERT_EQ(fake.video->messageBoxes.size(), 1u);
        EXPECT_EQ(game->session.level(), 1);
    }
}

// The window's two keys: written as chosen, read back, and a file without
// them (or with a scale that makes no sense) keeps the automatic choice.
TEST_F(GameSettingsTest, TheWindowsChoiceComesBack) {
    struct Case {
        DisplayChoice saved;
        double written;  // written over the saved scale; 0: as saved
        bool fullscreen;
        double scale;
    };
    const Case cases[] = {
        {{true, 0}, 0, true, 0},     {{false, 2.5}, 0, false, 2.5},        {{true, 1.5}, 0, true, 1.5},
        {{false, 0}, 0.5, false, 0}, {{false, 0}, std::nan(""), false, 0}, {{false, 0}, 9, false, 0},
        {{false, 0}, 8, false, 8},   {{false, 0}, -2, false, 0},
    };
    for (const Case& c : cases) {
        game->session.display = c.saved;
        game->SaveSettings();
        if (c.written != 0) {
            OConfig store;
            std::string text;
            ASSERT_TRUE(ReadEncryptedFile("quarkfall.dat", text, kSettingsKeyText));
            store.Parse(text);
            store.SetDouble(settings_key::kWindowScale, c.written);
            ASSERT_TRUE(WriteEncryptedFile("quarkfall.dat", store.ToText(), kSettingsKeyText));
        }
        game = Restart();
        EXPECT_EQ(game->session.display.fullscreen, c.fullscreen) << c.saved.windowScale;
        EXPECT_DOUBLE_EQ(game->session.display.windowScale, c.scale) << c.written;
        EXPECT_EQ(ReadStoredDisplayChoice("quarkfall.dat").fullscreen, c.fullscreen);
    }
    OConfig store;
    DisplayChoice automatic;
    StoreDisplayChoice(store, automatic);
    EXPECT_EQ(store.ToText().find("WindowScale"), std::string::npos) << "no scale chosen, none written";
    EXPECT_FALSE(ReadStoredDisplayChoice("no-such-file.dat").fullscreen);
}

TEST_F(GameSettingsTest, AcceptedOptionsAreSavedAtOnce) {
    game->session.SetLevel(2);
    Probe(DialogId::Options)->Open(&current);
    Probe(DialogId::Options)->Close(1);
    EXPECT_FALSE(std::filesystem::exists("quarkfall.dat")) << "cancelled: nothing saved";
    Probe(DialogId::Options)->Open(&current);
    Probe(DialogId::Options)->Close(0);
    EXPECT_EQ(Restart()->session.level(), 2);
}

// A name far longer than a record holds (from an edited file) is stored cut
// to fifteen characters, as the player name and in the top-ten records.
TEST_F(GameSettingsTest, LongNamesAreCutWhenSaved) {
    const std::string longName(100000, 'N');
    game->session.playerName = longName;
    game->session.scores.AddLine("1-1-100\t" + longName + "\t0\t500");
    game->SaveSettings();
    EXPECT_LT(std::filesystem::file_size("quarkfall.dat"), 1000u);
    auto again = Restart();
    EXPECT_EQ(again->session.playerName, std::string(15, 'N'));
    ASSERT_EQ(again->session.scores.records.size(), 1u);
    EXPECT_EQ(again->session.scores.records.begin()->second.name, std::string(15, 'N'));
}

// Two copies of the game started on one folder, each entering its own score
// and saving, one after the other or both at once: the file keeps every
// entry of both (the saves take the file's lock and merge the tables).
// Copies in other processes are made with fork, which Windows does not have;
// the lock and the merge underneath are the same there.
#ifndef _WIN32
TEST_F(GameSettingsTest, TwoCopiesSavingOneFileKeepEveryTopTenEntry) {
    QF_SKIP_UNDER_NODE("other processes (fork)");
    game->session.scores.AddLine("1-1-100\tXena\t0\t70");
    game->SaveSettings();
    // A copy in a child process: it starts (reads the file), says so on
    // `ready`, waits for a byte on `go`, then enters `saves` scores, saving
    // after each; its exit code says whether every save worked.
    auto startCopy = [&](const std::string& name, int saves, int ready, int go) {
        const pid_t child = fork();
        if (child != 0) return child;
        bool ok = false;
        try {
            auto copy = MakeGame();
            char byte = 'r';
            ok = write(ready, &byte, 1) == 1 && read(go, &byte, 1) == 1;
            for (int i = 0; ok && i < saves; ++i) {
                copy->session.scores.AddLine("2-1-100\t" + name + std::to_string(i) + "\t0\t" +
                                             std::to_string(100 + i));
                copy->SaveSettings();
                ok = copy->SaveFailure().empty();
            }
        } catch (...) {
            ok = false;
        }
        _exit(ok ? 0 : 1);
    };
    auto endedWell = [](pid_t child) {
        int status = 0;
        return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    struct Case {
        const char* how;
        int saves;
        bool together;
    };
    for (const Case c : {Case{"one after the other", 1, false}, Case{"at once", 20, true}}) {
        int ready[2], goA[2], goB[2];
        ASSERT_EQ(pipe(ready) | pipe(goA) | pipe(goB), 0);
        const pid_t a = startCopy(std::string("A") + c.how[0], c.saves, ready[1], goA[0]);
        const pid_t b = startCopy(std::string("B") + c.how[0], c.saves, ready[1], goB[0]);
        char byte;
        for (int started = 0; started < 2; ++started)
            ASSERT_EQ(read(ready[0], &byte, 1), 1) << "both copies have read the file";
        bool aWell = true;
        ASSERT_EQ(write(goA[1], "g", 1), 1);
        if (!c.together) aWell = endedWell(a);
        ASSERT_EQ(write(goB[1], "g", 1), 1);
        if (c.together) aWell = endedWell(a);
        EXPECT_TRUE(aWell) << c.how;
        EXPECT_TRUE(endedWell(b)) << c.how;
        for (int fd : {ready[0], ready[1], goA[0], goA[1], goB[0], goB[1]}) close(fd);

        std::set<std::string> names;
        game = Restart();
        for (const auto& [score, rec] : game->session.scores.records) names.insert(rec.name);
        EXPECT_TRUE(names.count("Xena")) << c.how;
        for (const char* copy : {"A", "B"})
            for (int i = 0; i < c.saves; ++i)
                EXPECT_TRUE(names.count(copy + std::string(1, c.how[0]) + std::to_string(i)))
                    << c.how << " " << copy << i;
    }
}
#endif

}  // namespace
