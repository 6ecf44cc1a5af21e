#pragma once
#include <filesystem>
#include <string>

// Where the game finds its resources and keeps the player's settings file.
//
//   layout      how it is told                          resources          settings file
//   working     "quarkfall.cfg" in the working folder   the working folder, as started
//   folder      (as the game always ran, tests too)
//   portable    "quarkfall.cfg" beside the program      the program's      beside the resources
//               (the build's runtime folder, a copy)    folder
//   installed   "quarkfall.cfg" in ../share/quarkfall/  that folder        $XDG_DATA_HOME/quarkfall/, or
//               relative to the program                                    ~/.local/share/quarkfall/
//   neither     (a program moved away from its files)   the working folder, as started
//
// The first row that holds counts.
//
// XDG_DATA_HOME counts only when it is an absolute path, as the desktop's
// base-directory rules say; without it and without HOME the settings stay
// in the working folder (then the resource folder, where a save fails with a
// message rather than writing somewhere unexpected).

enum class FileLayout { Portable, Installed, WorkingFolder };

struct FileLocations {
    FileLayout layout = FileLayout::WorkingFolder;
    std::filesystem::path resourceFolder;  // empty: the working folder
    std::string settingsFolder;            // empty: the working folder
};

// What the user's environment says, read by the caller (so that tests give
// their own).
struct UserFolders {
    std::string xdgDataHome;  // $XDG_DATA_HOME, empty when unset
    std::string home;         // $HOME, empty when unset
};

// `program` is the path of the running program, `working` the working folder.
FileLocations LocateFiles(const std::filesystem::path& program, const std::filesystem::path& working,
                          const UserFolders& user);

// The running program's path: /proc/self/exe where the system has it (not
// in a chroot without /proc, nor on Windows), else `argv0`: a bare name is
// looked for in `searchPath` (the PATH the shell found it through), anything
// else made absolute.
std::filesystem::path ProgramPath(const char* argv0, const std::string& searchPath);
// The second half of ProgramPath: the program's path from `argv0` alone.
std::filesystem::path ProgramFromArgument(const char* argv0, const std::string& searchPath);
