// The top-ten screen: the table it shows, its filler, clearing a table,
// damaged tables, and the score submission.
#include <gtest/gtest.h>

#include "data/container.h"
#include "data/data_files.h"
#include "data/settings_file.h"
#include "dialog_fixture.h"
#include "platform/events.h"
#include "screens/score_submission.h"

namespace {

using dialog_fixture::DialogTest;

// The windows are installed on top of what DialogTest prepares, so its SetUp runs first. The two
// pointers belong to the game made there; a test that replaces game has to install its window
// again.
class Top10Test : public DialogTest {
protected:
    ATop10Wnd* top10 = nullptr;
    AClearTop10Wnd* clear = nullptr;
    void SetUp() override {
        DialogTest::SetUp();
        top10 = InstallTop10();
        clear = InstallClear();
    }
    // Builds one line of score text with four fields parted by tabs, the third naming the table:
    // Add("Ann", "0", 300) gives 1-1-125, Ann, 0 and 300.
    void Add(const std::string& name, const std::string& table, int score) {
        game->session.scores.AddLine("1-1-125\t" + name + "\t" + table + "\t" + std::to_string(score));
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> rows;
        for (const ATop10Wnd::Row& row : top10->shown) rows.push_back(row.name + " " + std::to_string(row.score));
        return rows;
    }
    static std::vector<std::string> Rows(std::vector<std::string> first) {
        first.resize(kTopTenRows, "NOBODY 0");
        return first;
    }
};

TEST_F(Top10Test, ShowsTheTableOfTheGamesKindAndLevel) {
    // All six tables are filled before any is opened, so a row from the wrong table would show.
    // Kind 1 at level 2, for example, has a best score of 1000 + 100 + 2 = 1102.
    for (int kind = 0; kind < 2; ++kind)
        for (int level = 0; level < 3; ++level) {
            const std::string code = ScoresTableCode(kind, level);
            Add("Best" + code, code, 1000 + kind * 100 + level);
            Add("Next" + code, code, 10);
        }
    for (int kind = 0; kind < 2; ++kind)
        for (int level = 0; level < 3; ++level) {
            const std::string code = ScoresTableCode(kind, level);
            game->session.SetGameKind(kind);
            game->session.SetLevel(level);
            dialogs.Open(DialogId::Top10);
            ASSERT_EQ(current, top10);
            EXPECT_EQ(Shown(),
                      Rows({"Best" + code + " " + std::to_string(1000 + kind * 100 + level), "Next" + code + " 10"}))
                << code;
            Key(plat::vk::Escape);
        }
}

// Filler keeps ten rows; opening again adds none.
TEST_F(Top10Test, FillerKeepsTenRowsWithoutGrowingTheScores) {
    Add("Ann", "0", 300);
    game->session.SetGameOverShown(true);
    for (int opening = 0; opening < 3; ++opening) {
        dialogs.Open(DialogId::Top10);
        EXPECT_FALSE(game->session.gameOverShown());
        EXPECT_EQ(Shown(), Rows({"Ann 300"}));
        // Ann's record plus ten filler records make 11, though only nine fillers fit under Ann.
        // The count has to be the same after all three openings, or the scores would grow with
        // each one.
        EXPECT_EQ(game->session.scores.records.size(), 11u) << opening;
        Key(plat::vk::Return);
        EXPECT_EQ(current, game.get());
    }
}

TEST_F(Top10Test, WithNoScoreTheClearAndSubmitButtonsHideAndCloseIsCentred) {
    struct Case {
        int score;
        bool buttons;
        double closeX;
    };
    // No record at all and a best score below zero count alike as no score: the close button then
    // moves to (530 - 30) / 2 = 250, and otherwise stands at 100 beside the others.
    const Case cases[] = {{0, false, (530 - 30) / 2}, {5, true, 100}, {-5, false, (530 - 30) / 2}};
    for (const Case& c : cases) {
        game->session.scores.Clear();
        if (c.score != 0) Add("P", "0", c.score);
        dialogs.Open(DialogId::Top10);
        EXPECT_EQ(top10->clearButton->visible, c.buttons) << c.score;
        EXPECT_EQ(top10->submitButton->visible, c.buttons) << c.score;
        EXPECT_EQ(top10->clearLabel->visible, c.buttons) << c.score;
        EXPECT_EQ(top10->submitLabel->visible, c.buttons) << c.score;
        EXPECT_EQ(top10->closeButton->x, c.closeX) << c.score;
        // Close, submit and clear share one middle line; each caption is
        // centred under its button, all three on one line.
        const double middle = top10->closeButton->y + top10->closeButton->height / 2;
        EXPECT_EQ(top10->clearButton->y + top10->clearButton->height / 2, middle) << c.score;
        EXPECT_EQ(top10->submitButton->y + top10->submitButton->height / 2, middle) << c.score;
        EXPECT_GT(middle, 500) << "under the ten rows";
        for (const auto& [button, label] : {std::pair<OClip*, OClip*>{top10->closeButton, top10->closeLabel},
                                            std::pair<OClip*, OClip*>{top10->clearButton, top10->clearLabel},
                                            std::pair<OClip*, OClip*>{top10->submitButton, top10->submitLabel}}) {
            EXPECT_NEAR(label->x + label->width / 2.0, button->x + button->width / 2.0, 1) << c.score;
            EXPECT_EQ(label->y, top10->closeLabel->y) << c.score;
            EXPECT_LE(label->y + label->height, 600 - 10) << "inside the frame";
        }
        Key(plat::vk::Escape);
    }
}

// Clearing empties the shown table only, after the confirmation's yes, and
// saves at once; no keeps everything.
TEST_F(Top10Test, ClearingOneTableLeavesTheOthers) {
    struct Case {
        int answer;
        std::vector<std::string> shownAfter;
    };
    const Case cases[] = {
        {plat::vk::Escape, Rows({"Ann 300", "Bob 200"})},
        {plat::vk::Return, Rows({})},
    };
    for (const Case& c : cases) {
        game->session.scores.Clear();
        Add("Ann", "0", 300);
        Add("Bob", "0", 200);
        // The codes 101 and 100 both contain a 0, so clearing by a partial match of the code would
        // take these records too.
        Add("Cid", "101", 100);
        Add("Dan", "100", 50);
        // Puts all four records into the file first, so what is read back below depends on this
        // case's answer and not on the case before.
        game->SaveSettings();
        dialogs.Open(DialogId::Top10);
        ClickOn(top10->clearButton);
        ASSERT_EQ(current, clear);
        Key(c.answer);
        ASSERT_EQ(current, top10);
        EXPECT_EQ(Shown(), c.shownAfter) << c.answer;
        // A second game reads the settings file while the top-ten window is still open, so a clear
        // that was saved only on closing would fail here. NOBODY in first place means that Ann and
        // Bob are both gone from the file.
        auto next = MakeGame();  // what the settings file holds now
        EXPECT_EQ(next->session.scores.Best("0", 1).at(0).second.name, c.answer == plat::vk::Return ? "NOBODY" : "Ann");
        EXPECT_EQ(next->session.scores.Best("101", 1).at(0).second.name, "Cid");
        EXPECT_EQ(next->session.scores.Best("100", 1).at(0).second.name, "Dan");
        Key(plat::vk::Escape);
    }
}

// A table damaged in the settings file shows what can be read.
TEST_F(Top10Test, ADamagedTableShowsWhatCanBeRead) {
    OConfig store;
    // Lines with missing or empty fields, or abc for a score, give no visible row. The long name
    // is cut to 15 characters and its score stops at 2147483647, the largest 32-bit int, which
    // puts it first. The control and high bytes are kept as they are, and Bob counts although his
    // line has no line end.
    store.SetString(settings_key::kScoresTable,
                    "1-1-125\tAnn\t0\t300\n"
                    "half a line\twithout\n"
                    "\t\t\t\n"
                    "1-1-125\tAVeryLongNameFromAnEditedFile\t0\t99999999999999\n"
                    "1-1-125\t\x01\x02\xFF~bold\t0\t20\n"
                    "\x80\x81\t\t0\tabc\n"
                    "1-1-125\tBob\t0\t200");
    ASSERT_TRUE(WriteEncryptedFile(game->settingsFileName, store.ToText(), kSettingsKeyText));
    // The old game is about to be replaced, so the pointer to its current screen is cleared first,
    // and top10 is installed again below for the new one.
    current = nullptr;
    game = MakeGame();  // reads the file
    game->Open(&current);
    top10 = InstallTop10();
    dialogs.Open(DialogId::Top10);
    ASSERT_EQ(current, top10);
    EXPECT_EQ(Shown(), Rows({"AVeryLongNameFr 2147483647", "Ann 300", "Bob 200", "\x01\x02\xFF~bold 20"}));
    current->Tick(30);
}

// The best record of the shown table goes to the configured server, the
// record scrambled as worked out in test_score_submission.cpp.
TEST_F(Top10Test, SubmitSendsTheBestRecordToTheScoreServer) {
    for (const char* server : {"https://quarkfall.example.org/", "https://scores.example.net/"}) {
        App().scoreServerAddress = server;
        fake.video->openedAddresses.clear();
        game->session.scores.Clear();
        Add("Ann", "1", 1250);
        Add("Bob", "1", 900);
        // Cid's 5000 is the highest score but stands in table 0; level 1 shows table 1, so Ann's
        // 1250 is the record to send.
        Add("Cid", "0", 5000);
        game->session.SetLevel(1);
        dialogs.Open(DialogId::Top10);
        ClickOn(top10->submitButton);
        EXPECT_EQ(current, game.get()) << server;
        EXPECT_EQ(fake.video->openedAddresses,
                  std::vector<std::string>{std::string(server) + "cgi-bin/gameres.pl?g=kxr&e=" +
                                           "249007130098137150156252226184056043042003157153222171196237"})
            << server;
    }
}

}  // namespace
