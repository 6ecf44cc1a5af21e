#pragma once
#include <string>
#include <vector>

// The game's command line. Every option is for this run only: the choices
// the settings file keeps are not changed by them.
//
//   argument            effect
//   --help, -h          the usage on standard output, exit code 0
//   --version           the version line the intro shows, exit code 0
//   --fullscreen        start in fullscreen
//   --window            start in a window
//   --scale F, --scale=F  the window's scale, F from 1 to kMaxCommandLineScale
//   anything else       the reason and the usage on standard error, exit code 2
//
// --fullscreen and --window may both be given: the last one counts.
enum class CommandAction { Play, Help, Version, Wrong };

struct CommandLine {
    CommandAction action = CommandAction::Play;
    bool fullscreenGiven = false;  // --fullscreen or --window was given
    bool fullscreen = false;       // which of them came last
    double scale = 0;              // --scale; 0 when not given
    std::string error;             // why the command line is wrong
};

inline constexpr double kMaxCommandLineScale = 8;
// Exit code of a command line the game does not take.
inline constexpr int kExitUsage = 2;

// `args` without the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
// The usage text, ending with a line feed; `program` is the name it was started by.
std::string UsageText(const std::string& program);
// The line --version prints.
std::string VersionText();
