/*
 * Runs the program from its arguments to its exit code. Help, version and usage errors return
 * before any file is looked for or the platform is made. Otherwise the files are located, the
 * working folder is changed, the app is set up with the system platform, and the window runs the
 * game.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "program/command_line.h"
#include "program/file_locations.h"
#include "program/main_window.h"
#include "program/reset_app.h"
#include "shell/app.h"

namespace {

// An unset variable becomes an empty string, since a std::string must not be built from a null
// pointer.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 0 && argv[0] ? std::filesystem::path(argv[0]).filename().string() : "quarkfall";
    // Skips the program's name; with argc 0 the range is empty.
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    switch (line.action) {
    case CommandAction::Help: std::fputs(UsageText(program).c_str(), stdout); return 0;
    case CommandAction::Version: std::printf("%s\n", VersionText().c_str()); return 0;
    case CommandAction::Wrong:
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), line.error.c_str(), UsageText(program).c_str());
        return kExitUsage;
    case CommandAction::Play: break;
    }

    // The game reads its resources by paths relative to their folder.
    std::error_code noFolder;
    // Must come before the folder changes: a relative argv[0] is resolved against the folder the
    // program was started in.
    const FileLocations where =
        LocateFiles(ProgramPath(argc > 0 ? argv[0] : nullptr, Environment("PATH")),
                    std::filesystem::current_path(noFolder), {Environment("XDG_DATA_HOME"), Environment("HOME")});
    if (!where.resourceFolder.empty()) {
        std::error_code error;
        std::filesystem::current_path(where.resourceFolder, error);
    }

    ResetApp(plat::MakeSystemPlatform());
    App().settingsFolder = where.settingsFolder;
    int exitCode;
    {
        // The inner block destroys the window before ResetApp({}) replaces the app it ran with.
        OMainWindow window;
        window.commandLine = line;
        exitCode = RunQuarkfall(window);
    }
    ResetApp({});
    return exitCode;
}
