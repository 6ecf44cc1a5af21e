#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The code of the table of a game kind (0 strategy, 1 time-limited) and level
// (0 Novice, 1 Expert, 2 Master): gameKind * 100 + level in decimal.
std::string ScoresTableCode(int gameKind, int level);

// The text with every tab, carriage return and line feed turned into a
// space: what one field of a record line may hold.
std::string ScoresField(std::string_view text);

// Filler records keep every shown table at ten rows: named "NOBODY", score
// 0, dated "00-00-00" when the top ten opens and "USD" when a table is
// cleared. They are records like any other, kept in the settings file (ten
// per table survive a save).
inline constexpr std::string_view kFillerName = "NOBODY";
inline constexpr std::string_view kOpeningFillerDate = "00-00-00";
inline constexpr std::string_view kClearedFillerDate = "USD";

// The name as a record stores it: its first kMaxNameLength characters.
std::string CutName(std::string_view name);

// Rows of one shown top-ten table.
inline constexpr int kTopTenRows = 10;
// Characters of a player's name in a record.
inline constexpr int kMaxNameLength = 15;

// One top-ten entry. `table` is the code of its table, gameKind * 100 + level
// in decimal ("0", "1", "2", "100", "101", "102"), compared as text.
struct TScoresTableRec {
    std::string date;  // "%d-%d-%d" of day, month, years since 1900; filler: "00-00-00" or "USD"
    std::string name;  // at most 15 characters; filler: "NOBODY"
    std::string table;
};

// The records of all six top-ten tables, ascending by score. Equal scores stay
// in the order they were added, and readers walk from the end: the highest
// score first and, among equals, the most recently added first.
//
// Text form: one line per record, "date<TAB>name<TAB>table<TAB>score<LF>".
// Scores are read as atol does, so a "%7d" score with leading spaces reads.
class TScoresTable {
public:
    // A score and its record.
    using Entry = std::pair<int, TScoresTableRec>;

    std::multimap<int, TScoresTableRec> records;

    // Adds one record with its score; it goes after the records of equal
    // score already there.
    void Add(int score, TScoresTableRec record);

    // Adds `count` filler records dated `date` to `table`.
    void AddFiller(std::string_view table, std::string_view date, int count);

    // The text form, read only where the table comes from a file.
    // Adds every line of `text` that has exactly three tabs (carriage returns
    // dropped); other lines are skipped. Existing records stay.
    void AddText(std::string_view text);

    // Adds one line without its line feed: the fields up to the first, second
    // and third tab are date, name and table, the text after the last tab is
    // the score. Missing fields are empty, a missing score is 0.
    void AddLine(std::string_view line);

    void RemoveTable(std::string_view table);
    void Clear();

    // The text to store: each name keeps its ten best records per table.
    // Names are cut to kMaxNameLength characters, and a field holding a tab
    // or a line break has them written as spaces, so that it cannot split
    // its record or move it to another table.
    std::string GetText() const;

    // The first `count` records of `table`, highest score first.
    std::vector<Entry> Best(std::string_view table, int count) const;

    // Whether `score` earns a place in `table`: it is at least 1 and, once
    // recorded, would be among the kTopTenRows shown. A new record goes
    // before the equal scores already there, so a score equal to the tenth
    // shown qualifies; a table of fewer than ten records takes any score
    // of at least 1.
    bool Qualifies(std::string_view table, int score) const;
};

// The table two copies of the game agree on when both changed one settings
// file: `mine` is this copy's table, `base` the one it last read from the
// file or wrote to it, `stored` what the file holds now. A record (compared
// as its stored line) is kept as often as mine holds it, plus as many times
// more as the other copy added since `base`, minus as many as the other copy
// removed: every record either copy added stays, and a table one of them
// cleared stays cleared of what it held then. Records only the other copy
// has are added in score order after mine.
TScoresTable MergeScores(const TScoresTable& mine, const TScoresTable& base, const TScoresTable& stored);
