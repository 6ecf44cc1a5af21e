#include "data/scores_table.h"

#include <algorithm>

#include "data/number_text.h"

namespace {

// A stored name keeps at most this many records per table.
constexpr int kKeptPerNameAndTable = 10;

struct SplitLine {
    TScoresTableRec rec;
    std::string score;  // the text after the last tab
    int tabs = 0;
};

// Tab-separated fields: the first three are date, name and table; fields
// between the third and the last tab are dropped.
SplitLine Split(std::string_view line, bool dropCarriageReturns) {
    SplitLine split;
    std::string field;
    for (char c : line) {
        if (c == '\t') {
            ++split.tabs;
            if (split.tabs == 1) split.rec.date = std::move(field);
            if (split.tabs == 2) split.rec.name = std::move(field);
            if (split.tabs == 3) split.rec.table = std::move(field);
            field.clear();
        } else if (c != '\r' || !dropCarriageReturns) {
            field += c;
        }
    }
    split.score = std::move(field);
    return split;
}

// A record's line as GetText stores it, without the line feed.
std::string StoredLine(int score, const TScoresTableRec& rec) {
    return ScoresField(rec.date) + "\t" + ScoresField(CutName(rec.name)) + "\t" + ScoresField(rec.table) + "\t" +
           std::to_string(score);
}

}  // namespace

std::string CutName(std::string_view name) {
    return std::string(name.substr(0, static_cast<std::size_t>(kMaxNameLength)));
}

void TScoresTable::AddText(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        SplitLine split = Split(text.substr(0, end), true);
        if (split.tabs == 3) records.emplace(ReadDecimalInt(split.score), std::move(split.rec));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

void TScoresTable::AddLine(std::string_view line) {
    SplitLine split = Split(line, false);
    records.emplace(ReadDecimalInt(split.score), std::move(split.rec));
}

void TScoresTable::Add(int score, TScoresTableRec record) { records.emplace(score, std::move(record)); }

void TScoresTable::AddFiller(std::string_view table, std::string_view date, int count) {
    for (int i = 0; i < count; ++i) Add(0, {std::string(date), std::string(kFillerName), std::string(table)});
}

void TScoresTable::RemoveTable(std::string_view table) {
    std::erase_if(records, [table](const auto& entry) { return entry.second.table == table; });
}

void TScoresTable::Clear() { records.clear(); }

std::string ScoresTableCode(int gameKind, int level) { return std::to_string(gameKind * 100 + level); }

std::string ScoresField(std::string_view text) {
    std::string field(text);
    std::replace_if(
        field.begin(), field.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return field;
}

std::string TScoresTable::GetText() const {
    std::string text;
    // Counted per (name, table) pair, so that "Bob10" in table "0" and "Bob"
    // in table "100" do not share one count.
    // Names count as they are stored, cut.
    std::map<std::pair<std::string, std::string_view>, int> counts;
    for (auto entry = records.rbegin(); entry != records.rend(); ++entry) {
        const TScoresTableRec& rec = entry->second;
        if (++counts[{CutName(rec.name), rec.table}] > kKeptPerNameAndTable) continue;
        text.append(StoredLine(entry->first, rec)).append("\n");
    }
    return text;
}

TScoresTable MergeScores(const TScoresTable& mine, const TScoresTable& base, const TScoresTable& stored) {
    // How many more (or fewer) times the other copy holds each line than base.
    std::map<std::string, int> otherChange;
    for (const auto& [score, rec] : stored.records) ++otherChange[StoredLine(score, rec)];
    for (const auto& [score, rec] : base.records) --otherChange[StoredLine(score, rec)];

    TScoresTable merged;
    for (const auto& [score, rec] : mine.records) {
        int& change = otherChange[StoredLine(score, rec)];
        if (change < 0) {
            ++change;  // removed by the other copy
            continue;
        }
        merged.records.emplace(score, rec);
    }
    for (const auto& [score, rec] : stored.records) {
        int& change = otherChange[StoredLine(score, rec)];
        if (change <= 0) continue;
        --change;  // added by the other copy
        merged.records.emplace(score, rec);
    }
    return merged;
}

std::vector<TScoresTable::Entry> TScoresTable::Best(std::string_view table, int count) const {
    std::vector<Entry> best;
    for (auto entry = records.rbegin(); entry != records.rend() && static_cast<int>(best.size()) < count; ++entry)
        if (entry->second.table == table) best.push_back(*entry);
    return best;
}

bool TScoresTable::Qualifies(std::string_view table, int score) const {
    if (score < 1) return false;
    const std::vector<Entry> shown = Best(table, kTopTenRows);
    return static_cast<int>(shown.size()) < kTopTenRows || score >= shown.back().first;
}
