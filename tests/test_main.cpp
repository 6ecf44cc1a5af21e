// The real program, started as a user starts it, in a child process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "data/file_io.h"
#include "process_tests.h"
#include "test_support.h"

extern char** environ;

namespace {

// How long a start may take before the program counts as hanging.
constexpr auto kPatience = std::chrono::seconds(30);

struct ProgramRun {
    bool ended = false;  // false: still running after kPatience, then killed
    int exitCode = -1;   // -1 when it ended through a signal
    std::string error;   // what it wrote to standard error
};

// This process's environment without the variables named in `drop`, plus `add`.
std::vector<std::string> Environment(const std::vector<std::string>& drop, const std::vector<std::string>& add) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool dropped = false;
        for (const std::string& d : drop) dropped = dropped || name == d;
        if (!dropped) result.push_back(text);
    }
    result.insert(result.end(), add.begin(), add.end());
    return result;
}

// Starts the game in `folder` with `environment` and waits for it to end.
ProgramRun RunGame(const std::string& folder, const std::vector<std::string>& environment) {
    const std::string errorFile = folder + "/stderr.txt";
    std::vector<char*> envp;
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(QF_GAME_PATH), nullptr};

    const pid_t child = fork();
    if (child == 0) {
        FILE* err = std::freopen(errorFile.c_str(), "w", stderr);
        FILE* out = std::freopen("/dev/null", "w", stdout);
        if (!err || !out || chdir(folder.c_str()) != 0) _exit(125);
        execve(QF_GAME_PATH, argv, envp.data());
        _exit(126);
    }
    ProgramRun run;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    int status = 0;
    while (!run.ended && std::chrono::steady_clock::now() < deadline) {
        run.ended = waitpid(child, &status, WNOHANG) == child;
        if (!run.ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!run.ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    } else if (WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    ReadWholeFile(errorFile, run.error);
    return run;
}

}  // namespace

// With no display to reach, the game must neither open an invisible window
// nor run on unseen: it says so on standard error and ends with code 1. SDL
// would fall back to a driver that draws nowhere if it were left to choose.
TEST(Program, WithoutADisplayItSaysSoAndEndsWithCode1) {
    QF_SKIP_WITHOUT_PROCESSES();
    const std::string folder = MakeTempDir();
    ASSERT_FALSE(folder.empty());
    // No X server, no Wayland compositor (the private runtime folder has no
    // socket in it), no driver named; no sound card either. Memory errors
    // still fail a sanitizer build; leaks of the libraries behind SDL do not.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::vector<std::string> environment = Environment(
        {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR", "SDL_AUDIODRIVER", "ASAN_OPTIONS"},
        {"XDG_RUNTIME_DIR=" + folder, "SDL_AUDIODRIVER=dummy",
         std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0"});
    const ProgramRun run = RunGame(folder, environment);
    std::filesystem::remove_all(folder);

    ASSERT_TRUE(run.ended) << "still running " << kPatience.count() << " s after its start without a display";
    EXPECT_EQ(run.exitCode, 1) << run.error;
    EXPECT_NE(run.error.find("Error: Can't create window\n"), std::string::npos) << run.error;
}
