// The game-over screen: who is asked for a name, what the name field takes,
// and what is recorded and saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "dialog_fixture.h"
#include "platform/events.h"

namespace {

using dialog_fixture::DialogTest;

class GameOverTest : public DialogTest {
protected:
    AGameOverWnd* gameOver = nullptr;
    ATop10Wnd* top10 = nullptr;
    // The base set-up runs first because it makes the game into which both screens are installed.
    void SetUp() override {
        DialogTest::SetUp();
        gameOver = InstallGameOver();
        top10 = InstallTop10();
    }
    // The score is set before GameOver, which decides by it whether to ask for a name. Earlier
    // sounds are dropped so that a test sees only those of the ending.
    void EndGame(int score) {
        game->session.SetScore(score);
        TakeSounds();
        game->GameOver();
    }
    // The game screen as the next start reads it from the settings file.
    std::unique_ptr<game_fixture::RecordingGameScreen> NextStart() { return MakeGame(); }
    // Looks only at the table with key "0", the one for level 0 and game kind 0; a test that
    // changes either has to ask for another key.
    std::vector<std::string> NamesShownIn(const TScoresTable& scores) const {
        std::vector<std::string> names;
        for (const auto& [score, rec] : scores.Best("0", kTopTenRows)) names.push_back(rec.name);
        return names;
    }
};

TEST(GameOverText, RecordDates) {
    std::tm when{};
    // tm_mon counts from 0, so 11 is written as 12, while tm_year is written as it stands, without
    // adding 1900.
    when.tm_mday = 14, when.tm_mon = 11, when.tm_year = 104;
    EXPECT_EQ(ScoreDate(when), "14-12-104");
    when.tm_mday = 1, when.tm_mon = 0, when.tm_year = 125;
    EXPECT_EQ(ScoreDate(when), "1-1-125");
}

// The last name entered (perhaps from an edited settings file) as the name
// field starts with it, and a field's text as it is recorded.
TEST(GameOverText, NamesAreCleanedBeforeTheFieldAndBeforeTheTable) {
    struct Case {
        std::string name, clean;
    };
    // Control characters go first and the cut to fifteen comes after: three line feeds before
    // seventeen letters still leave fifteen letters, where cutting first would leave twelve. A
    // name of spaces alone counts as empty, yet spaces around a real name stay.
    const Case cases[] = {
        {"", "Anonymous"},
        {"   ", "Anonymous"},
        {" Bob ", " Bob "},
        {"Ann\tEve\nX\r", "AnnEveX"},
        {"\x01\x7F\x85\t", "Anonymous"},
        {"Zo\xEB \"Q\" \\", "Zo\xEB \"Q\" \\"},
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNO"},
        {"\n\n\nABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNO"},
    };
    for (const Case& c : cases) EXPECT_EQ(CleanPlayerName(c.name), c.clean) << c.name;
}

TEST_F(GameOverTest, OpeningAsksForANameOnlyForAScoreThatEarnsAPlace) {
    struct Case {
        int score;
        int tableLowest;  // -1: no records; else ten records from this score up
        int result;       // what the field reports: 2 won, 1 lost
        bool asks;
    };
    // Zero never earns a place, even in an empty table. With ten records from 100 to 109, a score
    // equal to the lowest still earns one and 99 does not.
    const Case cases[] = {
        {0, -1, 1, false}, {1, -1, 2, true}, {500, 100, 1, true}, {100, 100, 2, true}, {99, 100, 1, false},
    };
    for (const Case& c : cases) {
        game->session.scores.Clear();
        // With -1 the condition fails at once and the table stays empty.
        for (int i = 0; c.tableLowest >= 0 && i < 10; ++i)
            game->session.scores.AddLine("d\tP\t0\t" + std::to_string(c.tableLowest + i));
        game->gameResult = c.result;
        // The file and the flag are reset in each round, so finding them set below proves that
        // this opening did it.
        std::filesystem::remove(game->settingsFileName);
        App().newGameNeeded = false;
        EndGame(c.score);
        ASSERT_EQ(current, gameOver) << c.score;
        EXPECT_EQ(gameOver->nameField != nullptr, c.asks) << c.score;
        EXPECT_EQ(gameOver->nameFrame != nullptr, c.asks) << c.score;
        // Asking for a name moves the score panel up by 60 pixels and the headline by 40.
        EXPECT_EQ(gameOver->scorePanel->y, c.asks ? 105 : 165) << c.score;
        EXPECT_EQ(gameOver->headline->y, c.asks ? 75 : 115) << c.score;
        EXPECT_EQ(gameOver->finalScore->digits[0]->x, gameOver->scorePanel->x + 50);
        // The second digit starts 16 pixels after the first: 8 for the digit's width and 8 for the
        // gap.
        EXPECT_EQ(gameOver->finalScore->digits[1]->x, gameOver->scorePanel->x + 50 + 8 + 8) << "8 pixels apart";
        if (c.asks) {
            EXPECT_TRUE(gameOver->nameField->focused);
            EXPECT_EQ(gameOver->nameField->maxLength, 15);
        }
        // The order counts: the sound of the result comes before that of the opening dialog.
        EXPECT_EQ(TakeSounds(), (std::vector<int>{c.result == 2 ? kSoundWon : kSoundLost, kSoundDialogOpen}));
        EXPECT_TRUE(NewGameNeeded()) << c.score;
        EXPECT_TRUE(std::filesystem::exists(game->settingsFileName)) << "saved at the opening";
        Key(plat::vk::Escape);
    }
}

// Typed and pasted names, the field starting with "Anonymous" selected:
// what is recorded, shown, kept as the player's name and read back
// from the settings file at the next start.
TEST_F(GameOverTest, TheNameTypedOrPastedIsRecordedSafely) {
    // Fifteen is the field's limit, so with the starting text selected these presses empty it
    // whatever its length.
    auto clearField = [this] {
        for (int i = 0; i < 15; ++i) Key(plat::vk::Delete);
    };
    struct Case {
        const char* what;
        std::function<void()> edit;
        std::string recorded;
    };
    // The edits run later, when the game-over screen is current, so `current` in them means that
    // screen. Typing refuses characters beyond ASCII, although CleanPlayerName would keep a letter
    // such as 0xEB.
    const Case cases[] = {
        {"typed", [&] { clearField(), Type("Tester"); }, "Tester"},
        {"typed over the selected name", [&] { Type("Bob"); }, "Bob"},
        {"pasted over the selected name",
         [&] {
             fake.video->clipboard = "Eve";
             current->OnKeyDown('V', plat::kModCtrl);
         },
         "Eve"},
        {"accepted at once", [] {}, "Anonymous"},
        {"selection removed by Backspace, then typed", [&] { Type("\bZoe"); }, "Zoe"},
        {"selection ended by End, then typed", [&] { Key(plat::vk::End), Type("2"); }, "Anonymous2"},
        {"selection ended by Home, then typed", [&] { Key(plat::vk::Home), Type("Mr "); }, "Mr Anonymous"},
        {"too long", [&] { clearField(), Type("ABCDEFGHIJKLMNOPQRS"); }, "ABCDEFGHIJKLMNO"},
        {"tabs, line feeds and quotes", [&] { clearField(), Type("a\tb\nc\"d'e"); }, "abc\"d'e"},
        {"beyond ASCII", [&] { clearField(), Type("\xE9t\xE9\xFF"); }, "t"},
        {"pasted",
         [&] {
             clearField();
             fake.video->clipboard = "Ann\tEve\nX\"Q\\";
             current->OnKeyDown('V', plat::kModCtrl);
         },
         "AnnEveX\"Q\\"},
        {"emptied", [&] { clearField(); }, "Anonymous"},
        {"spaces", [&] { clearField(), Type("   "); }, "Anonymous"},
    };
    for (const Case& c : cases) {
        game->session.scores.Clear();
        // Without this the field would start with the name of the round before instead of
        // "Anonymous".
        game->session.playerName.clear();
        EndGame(4321);
        ASSERT_NE(gameOver->nameField, nullptr) << c.what;
        c.edit();
        Key(plat::vk::Return);
        ASSERT_EQ(current, top10) << c.what;
        EXPECT_EQ(game->session.playerName, c.recorded) << c.what;
        EXPECT_EQ(top10->shown[0].name, c.recorded) << c.what;
        EXPECT_EQ(top10->shown[0].score, 4321) << c.what;
        EXPECT_EQ(gameOver->nameField, nullptr) << c.what;
        // A second game built from the settings file shows that the name and the record were
        // saved, not just held in memory.
        auto next = NextStart();
        EXPECT_EQ(next->session.playerName, c.recorded) << c.what;
        const std::vector<std::string> names = NamesShownIn(next->session.scores);
        ASSERT_FALSE(names.empty()) << c.what;
        EXPECT_EQ(names[0], c.recorded) << c.what;
        // Closes the top-ten screen, so that the next round ends its game from the game screen.
        Key(plat::vk::Escape);
    }
}

TEST_F(GameOverTest, AScoreTooLargeForTheDigitsIsRecordedWholeAndShownCapped) {
    game->session.SetLevel(2);
    game->session.SetGameKind(1);
    EndGame(123456789);
    // The shift binds before the mask, so this compares the green byte, which holds the number of
    // the digit shown. Nine everywhere is the cap.
    for (const OClip* digit : gameOver->finalScore->digits)
        EXPECT_EQ(screen_fixtures::ShownColour(digit) >> 8 & 0xFF, 9);
    Key(plat::vk::Return);
    ASSERT_EQ(current, top10);
    // Level 2 with game kind 1 has its own table, under the key "102".
    const auto best = game->session.scores.Best("102", 1);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].first, 123456789);
    EXPECT_EQ(best[0].second.name, "Anonymous");
    std::tm today{};
    const std::time_t now = std::time(nullptr);
