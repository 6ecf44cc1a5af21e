/*
 * Checks how ParseCommandLine turns an argument list into an action, a window mode, a scale and an
 * error text, and how the usage and version texts are put together. The first test runs a table:
 * each row is parsed by itself and every field of the result is compared, so a row also proves
 * what an argument leaves untouched. The second test looks for the options in the usage text and
 * ties the version text to the line the intro shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/command_line.h"
#include "screens/intro_wnd.h"

namespace {

// Every argument the game takes, and what it makes of wrong ones.
TEST(CommandLine, ArgumentsTable) {
    // fullscreenGiven tells "--window" apart from no choice at all, as fullscreen is false in
    // both. A scale of 0 means that none was given.
    struct Case {
        std::vector<std::string> args;
        CommandAction action;
        bool fullscreenGiven, fullscreen;
        double scale;
        const char* errorPart;  // a piece of the reason; empty when none
    };
    // Of "--window" and "--fullscreen" the later one wins. "--help" ends the reading, so an
    // unknown argument after it is not reported, but choices made before it stay. An error drops
    // earlier choices: "--fullscreen" before "--frobnicate" leaves fullscreenGiven false. For the
    // scale, 8 still passes while 9 and 0.5 fail.
    const Case cases[] = {
        {{}, CommandAction::Play, false, false, 0, ""},
        {{"--help"}, CommandAction::Help, false, false, 0, ""},
        {{"-h"}, CommandAction::Help, false, false, 0, ""},
        {{"--version"}, CommandAction::Version, false, false, 0, ""},
        {{"--fullscreen"}, CommandAction::Play, true, true, 0, ""},
        {{"--window"}, CommandAction::Play, true, false, 0, ""},
        {{"--fullscreen", "--window"}, CommandAction::Play, true, false, 0, ""},
        {{"--window", "--fullscreen"}, CommandAction::Play, true, true, 0, ""},
        {{"--scale", "2"}, CommandAction::Play, false, false, 2, ""},
        {{"--scale=1.5"}, CommandAction::Play, false, false, 1.5, ""},
        {{"--scale", "8"}, CommandAction::Play, false, false, 8, ""},
        {{"--window", "--scale", "1.25"}, CommandAction::Play, true, false, 1.25, ""},
        {{"--fullscreen", "--help"}, CommandAction::Help, true, true, 0, ""},
        {{"--help", "--frobnicate"}, CommandAction::Help, false, false, 0, ""},
        {{"--scale"}, CommandAction::Wrong, false, false, 0, "needs a number"},
        {{"--scale", "0.5"}, CommandAction::Wrong, false, false, 0, "'0.5'"},
        {{"--scale", "9"}, CommandAction::Wrong, false, false, 0, "'9'"},
        {{"--scale", "-2"}, CommandAction::Wrong, false, false, 0, "'-2'"},
        {{"--scale", "2x"}, CommandAction::Wrong, false, false, 0, "'2x'"},
        {{"--scale", "1e1"}, CommandAction::Wrong, false, false, 0, "'1e1'"},
        {{"--scale", "nan"}, CommandAction::Wrong, false, false, 0, "'nan'"},
        {{"--scale="}, CommandAction::Wrong, false, false, 0, "''"},
        {{"--scale", "1..5"}, CommandAction::Wrong, false, false, 0, "'1..5'"},
        {{"--fullscreen", "--frobnicate"}, CommandAction::Wrong, false, false, 0, "'--frobnicate'"},
        {{"game.dat"}, CommandAction::Wrong, false, false, 0, "'game.dat'"},
        {{"--HELP"}, CommandAction::Wrong, false, false, 0, "'--HELP'"},
        {{""}, CommandAction::Wrong, false, false, 0, "''"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The brackets keep an empty argument visible in a failure message: it shows as "[]",
        // while no arguments show as nothing.
        for (const std::string& a : c.args) shown += "[" + a + "]";
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.fullscreenGiven, c.fullscreenGiven) << shown;
        EXPECT_EQ(line.fullscreen, c.fullscreen) << shown;
        EXPECT_DOUBLE_EQ(line.scale, c.scale) << shown;
        // An empty piece needs its own branch, because find("") succeeds in every string and would
        // prove nothing.
        if (*c.errorPart)
            EXPECT_NE(line.error.find(c.errorPart), std::string::npos) << shown << ": " << line.error;
        else
            EXPECT_TRUE(line.error.empty()) << shown << ": " << line.error;
    }
}

TEST(CommandLine, UsageNamesEveryOptionAndVersionIsTheIntrosLine) {
    const std::string usage = UsageText("quarkfall");
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with".
    EXPECT_EQ(usage.rfind("Usage: quarkfall ", 0), 0u);
    for (const char* option : {"--fullscreen", "--window", "--scale F", "--help", "--version", "F11", "Alt+Enter"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    EXPECT_EQ(usage.back(), '\n');
    EXPECT_EQ(IntroVersionLine().rfind("Version ", 0), 0u);
    EXPECT_EQ(VersionText(), "3D Quarkfall " + IntroVersionLine());
}

}  // namespace
