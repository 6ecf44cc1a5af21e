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
        // Compared as paths: Windows joins with its own separator.
        EXPECT_EQ(fs::path(where.settingsFolder).lexically_normal(), fs::path(c.settings).lexically_normal()) << c.what;
    }
    fs::remove_all(root);
}

// The system's own record of the running program, whatever it was started as.
TEST(FileLocations, TheRunningProgramIsFound) {
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the system has no /proc/self/exe: the program's path comes from argv[0]";
#else
    for (const char* argv0 : {static_cast<const char*>(nullptr), "", "quarkfall_tests", "/no/such/program"}) {
        const fs::path self = ProgramPath(argv0, "/usr/bin:/bin");
        EXPECT_TRUE(self.is_absolute()) << (argv0 ? argv0 : "null");
        EXPECT_TRUE(fs::is_regular_file(self)) << (argv0 ? argv0 : "null");
    }
#endif
}

// Without /proc (a chroot, another system) the program's path comes from
// how it was started: a bare name through the search path, as the shell
// found it; a path with a folder made absolute.
TEST(FileLocations, TheProgramIsFoundFromHowItWasStarted) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows gives the program's whole path in argv[0]; the search path is the POSIX one";
#endif
    const fs::path root = MakeTempDir();
    Touch(root / "a" / "quarkfall");
    Touch(root / "b" / "quarkfall");
    Touch(root / "b" / "other");
    fs::create_directories(root / "c" / "quarkfall");  // a folder of that name is not the program
    const std::string a = (root / "a").string(), b = (root / "b").string(), c = (root / "c").string();
    struct Case {
        const char* argv0;
        std::string searchPath;
        fs::path program;
    };
    const Case cases[] = {
        {"quarkfall", a + ":" + b, root / "a" / "quarkfall"},
        {"quarkfall", b + ":" + a, root / "b" / "quarkfall"},
        {"quarkfall", c + "::" + b, root / "b" / "quarkfall"},
        {"other", a + ":" + b + ":", root / "b" / "other"},
        {"quarkfall", "relative:" + a, root / "a" / "quarkfall"},
        {"quarkfall", "", fs::current_path() / "quarkfall"},
        {"missing", a, fs::current_path() / "missing"},
        {"./quarkfall", a, fs::current_path() / "quarkfall"},
        {"/opt/x/quarkfall", a, "/opt/x/quarkfall"},
        {"", a, ""},
        {nullptr, a, ""},
    };
    for (const Case& c : cases) {
        const std::string shown = std::string(c.argv0 ? c.argv0 : "null") + " in " + c.searchPath;
        EXPECT_EQ(ProgramFromArgument(c.argv0, c.searchPath).lexically_normal(), c.program.lexically_normal()) << shown;
    }
    fs::remove_all(root);
}

}  // namespace