#ifdef _WIN32
    // Windows takes the result first and the time second; the POSIX function takes them the other
    // way round.
    localtime_s(&today, &now);
#else
    localtime_r(&now, &today);
#endif
    EXPECT_EQ(best[0].second.date, ScoreDate(today));
    // The temporary game lives until the end of the statement, and at() throws if no record came
    // back.
    EXPECT_EQ(NextStart()->session.scores.Best("102", 1).at(0).first, 123456789) << "stored whole";
}

TEST_F(GameOverTest, LeavingEndsTheGameOverAndOnlyAcceptingWithANameRecords) {
    struct Case {
        int score;
        int key;
        const char* after;  // the screen current afterwards
        bool recorded;
    };
    // A score of 0 brings up no name field, so Enter then leads back to the game just as Escape
    // does.
    const Case cases[] = {
        {700, plat::vk::Return, "top ten", true},
        {700, plat::vk::Escape, "game", false},
        {0, plat::vk::Return, "game", false},
        {0, plat::vk::Escape, "game", false},
    };
    for (const Case& c : cases) {
        game->session.scores.Clear();
        EndGame(c.score);
        ASSERT_TRUE(game->session.gameOverShown());
        Key(c.key);
        // The cast gives both branches one pointer type, and wrapping the text in std::string
        // compares its letters rather than addresses.
        EXPECT_EQ(current, std::string(c.after) == "top ten" ? static_cast<OEngine*>(top10) : game.get()) << c.key;
        EXPECT_FALSE(game->session.gameOverShown()) << c.key;
        EXPECT_TRUE(NewGameNeeded()) << c.key;
        const auto best = game->session.scores.Best("0", 1);
        // The emptiness test comes first because best[0] may be read only when there is a record.
        EXPECT_EQ(!best.empty() && best[0].first == c.score && c.score > 0, c.recorded) << c.key;
        EXPECT_EQ(gameOver->nameField, nullptr);
        if (current != game.get()) Key(plat::vk::Escape);
        // Back on the game screen, the next tick starts the new game.
        game->calls.clear();
        // One tick is enough, and the calls were cleared before it, so NewGame must be the only
        // call it makes.
        game->Tick(30);
        EXPECT_EQ(game->calls, std::vector<std::string>{"NewGame"}) << c.key;
    }
}

}  // namespace
