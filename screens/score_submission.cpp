/*
 * Builds a score submission in three steps that share no state: SubmissionRecord makes the text,
 * EncodeSubmission turns it into digits, and SubmissionAddress appends those to the server
 * address.
 */
#include "screens/score_submission.h"

#include <cstdio>
#include <vector>

#include "data/scores_table.h"

std::string SubmissionRecord(int score, int level, std::string_view name) {
    return std::to_string(score) + "\t" + std::to_string(level + 1) + "\t" + ScoresField(name) + "\tkxr\texe";
}

std::string EncodeSubmission(std::string_view record, const SubmissionScramble& scramble) {
    std::uint8_t sum = 0, maskedSum = 0;
    for (char c : record) {
        const auto b = static_cast<std::uint8_t>(c);
        sum = static_cast<std::uint8_t>(sum + b);
        maskedSum = static_cast<std::uint8_t>(maskedSum + (b ^ scramble.mask));
    }
    std::vector<std::uint8_t> bytes{sum, maskedSum};
    for (char c : record) bytes.push_back(static_cast<std::uint8_t>(c));

    std::string digits;
    digits.reserve(bytes.size() * 3);
    std::uint8_t previous = scramble.start;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // With the default scramble, the record "A" (0x41) has the check bytes 0x41 and 0x1B; the
        // first becomes 0x41 ^ 0x3C ^ 0x17 = 0x6A, written "106".
        const int scrambled = bytes[i] ^ previous ^ scramble.table[i % scramble.table.size()];
        char group[4];
        std::snprintf(group, sizeof group, "%03d", scrambled);
        digits += group;
        // The chain runs on the plain byte, not the scrambled one, so decoding must go from the
        // front.
        previous = bytes[i];
    }
    return digits;
}

std::string SubmissionAddress(std::string_view server, std::string_view digits) {
    std::string address(server);
    address.append(kSubmissionPath).append(digits);
    return address;
}
