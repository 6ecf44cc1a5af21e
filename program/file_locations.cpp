/*
 * Decides where resources and settings live by probing for the resource file, and works out the
 * running program's own path for that search. LocateFiles tries the working folder, the program's
 * folder and then the shared folder beside it, stopping at the first hit. It changes nothing on
 * disk and leaves entering the folder to the caller.
 */
#include "program/file_locations.h"

#include <algorithm>
#include <system_error>

#include "data/data_files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kGameFolderName = "quarkfall";

// The error_code form makes a missing or unreadable folder count as "not here" instead of
// throwing.
bool HasResources(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / kResourceFileName, error);
}

std::string UserDataFolder(const UserFolders& user) {
    if (!user.xdgDataHome.empty() && fs::path(user.xdgDataHome).is_absolute())
        return (fs::path(user.xdgDataHome) / kGameFolderName).string();
    if (!user.home.empty()) return (fs::path(user.home) / ".local" / "share" / kGameFolderName).string();
    return {};
}

}  // namespace

FileLocations LocateFiles(const fs::path& program, const fs::path& working, const UserFolders& user) {
    FileLocations where;
    if (HasResources(working)) return where;
    const fs::path folder = program.parent_path();
    if (!folder.empty() && HasResources(folder)) {
        where.layout = FileLayout::Portable;
        where.resourceFolder = folder;
        return where;
    }
    // For /usr/bin/quarkfall this gives /usr/share/quarkfall. The ".." is resolved in the text
    // alone, without following symbolic links.
    const fs::path shared = (folder / ".." / "share" / kGameFolderName).lexically_normal();
    if (!folder.empty() && HasResources(shared)) {
        where.layout = FileLayout::Installed;
        where.resourceFolder = shared;
        where.settingsFolder = UserDataFolder(user);
    }
    return where;
}

fs::path ProgramPath(const char* argv0, const std::string& searchPath) {
    std::error_code error;
    const fs::path path = fs::read_symlink("/proc/self/exe", error);
    if (!error && path.is_absolute()) return path;
    return ProgramFromArgument(argv0, searchPath);
}

fs::path ProgramFromArgument(const char* argv0, const std::string& searchPath) {
    std::error_code error;
    if (!argv0 || !*argv0) return {};
    const std::string name = argv0;
    // A name without a folder was found through PATH by the shell.
    if (name.find('/') == std::string::npos) {
        std::size_t from = 0;
        while (from <= searchPath.size()) {
            // Without a further colon, find returns npos and min turns it into the end of the
            // string. For "/usr/bin:/bin" the entries are 0 to 8 and 9 to 13; from then becomes
            // 14, past the size of 13, and the loop ends.
            const std::size_t end = std::min(searchPath.find(':', from), searchPath.size());
            const fs::path candidate = fs::path(searchPath.substr(from, end - from)) / name;
            // Empty and relative entries are passed over.
            if (end > from && candidate.is_absolute() && fs::is_regular_file(candidate, error)) return candidate;
            from = end + 1;
        }
    }
    const fs::path path = fs::absolute(argv0, error);
    return error ? fs::path(argv0) : path;
}
