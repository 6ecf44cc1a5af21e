/*
 * Tests OConfig::Parse alone: which keys and value texts it takes from a text, and what is left
 * when it stops at a fault. The table compares the returned result, the missing flag and the whole
 * map; the tests after it cover carriage returns and the text the config keeps.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/config.h"

using namespace std::string_literals;

namespace {

using ValueMap = std::map<std::string, std::string, std::less<>>;

// The result is 0 for success and 1 for a fault, and missing must hold the same number afterwards.
struct ParseCase {
    const char* name;
    std::string text;
    int result;
    ValueMap values;
};

}  // namespace

// The reader's successes and its exact failures; a failure keeps what was
// stored before the fault.
TEST(ConfigParse, ReadsTextsAndStopsAtTheirFaults) {
    // A bare value ends at white space or a closing brace, so "//" counts as a comment only after
    // a space. A list keeps its bracketed parts and drops what lies between them; inside brackets
    // a brace is plain text. An equals sign where a name should begin ends the reading as a
    // success, leaving b unread.
    const ParseCase cases[] = {
        {"empty", "", 0, {}},
        {"only space and comments", "  // one\n\t\n// two", 0, {}},
        {"leaf spaces and items on one line", "a = 1 b=2\tc =3", 0, {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        {"sections", "G = {\n\tO = {\n\t\tx=1\n\t}\n\ty=2\n}\nz=3", 0, {{"G.O.x", "1"}, {"G.y", "2"}, {"z", "3"}}},
        {"dotted name meets section", "N = { add=1 }\nN.add=2", 0, {{"N.add", "2"}}},
        {"one-line section", "S = {x=5}y=6", 0, {{"S.x", "5"}, {"y", "6"}}},
        {"comment after a value", "a=1 // note = {\nb=2", 0, {{"a", "1"}, {"b", "2"}}},
        {"slashes inside a value", "a=1//2", 0, {{"a", "1//2"}}},
        {"bracketed value over lines", "a=[1\n 2 // x\n] b=3", 0, {{"a", "[1\n 2 // x\n]"}, {"b", "3"}}},
        {"quoted value", R"(a="x \" y \\" b=2)", 0, {{"a", R"("x \" y \\")"}, {"b", "2"}}},
        {"list", "L = { [1 2] junk // c }\n [3}] }\nn=1", 0, {{"L", "{[1 2][3}]}"}, {"n", "1"}}},
        {"empty value at the end", "a=", 0, {{"a", ""}}},
        {"equals where a name begins", "a=1 =2 b=3", 0, {{"a", "1"}}},
        {"NUL ends the text", "a=1\0b=2"s, 0, {{"a", "1"}}},
        {"close at the outermost level", "a=1\n}\nb=2", 1, {{"a", "1"}}},
        {"one close too many", "S = {\n x=1\n}\n}", 1, {{"S.x", "1"}}},
        {"name without equals", "a=1\nb 2", 1, {{"a", "1"}}},
        {"name at the end", "a=1 b", 1, {{"a", "1"}}},
        {"unclosed quote", "a=1 b=\"x", 1, {{"a", "1"}}},
        {"quote closed only by an escape", "a=\"x\\\"", 1, {}},
        {"unclosed bracket", "a=1 b=[x", 1, {{"a", "1"}}},
        {"unclosed list", "a=1 L={ [1] [2]", 1, {{"a", "1"}}},
    };
    for (const ParseCase& c : cases) {
        OConfig config;
        // No row expects this key, so each one also shows that Parse empties the map first.
        config.SetInt("stale", 1);
        EXPECT_EQ(config.Parse(c.text), c.result) << c.name;
        EXPECT_EQ(config.missing, c.result) << c.name;
        EXPECT_EQ(config.values, c.values) << c.name;
    }
}

TEST(ConfigParse, CarriageReturnIsNoWhiteSpace) {
    OConfig config;
    EXPECT_EQ(config.Parse("a=1\r\nb=2\r\n"), 0);
    EXPECT_EQ(config.values, (ValueMap{{"a", "1\r"}, {"b", "2\r"}}));
    // The number ends at the carriage return, so integers still read correctly.
    EXPECT_EQ(config.GetInt("a", 0), 1);

    // "\r" after the brace is read as the next name, and the line after it
    // then stands where its equals sign should be.
    EXPECT_EQ(config.Parse("Game = {\r\n\tSound=1\r\n}\r\n"), 1);
    EXPECT_TRUE(config.values.empty());
}

TEST(ConfigParse, KeepsTheGatheredTextEndingInALineFeed) {
    OConfig config;
    config.Parse("a=1");
    EXPECT_EQ(config.text, "a=1\n");
    config.Parse("a=1\n");
    EXPECT_EQ(config.text, "a=1\n");
    config.Parse("");
    EXPECT_EQ(config.text, "");
}
