#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "program/file_locations.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

// The working folder, portable and installed layouts in a temporary prefix, with the user's
// folders as the environment gives them.
TEST(FileLocations, ResourcesAndSettingsForEachLayout) {
    const fs::path root = MakeTempDir();
    // A portable copy: the program beside its files.
    Touch(root / "portable" / "quarkfall");
    Touch(root / "portable" / "quarkfall.cfg");
    // An installed one: bin/ and share/quarkfall/.
    Touch(root / "usr" / "bin" / "quarkfall");
    Touch(root / "usr" / "share" / "quarkfall" / "quarkfall.cfg");
    // A program with no files near it.
    Touch(root / "alone" / "quarkfall");
    const std::string home = (root / "home").string();

    struct Case {
        const char* what;
        fs::path program;
        fs::path working;
        UserFolders user;
        FileLayout layout;
        fs::path resources;
        std::string settings;
    };
    const fs::path portable = root / "portable" / "quarkfall", installed = root / "usr" / "bin" / "quarkfall";
    const fs::path shared = root / "usr" / "share" / "quarkfall";
    const std::string userData = home + "/.local/share/quarkfall";
    // clang-format off
    const Case cases[] = {
        {"portable", portable, root, {"", home}, FileLayout::Portable, root / "portable", ""},
        {"portable ignores XDG_DATA_HOME", portable, root, {"/tmp/x", home}, FileLayout::Portable, root / "portable", ""},
        {"installed, HOME only", installed, root, {"", home}, FileLayout::Installed, shared, userData},
        {"installed, XDG_DATA_HOME", installed, root, {(root / "data").string(), home}, FileLayout::Installed, shared,
         (root / "data" / "quarkfall").string()},
        {"installed, a relative XDG_DATA_HOME does not count", installed, root, {"relative/data", home},
         FileLayout::Installed, shared, userData},
        {"installed, no HOME", installed, root, {"", ""}, FileLayout::Installed, shared, ""},
        {"installed, reached through a dotted path", root / "usr" / "bin" / ".." / "bin" / "quarkfall", root,
         {"", home}, FileLayout::Installed, shared, userData},
        {"the working folder holds the files", installed, root / "portable", {"", home}, FileLayout::WorkingFolder, "", ""},
        {"no files near the program", root / "alone" / "quarkfall", root, {"", home}, FileLayout::WorkingFolder, "", ""},
        {"no path at all", "", root, {"", home}, FileLayout::WorkingFolder, "", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        const FileLocations where = LocateFiles(c.program, c.working, c.user);
        EXPECT_EQ(where.layout, c.layout) << c.what;
        EXPECT_EQ(where.resourceFolder.lexically_normal(), c.resources.lexically_normal()) << c.what;
        EXPECT_EQ(where.settingsFolder, c.settings) << c.what;
    }
    fs::remove_all(root);
}

// The system's own record of the running program, whatever it was started as.
TEST(FileLocations, TheRunningProgramIsFound) {
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the system has no /proc/self/exe: the program's path comes from argv[0]";
#else
    for (const char* argv0 : {static_cast<const char*>(nullptr), "", "quarkfall_tests", "/no/such/program"}) {
        const fs::path self = ProgramPath(argv0);
        EXPECT_TRUE(self.is_absolute()) << (argv0 ? argv0 : "null");
        EXPECT_TRUE(fs::is_regular_file(self)) << (argv0 ? argv0 : "null");
    }
#endif
}

}  // namespace
