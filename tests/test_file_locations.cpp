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

// Portable and installed layouts in a temporary prefix, with the user's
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
        UserFolders user;
        FileLayout layout;
        fs::path resources;
        std::string settings;
    };
    const Case cases[] = {
        {"portable", root / "portable" / "quarkfall", {"", home}, FileLayout::Portable, root / "portable", ""},
        {"portable ignores XDG_DATA_HOME",
         root / "portable" / "quarkfall",
         {"/tmp/x", home},
         FileLayout::Portable,
         root / "portable",
         ""},
        {"installed, HOME only",
         root / "usr" / "bin" / "quarkfall",
         {"", home},
         FileLayout::Installed,
         root / "usr" / "share" / "quarkfall",
         home + "/.local/share/quarkfall"},
        {"installed, XDG_DATA_HOME",
         root / "usr" / "bin" / "quarkfall",
         {(root / "data").string(), home},
         FileLayout::Installed,
         root / "usr" / "share" / "quarkfall",
         (root / "data" / "quarkfall").string()},
        {"installed, a relative XDG_DATA_HOME does not count",
         root / "usr" / "bin" / "quarkfall",
         {"relative/data", home},
         FileLayout::Installed,
         root / "usr" / "share" / "quarkfall",
         home + "/.local/share/quarkfall"},
        {"installed, no HOME",
         root / "usr" / "bin" / "quarkfall",
         {"", ""},
         FileLayout::Installed,
         root / "usr" / "share" / "quarkfall",
         ""},
        {"installed, reached through a dotted path",
         root / "usr" / "bin" / ".." / "bin" / "quarkfall",
         {"", home},
         FileLayout::Installed,
         root / "usr" / "share" / "quarkfall",
         home + "/.local/share/quarkfall"},
        {"no files near the program", root / "alone" / "quarkfall", {"", home}, FileLayout::WorkingFolder, "", ""},
        {"no path at all", "", {"", home}, FileLayout::WorkingFolder, "", ""},
    };
    for (const Case& c : cases) {
        const FileLocations where = LocateFiles(c.program, c.user);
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
