/*
 * Checks the conversion between Latin-1 and UTF-8 in both directions. Each Latin-1 character has a
 * UTF-8 form, so that way loses nothing; the way back drops characters above U+00FF and malformed
 * bytes and keeps the text around them.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text_codec.h"

namespace {

TEST(TextCodec, EveryLatin1CharacterSurvivesTheRoundTrip) {
    std::string all;
    // Zero is left out, which gives 255 characters and 127 + 2 * 128 = 383 bytes of UTF-8.
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    const std::string utf8 = plat::Latin1ToUtf8(all);
    EXPECT_EQ(utf8.size(), 127u + 2u * 128u);  // ASCII as is, the upper half in two bytes
    EXPECT_EQ(plat::Utf8ToLatin1(utf8), all);
}

TEST(TextCodec, Latin1BecomesUtf8) {
    // 0xE9 is 11 101001 in bits: the top two go into the lead byte, 0xC0 + 3 = 0xC3, and the low
    // six into 0x80 + 0x29 = 0xA9.
    EXPECT_EQ(plat::Latin1ToUtf8("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(plat::Latin1ToUtf8("\xFF\x80"), "\xC3\xBF\xC2\x80");
    EXPECT_EQ(plat::Latin1ToUtf8(""), "");
}

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::string latin1;
};

// GoogleTest calls this to print the parameter, so a failure shows the case's name instead of raw
// bytes.
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8ToLatin1Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToLatin1Test, KeepsLatin1AndDropsTheRest) {
    EXPECT_EQ(plat::Utf8ToLatin1(GetParam().utf8), GetParam().latin1);
}

// Some literals are split because a hex escape takes in every hex digit after it: \x80 followed
// directly by b would be read as the single escape \x80b. A cut sequence loses only its own bytes,
// so C3 before A still leaves A.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8ToLatin1Test,
                         testing::Values(Utf8Case{"Ascii", "Hello, 42!", "Hello, 42!"},
                                         Utf8Case{"AccentedLetters", "R\xC3\xA9sum\xC3\xA9 \xC3\xBF",
                                                  "R\xE9sum\xE9 \xFF"},
                                         Utf8Case{"EuroSignDropped", "5 \xE2\x82\xAC", "5 "},
                                         Utf8Case{"FourByteCharacterDropped",
                                                  "a\xF0\x9F\x98\x80"
                                                  "b",
                                                  "ab"},
                                         Utf8Case{"LoneContinuationByteDropped",
                                                  "a\x80"
                                                  "b",
                                                  "ab"},
                                         Utf8Case{"SequenceCutByPlainCharacterKeepsIt",
                                                  "\xC3"
                                                  "A",
                                                  "A"},
                                         Utf8Case{"SequenceCutByTheEnd", "ok\xE2\x82", "ok"},
                                         Utf8Case{"OverlongFormDropped",
                                                  "\xC0\xAF"
                                                  "x",
                                                  "x"},
                                         Utf8Case{"InvalidLeadBytesDropped", "\xFE\xFFz", "z"}),
                         [](const testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

}  // namespace
