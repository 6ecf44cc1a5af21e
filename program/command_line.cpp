/*
 * Turns the argument list into a CommandLine record and supplies the usage and version texts.
 * ParseCommandLine walks the arguments from left to right; play options are collected in the
 * record, while help, version or the first mistake ends the walk at once. Nothing is printed here:
 * a mistake comes back as an action with its reason, and the caller decides what to do with it.
 */
#include "program/command_line.h"

#include <cctype>
#include <cmath>
#include <string_view>
#include <utility>

#include "screens/intro_wnd.h"

namespace {

constexpr std::string_view kScaleOption = "--scale";

// A scale as the player writes it: a plain decimal number ("2", "1.5")
// within 1 .. kMaxCommandLineScale; anything else (signs, exponents,
// trailing characters, no number at all) is refused.
bool ReadScale(std::string_view text, double& scale) {
    // Demanding a leading digit refuses an empty text, a sign and ".5" alike; "2." passes and
    // reads as 2.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())))) return false;
    // Read by hand: the browser build's library has no floating-point
    // from_chars, and strtod would follow the C locale's decimal mark.
    double whole = 0, fraction = 0, unit = 1;
    bool point = false;
    for (const char c : text) {
        if (c == '.') {
            if (point) return false;
            point = true;
        } else if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        } else if (!point) {
            whole = whole * 10 + (c - '0');
        } else if (unit < 1e15) {  // further digits cannot change a scale
            // For "1.25", whole is 1, fraction 25 and unit 100, giving 1.25. Stopping after 15
            // decimals also keeps fraction and unit from growing to infinity, whose quotient would
            // not be a number; later characters are still checked.
            fraction = fraction * 10 + (c - '0');
            unit *= 10;
        }
    }
    const double value = whole + fraction / unit;
    // A very long row of digits overflows whole to infinity and is refused here. scale is written
    // only on success.
    if (!std::isfinite(value) || value < 1 || value > kMaxCommandLineScale) return false;
    scale = value;
    return true;
}

// Starts from a fresh record, so options read before the mistake are dropped.
CommandLine Wrong(std::string reason) {
    CommandLine line;
    line.action = CommandAction::Wrong;
    line.error = std::move(reason);
    return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Order matters: "--help --bogus" shows the help, "--bogus --help" is an error.
        if (arg == "--help" || arg == "-h") {
            line.action = CommandAction::Help;
            return line;
        }
        if (arg == "--version") {
            line.action = CommandAction::Version;
            return line;
        }
        if (arg == "--fullscreen" || arg == "--window") {
            line.fullscreenGiven = true;
            line.fullscreen = arg == "--fullscreen";
            continue;
        }
        // The "=" is part of the test, so "--scaled" falls through to the unknown arguments.
        if (arg == kScaleOption || arg.starts_with(std::string(kScaleOption) + "=")) {
            std::string_view value;
            if (arg == kScaleOption) {
                if (i + 1 >= args.size()) return Wrong("--scale needs a number");
                // Takes the next argument whatever it looks like: in "--scale --window" the value
                // is "--window", which ReadScale refuses.
                value = args[++i];
            } else {
                value = arg.substr(kScaleOption.size() + 1);
            }
            if (!ReadScale(value, line.scale))
                return Wrong("--scale takes a number from 1 to 8, not '" + std::string(value) + "'");
            continue;
        }
        return Wrong("unknown argument '" + std::string(arg) + "'");
    }
    return line;
}

std::string UsageText(const std::string& program) {
    return "Usage: " + program +
           " [OPTION]...\n"
           "3D Quarkfall: atoms drift in a turning cube; shoot them into groups of three.\n"
           "\n"
           "  --fullscreen   play in fullscreen for this run\n"
           "  --window       play in a window for this run\n"
           "  --scale F      draw the window F times the game's size (1 to 8, e.g. 1.5)\n"
           "  --help         show this help and exit\n"
           "  --version      show the version and exit\n"
           "\n"
           "F11 or Alt+Enter switches between window and fullscreen while playing.\n";
}

std::string VersionText() { return "3D Quarkfall " + IntroVersionLine(); }
