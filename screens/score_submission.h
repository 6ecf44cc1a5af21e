#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The score submission: the best record of a table travels to the score
// server as digits in the query of a web address that the browser opens.
//
//   record    score TAB level+1 TAB name TAB "kxr" TAB "exe"
//   checked   two check bytes before it: the sum of its bytes, and the sum of
//             its bytes each XOR the mask (both modulo 256)
//   scrambled byte i (check bytes first) XOR the byte before it (the start
//             value before the first) XOR table[i mod 10]
//   digits    each scrambled byte as three decimal digits, 000 to 255
//   address   the score server address, "cgi-bin/gameres.pl?g=kxr&e=", the digits

// The three values the score server unscrambles with.
struct SubmissionScramble {
    std::uint8_t mask;
    std::uint8_t start;
    std::array<std::uint8_t, 10> table;
};
inline constexpr SubmissionScramble kSubmissionScramble{
    0x5A, 0x3C, {0x17, 0x2B, 0x4D, 0x61, 0x8E, 0x93, 0xA5, 0xC7, 0xD9, 0xF0}};

inline constexpr std::string_view kSubmissionPath = "cgi-bin/gameres.pl?g=kxr&e=";

// The record of a score made on `level` (0 Novice, 1 Expert, 2 Master). A tab
// or line break in the name is sent as a space, so the record keeps its five
// fields.
std::string SubmissionRecord(int score, int level, std::string_view name);
// The record checked and scrambled into digits.
std::string EncodeSubmission(std::string_view record, const SubmissionScramble& scramble = kSubmissionScramble);
// The address that carries `digits` to the server at `server` (scheme and
// host, ending with a slash).
std::string SubmissionAddress(std::string_view server, std::string_view digits);
