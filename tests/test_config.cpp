/*
 * Tests OConfig, which keeps settings as a map from dotted keys to value texts. The setters format
 * a value into its text, ToText writes the map as nested sections, and Parse reads such a text
 * back; the getters interpret a value text only when asked. They share the member missing, which a
 * getter sets to 1 for an absent key and to 0 for a present one, whatever its value text is worth.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/config.h"

using namespace std::string_literals;

namespace {

using ValueMap = std::map<std::string, std::string, std::less<>>;

// The result of Parse is not passed on, so a text with a fault would give a config holding only
// part of its keys. Use it with well-formed texts.
OConfig Parsed(const std::string& text) {
    OConfig config;
    config.Parse(text);
    return config;
}

}  // namespace

TEST(ConfigText, WritesNestedSectionsWithTabsAndSortedKeys) {
    OConfig config;
    config.SetInt("Game.Options.Sound", 1);
    config.SetDouble("Game.Options.Gravity", 0.5);
    config.SetInt("MolSize", 12);
    // Set by hand so that the last check can show that ToText resets it.
    config.missing = 1;
    EXPECT_EQ(config.ToText(),
              "Game = {\n"
              "\tOptions = {\n"
              "\t\tGravity=0.500000\n"
              "\t\tSound=1\n"
              "\t}\n"
              "}\n"
              "MolSize=12\n");
    EXPECT_EQ(config.missing, 0);
}

TEST(ConfigText, ClosesOnlyTheSectionsThatDiffer) {
    OConfig config;
    // Going from A.B.x to A.C.y closes B but leaves A open, A.z then closes C, and only "top"
    // closes A.
    config.SetInt("A.B.x", 1);
    config.SetInt("A.C.y", 2);
    config.SetInt("A.z", 3);
    config.SetInt("top", 4);
    EXPECT_EQ(config.ToText(), "A = {\n\tB = {\n\t\tx=1\n\t}\n\tC = {\n\t\ty=2\n\t}\n\tz=3\n}\ntop=4\n");
    EXPECT_EQ(OConfig().ToText(), "");
}

TEST(ConfigText, RoundTripKeepsEveryKeyAndValueText) {
    // The s suffix on "nul\0inside" makes a std::string that keeps the bytes after the NUL; a
    // plain literal would end there.
    const std::string strings[] = {
        "",           "plain", "say \"hi\"", "tab\there",     "two\nlines",       "nul\0inside"s,
        "ends in \\", "\\\"",  "cr\r\nlf",   "\xff\x80 high", "// not a comment", "} { [ ] =",
    };
    OConfig config;
    for (std::size_t i = 0; i < std::size(strings); ++i) config.SetString("S.s" + std::to_string(i), strings[i]);
    config.SetInt("Mol12.child", -3);
    config.SetDouble("Mol12.posx", -1.25);
    config.SetInt("MolSize", 2147483647);
    config.SetInt("a.b.c.d.e", 5);

    OConfig copy;
    ASSERT_EQ(copy.Parse(config.ToText()), 0);
    // The stored texts must agree in full, with the NUL in its escaped form. GetString below gives
    // only the part before the NUL; for strings without one, find returns npos and substr takes
    // the whole.
    EXPECT_EQ(copy.values, config.values);
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        const std::string& s = strings[i];
        EXPECT_EQ(copy.GetString("S.s" + std::to_string(i)), s.substr(0, s.find('\0'))) << i;
    }
}

TEST(ConfigRead, GetIntReadsDecimalAndLowerCaseHex) {
    struct Case {
        const char* value;
        int expected;
    } cases[] = {
        {"31", 31},
        {"0x1F", 31},
        {"0x1f", 31},
        {"31abc", 31},
        {"abc", 0},
        {"  -12", -12},
        {"+7", 7},
        {"0X1F", 0},
        {"0xZZ", 99},
        {"0x", 99},
        {"0xFFFFFFFF", -1},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        OConfig config = Parsed("k="s + c.value);
        EXPECT_EQ(config.GetInt("k", 99), c.expected) << c.value;
        EXPECT_EQ(config.missing, 0) << c.value;
    }
}

TEST(ConfigRead, AbsentKeyGivesDefaultAndSetsMissingUntilTheNextRead) {
    OConfig config = Parsed("k=5 d=0.5 s=\"x\" l=[1]");
    // Keys are case-sensitive: "K" is absent although "k" is there.
    EXPECT_EQ(config.GetInt("K", 7), 7);
    EXPECT_EQ(config.missing, 1);
    EXPECT_EQ(config.GetInt("k", 7), 5);
    EXPECT_EQ(config.missing, 0);
    EXPECT_EQ(config.GetDouble("nope", 2.5), 2.5);
    EXPECT_EQ(config.missing, 1);
    EXPECT_EQ(config.GetDouble("d", 2.5), 0.5);
    EXPECT_EQ(config.GetString("nope", "fallback"), "fallback");
    EXPECT_EQ(config.missing, 1);
    EXPECT_EQ(config.GetString("nope"), "");
    EXPECT_EQ(config.GetString("s"), "x");
    EXPECT_EQ(config.missing, 0);
    EXPECT_TRUE(config.GetIntList("nope", ' ').empty());
    EXPECT_EQ(config.missing, 1);
    EXPECT_EQ(config.values.count("nope"), 0u);  // reads never create keys
    config.SetInt("new", 1);
    EXPECT_EQ(config.missing, 1);  // writes leave the flag alone
}

TEST(ConfigRead, GetDoubleReadsLikeStrtod) {
    // Reading stops at the first character that does not fit, so "-2.5e3x" gives -2500. Text with
    // no number at all gives 0, not the default of 1.
    OConfig config = Parsed("a=9.810000 b=abc c=-2.5e3x d=0x10");
    EXPECT_DOUBLE_EQ(config.GetDouble("a", 1), 9.81);
    EXPECT_EQ(config.GetDouble("b", 1), 0.0);
    EXPECT_EQ(config.GetDouble("c", 1), -2500.0);
    EXPECT_EQ(config.GetDouble("d", 1), 16.0);
}

TEST(ConfigRead, GetStringUndoesOnlyTheFiveEscapes) {
    OConfig config;
    // Stored directly, past SetString and Parse. The unknown escape \q keeps its backslash, and so
    // does the lone one at the end, whose quote has gone as the closing delimiter.
    config.values["k"] = R"("a\"b\tc\nd\\e\qf\")";
    EXPECT_EQ(config.GetString("k"), "a\"b\tc\nd\\e\\qf\\");
    config.values["k"] = R"("before\0after")";
    EXPECT_EQ(config.GetString("k"), "before");
    config.values["k"] = "[x]";  // any delimiters are dropped
    EXPECT_EQ(config.GetString("k"), "x");
}

TEST(ConfigRead, ValueTextsShorterThanTheirDelimitersGiveEmptyResults) {
    // The first and last characters are dropped as delimiters, so a text of fewer than two
    // characters has nothing inside. The key is present all the same, so neither the default nor
    // the flag applies.
    for (const char* value : {"", "\"", "7"}) {
        OConfig config;
        config.values["k"] = value;
        EXPECT_EQ(config.GetString("k", "default"), "") << value;
        EXPECT_EQ(config.missing, 0);
        EXPECT_TRUE(config.GetIntList("k", ' ').empty()) << value;
        EXPECT_EQ(config.missing, 0);
    }
}

TEST(ConfigRead, GetIntListCutsAtTheSeparatorAndDropsEmptyPieces) {
    OConfig config = Parsed("a=[  1   2 3  ] b=[] c=\"4 -5 x 6\" d=[7,,8,]");
    EXPECT_EQ(config.GetIntList("a", ' '), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(config.GetIntList("b", ' ').empty());
    EXPECT_EQ(config.missing, 0);
    // A piece that is no number is kept as 0; only empty pieces vanish.
    EXPECT_EQ(config.GetIntList("c", ' '), (std::vector<int>{4, -5, 0, 6}));
    EXPECT_EQ(config.GetIntList("d", ','), (std::vector<int>{7, 8}));
}

TEST(ConfigRead, HasSectionMatchesWholeComponents) {
    OConfig config;
    // "Mol30" begins with "Mol3", so comparing bare prefixes would find a section that is not
    // there.
    config.SetInt("Mol30.x", 1);
    EXPECT_FALSE(config.HasSection("Mol3"));
    config.SetInt("Mol3.x", 1);
    config.missing = 1;
    EXPECT_TRUE(config.HasSection("Mol3"));
    EXPECT_TRUE(config.HasSection("Mol3."));
    EXPECT_FALSE(config.HasSection("Mol"));
    EXPECT_FALSE(config.HasSection(""));
    EXPECT_FALSE(config.HasSection("Mol3.x"));
    EXPECT_EQ(config.missing, 1);
}

TEST(ConfigWrite, StoresValueTextsInTheirFormats) {
    OConfig config;
    config.SetInt("i", -42);
    config.SetDouble("d", 9.81);
    // Quote, tab, line feed, NUL and backslash are escaped; the carriage return and the high byte
    // are stored as they are.
    config.SetString("s", "q\"t\tn\nz\0b\\\r\xe9"s);
    EXPECT_EQ(config.values["i"], "-42");
    EXPECT_EQ(config.values["d"], "9.810000");
    EXPECT_EQ(config.values["s"], "\"q\\\"t\\tn\\nz\\0b\\\\\r\xe9\"");
    config.SetInt("i", 1);
    EXPECT_EQ(config.values["i"], "1");
    config.SetDouble("big", -1.7976931348623157e308);
    // A sign, 309 digits before the point, the point and 6 decimals make 317 characters, so the
    // formatting needs room for far more than everyday numbers.
    EXPECT_EQ(config.values["big"].size(), 317u);
    config.Clear();
    EXPECT_TRUE(config.values.empty());
}
