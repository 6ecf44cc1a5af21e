/*
 * Feeds high-score records to TScoresTable as tab-separated lines and checks what comes back out.
 * AddLine and AddText turn text into entries of `records`, which is sorted by score from lowest
 * up. Best and GetText go the other way, highest first, so the tests that look at `records`
 * directly either expect ascending order or walk it from rbegin. Small helpers flatten tables and
 * texts into string vectors, so that one comparison covers both content and order. The later tests
 * build on this to check when a score qualifies, how table codes are formed, and how two diverged
 * copies of a table merge.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/scores_table.h"

namespace {

// Puts the fields in stored order: date, name, table code, score. Nothing is escaped, so a tab
// inside a field would shift the ones after it.
std::string Line(const std::string& date, const std::string& name, const std::string& table, int score) {
    return date + "\t" + name + "\t" + table + "\t" + std::to_string(score);
}

// "name score" of each record, in walking order.
std::vector<std::string> Walk(const std::vector<TScoresTable::Entry>& entries) {
    std::vector<std::string> walked;
    for (const auto& [score, rec] : entries) walked.push_back(rec.name + " " + std::to_string(score));
    return walked;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    // The text must end in a line feed, because the step to end + 1 counts on one having been
    // found. An empty text gives no lines.
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

}  // namespace

TEST(ScoresTable, EqualScoresComeMostRecentFirst) {
    TScoresTable scores;
    scores.AddLine(Line("1-1-104", "first70", "0", 70));
    scores.AddLine(Line("1-1-104", "fifty", "0", 50));
    // Added last but equal to the first 70, so it must come out ahead of it; a plain sort by score
    // would leave that order open.
    scores.AddLine(Line("1-1-104", "second70", "0", 70));
    EXPECT_EQ(Walk(scores.Best("0", 10)), (std::vector<std::string>{"second70 70", "first70 70", "fifty 50"}));
    // The written text follows the same order as Best, ties included.
    EXPECT_EQ(Lines(scores.GetText()),
              (std::vector<std::string>{Line("1-1-104", "second70", "0", 70), Line("1-1-104", "first70", "0", 70),
                                        Line("1-1-104", "fifty", "0", 50)}));
}

TEST(ScoresTable, BestFillsATableWithFillerAfterItsScores) {
    TScoresTable scores;
    // The filler rows are ordinary records with score 0. Best does not invent them, which is why
    // the unused table 102 below comes back empty.
    for (int i = 0; i < 11; ++i) scores.AddLine(Line("00-00-00", "NOBODY", "101", 0));
    scores.AddLine(Line("1-2-105", "Ann", "101", 300));
    scores.AddLine(Line("1-2-105", "Bob", "101", 100));
    scores.AddLine(Line("1-2-105", "Cid", "101", 200));
    // The highest score of all, but in another table: it must neither appear in the list for 101
    // nor take up one of its ten places.
    scores.AddLine(Line("1-2-105", "Other", "1", 900));
    const std::vector<std::string> best = Walk(scores.Best("101", 10));
    ASSERT_EQ(best.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(best.begin(), best.begin() + 4),
              (std::vector<std::string>{"Ann 300", "Cid 200", "Bob 100", "NOBODY 0"}));
    // Three real scores leave seven of the ten places to filler; the other four of the eleven
    // filler rows are cut off.
    EXPECT_EQ(best.back(), "NOBODY 0");
    EXPECT_EQ(Walk(scores.Best("101", 1)), (std::vector<std::string>{"Ann 300"}));
    EXPECT_TRUE(scores.Best("102", 10).empty());
}

TEST(ScoresTable, TableCodesAreComparedAsText) {
    TScoresTable scores;
    scores.AddLine(Line("d", "a", "1", 5));
    // As a number this code would equal "1". Compared as text it is a table of its own, and it
    // survives the removal of "1" below.
    scores.AddLine(Line("d", "b", "01", 6));
    scores.AddLine(Line("d", "c", "1", 7));
    EXPECT_EQ(Walk(scores.Best("1", 10)), (std::vector<std::string>{"c 7", "a 5"}));
    scores.RemoveTable("1");
    EXPECT_EQ(Walk(scores.Best("01", 10)), (std::vector<std::string>{"b 6"}));
    EXPECT_EQ(scores.records.size(), 1u);
    scores.Clear();
    EXPECT_TRUE(scores.records.empty());
}

TEST(ScoresTable, GetTextKeepsTenRecordsPerNameAndTable) {
    TScoresTable scores;
    // Scores run from 10 to 120. Keeping the ten best drops 10 and 20, so the lowest left after
    // reloading is 30.
    for (int i = 1; i <= 12; ++i) scores.AddLine(Line("d", "Player", "1", i * 10));
    for (int i = 1; i <= 3; ++i) scores.AddLine(Line("d", "Player", "2", i));
    // Name and table text run together would make these one count.
    for (int i = 1; i <= 10; ++i) scores.AddLine(Line("d", "Bob10", "0", 1000 + i));
    // "Bob10" with "0" and "Bob" with "100" both join to "Bob100". Counted under that joined text,
    // only ten of these twenty records would be written.
    for (int i = 1; i <= 10; ++i) scores.AddLine(Line("d", "Bob", "100", 2000 + i));

    TScoresTable reloaded;
    reloaded.AddText(scores.GetText());
    EXPECT_EQ(reloaded.records.size(), 10u + 3u + 10u + 10u);
    // Asking for 20 rows shows that the limit of ten was applied by GetText and not by Best.
    const auto player1 = Walk(reloaded.Best("1", 20));
    ASSERT_EQ(player1.size(), 10u);
    EXPECT_EQ(player1.front(), "Player 120");
    EXPECT_EQ(player1.back(), "Player 30");
    EXPECT_EQ(reloaded.Best("2", 20).size(), 3u);
    EXPECT_EQ(reloaded.Best("0", 20).size(), 10u);
    EXPECT_EQ(reloaded.Best("100", 20).size(), 10u);
}

TEST(ScoresTable, TextRoundTripKeepsEveryField) {
    TScoresTable scores;
    scores.AddLine(Line("14-12-104", "Anonymous", "0", 12345));
    scores.AddLine(Line("USD", "NOBODY", "102", 0));
    // The three scores differ, so both tables walk in the same order and can be compared pairwise.
    // They also cover zero and a negative number.
    scores.AddLine(Line("1-1-100", "a b", "100", -7));
    TScoresTable reloaded;
    reloaded.AddText(scores.GetText());
    // The loop below moves `a` along without checking for its end, so the sizes must match first.
    ASSERT_EQ(reloaded.records.size(), 3u);
    auto a = scores.records.begin();
    for (auto b = reloaded.records.begin(); b != reloaded.records.end(); ++a, ++b) {
        EXPECT_EQ(a->first, b->first);
        EXPECT_EQ(a->second.date, b->second.date);
        EXPECT_EQ(a->second.name, b->second.name);
        EXPECT_EQ(a->second.table, b->second.table);
    }
}

TEST(ScoresTable, AddTextSkipsLinesWithoutExactlyThreeTabs) {
    TScoresTable scores;
    scores.AddText(
        "bad\tonly two\t1\n"
        "1-1-104\tAnn\t0\t    42\n"  // a score written with "%7d"
        "\n"
        "x\ty\tz\t1\textra\n"
        "2-2-104\tBob\t1\t7x\r\n"  // carriage return dropped, "7x" reads as 7
        "3-3-104\tCid\t2\t\n"      // no score: 0
        "4-4-104\tDan\t2\tabc\n"   // not a number: 0
        "5-5-104\tEve\t1\t99");    // last line without line feed
    // Walks from the lowest score up. Cid and Dan tie at 0 and stay in the order they were read.
    std::vector<std::string> read;
    for (const auto& [score, rec] : scores.records)
        read.push_back(rec.date + "|" + rec.name + "|" + rec.table + "|" + std::to_string(score));
    EXPECT_EQ(read, (std::vector<std::string>{"3-3-104|Cid|2|0", "4-4-104|Dan|2|0", "2-2-104|Bob|1|7",
                                              "1-1-104|Ann|0|42", "5-5-104|Eve|1|99"}));
}

TEST(ScoresTable, AddLineTakesTheScoreAfterTheLastTab) {
    TScoresTable scores;
    // Unlike AddText, AddLine takes a line with any number of tabs: the first three fields are
    // kept, the score follows the last tab, and what lies between is dropped.
    scores.AddLine("d\tn\tt\tdropped\t   15");
    // With a single tab the text after it, "n2", is also what gets read as the score. It is no
    // number, so the score is 0, and the table code stays empty.
    scores.AddLine("d2\tn2");
    ASSERT_EQ(scores.records.size(), 2u);
    const auto& [score, rec] = *scores.records.rbegin();
    EXPECT_EQ(score, 15);
    EXPECT_EQ(rec.date + "|" + rec.name + "|" + rec.table, "d|n|t");
    const auto& [score2, rec2] = *scores.records.begin();
    EXPECT_EQ(score2, 0);
    EXPECT_EQ(rec2.date + "|" + rec2.table, "d2|");
}

// A field that holds a tab or a line break (a name from an edited settings
// file) is written with spaces: its record stays one line, in its own table.
TEST(ScoresTable, GetTextKeepsEachRecordOnOneLineWhateverItsFieldsHold) {
    TScoresTable scores;
    // Placed in `records` directly, since AddLine would split the name at its tab.
    scores.records.emplace(50, TScoresTableRec{"1-1-100", "Ann\tEve", "0"});
    scores.records.emplace(40, TScoresTableRec{"1-1-100", "Bob\nX\tY\tZ", "1"});
    // Each break becomes one space and nothing is trimmed, so this table code is written as "2 "
    // with the space kept.
    scores.records.emplace(30, TScoresTableRec{"1\r-1", "Cy", "2\n"});
    const std::string text = scores.GetText();
    EXPECT_EQ(Lines(text),
              (std::vector<std::string>{Line("1-1-100", "Ann Eve", "0", 50), Line("1-1-100", "Bob X Y Z", "1", 40),
                                        Line("1 -1", "Cy", "2 ", 30)}));
    TScoresTable reloaded;
    reloaded.AddText(text);
    EXPECT_EQ(Walk(reloaded.Best("0", 10)), (std::vector<std::string>{"Ann Eve 50"}));
    EXPECT_EQ(Walk(reloaded.Best("1", 10)), (std::vector<std::string>{"Bob X Y Z 40"}));
}

// A score earns a place when it is at least 1 and, recorded, would be among
// the ten shown for its table; each case also records it and looks.
TEST(ScoresTable, AScoreQualifiesWhenItWouldBeShownOnceRecorded) {
    auto scoresOf = [](const std::string& table, std::vector<int> scores) {
        std::vector<std::string> lines;
        for (int s : scores) lines.push_back(Line("1-1-125", "P" + std::to_string(s), table, s));
        return lines;
    };
    // Ten scores 100 apart: tenFrom(100) gives 100 to 1000, so the tenth best is `lowest` itself.
    auto tenFrom = [](int lowest) {
        std::vector<int> scores;
        for (int i = 0; i < 10; ++i) scores.push_back(lowest + 100 * i);
        return scores;
    };
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        int score;
        bool qualifies;
    };
    std::vector<std::string> filler(11, Line("00-00-00", "NOBODY", "0", 0));
    std::vector<std::string> otherTable = scoresOf("1", tenFrom(1000));
    std::vector<std::string> eleven = scoresOf("0", tenFrom(100));
    // With the tenth at 100 and this one at 50, a score of 60 beats the lowest record yet would
    // not be shown. Qualifies must therefore look at the tenth place, not the last record.
    eleven.push_back(Line("d", "eleventh", "0", 50));
    const Case cases[] = {
        {"no records at all", {}, 1, true},
        {"no records, score 0", {}, 0, false},
        {"no records, a negative score", {}, -5, false},
        {"nine records", scoresOf("0", {900, 800, 700, 600, 500, 400, 300, 200, 100}), 1, true},
        {"ten, equal to the tenth", scoresOf("0", tenFrom(100)), 100, true},
        {"ten, below the tenth", scoresOf("0", tenFrom(100)), 99, false},
        {"ten, above the tenth", scoresOf("0", tenFrom(100)), 101, true},
        {"eleven, between the tenth and the eleventh", eleven, 60, false},
        {"eleven, equal to the tenth", eleven, 100, true},
        {"ten all equal", scoresOf("0", std::vector<int>(10, 500)), 500, true},
        {"ten all equal, one less", scoresOf("0", std::vector<int>(10, 500)), 499, false},
        {"filler rows", filler, 1, true},
        {"filler rows, score 0", filler, 0, false},
        {"another table full", otherTable, 1, true},
    };
    for (const Case& c : cases) {
        TScoresTable scores;
        for (const std::string& line : c.lines) scores.AddLine(line);
        // Asked before the score is recorded; afterwards the new record would itself be among the
        // ten.
        EXPECT_EQ(scores.Qualifies("0", c.score), c.qualifies) << c.what;
        // Being the most recent, the new record comes ahead of older equal ones. That is why a
        // score equal to the tenth qualifies: 100 pushes the old 100 to eleventh place.
        scores.AddLine(Line("1-1-125", "NEW", "0", c.score));
        bool shown = false;
        for (const auto& entry : scores.Best("0", kTopTenRows)) shown = shown || entry.second.name == "NEW";
        // Scores below 1 are left out because the two answers may differ there: a 0 in an empty
        // table is shown, though it does not qualify.
        if (c.score >= 1) {
            EXPECT_EQ(shown, c.qualifies) << c.what << ": recorded and shown must agree";
        }
    }
}

TEST(ScoresTable, TableCodesOfEachKindAndLevel) {
    EXPECT_EQ(ScoresTableCode(0, 0), "0");
    EXPECT_EQ(ScoresTableCode(0, 2), "2");
    // The first argument adds 100 to the level, so the two kinds do not share a table at these
    // levels.
    EXPECT_EQ(ScoresTableCode(1, 0), "100");
    EXPECT_EQ(ScoresTableCode(1, 2), "102");
}

// A name longer than a record holds is stored cut, and counts as the cut
// name towards its ten per table.
TEST(ScoresTable, GetTextCutsLongNames) {
    TScoresTable table;
    const std::string longName(100000, 'L');
    table.AddLine(Line("1-1-100", longName, "0", 50));
    // Differs from the long name only after the fifteenth character, so both records are written
    // under the same name.
    table.AddLine(Line("1-1-100", std::string(15, 'L') + "other", "0", 40));
    EXPECT_EQ(Lines(table.GetText()), (std::vector<std::string>{Line("1-1-100", std::string(15, 'L'), "0", 50),
                                                                Line("1-1-100", std::string(15, 'L'), "0", 40)}));
    EXPECT_EQ(CutName(longName), std::string(15, 'L'));
    EXPECT_EQ(CutName("Ann"), "Ann");
}

// Two copies of the game saving one file: what each added since the file
// was last read stays, what either removed stays removed.
TEST(ScoresTable, MergeKeepsWhatEitherCopyAddedAndDropsWhatEitherRemoved) {
    const std::string x = Line("1-1-100", "Xena", "0", 70);
    const std::string y = Line("1-1-100", "Yuri", "0", 60);
    const std::string alpha = Line("2-1-100", "Alpha", "0", 90);
    const std::string bravo = Line("2-1-100", "Bravo", "0", 80);
    const std::string filler = Line("00-00-00", "NOBODY", "0", 0);
    struct Case {
        const char* what;
        // `mine` is this copy's table, `base` the file as last read and `stored` the file as it is
        // now. Records count by number: in the case with the same record twice, two in mine less
        // one in base is one added, which joins the two stored to make three.
        std::vector<std::string> mine, base, stored, merged;  // merged in walking order
    };
    const Case cases[] = {
        {"the other copy added Alpha", {x, y}, {x, y}, {alpha, x, y}, {alpha, x, y}},
        {"both added", {x, bravo}, {x}, {alpha, x}, {alpha, bravo, x}},
        {"this copy added", {x, bravo}, {x}, {x}, {bravo, x}},
        {"this copy cleared the table", {filler}, {x, y}, {alpha, x, y}, {alpha, filler}},
        {"the other copy cleared the table", {x, y, bravo}, {x, y}, {filler}, {bravo, filler}},
        {"the same record twice, once added by each", {x, x}, {x}, {x, x}, {x, x, x}},
        {"nothing changed", {x, y}, {x, y}, {x, y}, {x, y}},
        {"no base: a first save", {bravo}, {}, {alpha}, {alpha, bravo}},
    };
    auto tableOf = [](const std::vector<std::string>& lines) {
        TScoresTable table;
        for (const std::string& line : lines) table.AddLine(line);
        return table;
    };
    for (const Case& c : cases) {
        const TScoresTable merged = MergeScores(tableOf(c.mine), tableOf(c.base), tableOf(c.stored));
        std::vector<std::string> walked;
        // Walks from the highest score down to match `merged`, and rebuilds whole lines so that
        // dates and table codes are compared too.
        for (auto entry = merged.records.rbegin(); entry != merged.records.rend(); ++entry)
            walked.push_back(Line(entry->second.date, entry->second.name, entry->second.table, entry->first));
        EXPECT_EQ(walked, c.merged) << c.what;
    }
}
