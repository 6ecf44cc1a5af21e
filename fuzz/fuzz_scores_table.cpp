// TScoresTable's text reader on arbitrary bytes. The stored text of what it
// read must read back to the same records (in some order among equal scores).
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/scores_table.h"

namespace {

std::vector<std::string> SortedLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    TScoresTable scores;
    scores.AddText(input);
    // AddLine keeps carriage returns, which the text reader drops; the game
    // never puts one into a line.
    std::string line(input.substr(0, input.find('\n')));
    std::erase(line, '\r');
    scores.AddLine(line);
    const std::string text = scores.GetText();

    TScoresTable reloaded;
    reloaded.AddText(text);
    if (SortedLines(reloaded.GetText()) != SortedLines(text)) __builtin_trap();

    for (const auto& [score, rec] : scores.records) reloaded.Best(rec.table, 10);
    if (!scores.records.empty()) reloaded.RemoveTable(scores.records.begin()->second.table);
    return 0;
}
