#include <gtest/gtest.h>
#ifndef _WIN32
#ifdef __linux__
#include <sched.h>
#include <sys/mount.h>
#endif
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/container.h"
#include "data/data_files.h"
#include "data/file_io.h"
#include "process_tests.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// A folder holding a settings file from an earlier save.
class SettingsReplace : public ::testing::Test {
protected:
    std::string dir = MakeTempDir();
    std::string path = dir + "/quarkfall.dat";
    const std::string key{kSettingsKeyText};
    std::string previous;

    void SetUp() override {
        ASSERT_TRUE(WriteEncryptedFile(path, "Game = {\n\tScore=100\n}\n", key));
        ASSERT_TRUE(ReadWholeFile(path, previous));
    }
    void TearDown() override { fs::remove_all(dir); }

    void ExpectPreviousFileIntact() {
        std::string now;
        ASSERT_TRUE(ReadWholeFile(path, now));
        EXPECT_EQ(now, previous);
    }
    // The names in the folder other than the settings file.
    std::vector<std::string> Others() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path() != path) names.push_back(entry.path().filename().string());
        return names;
    }
};

#ifndef _WIN32
// The id of a process that has ended.
long EndedProcessId() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// Runs `body` in a child process; its result becomes the exit code (0 for true).
pid_t InChild(const std::function<bool()>& body) {
    const pid_t child = fork();
    if (child == 0) _exit(body() ? 0 : 1);
    return child;
}

// True while the child runs (it is not reaped here).
bool Running(pid_t child) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

bool EndedWell(pid_t child) {
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

}  // namespace

TEST(TemporaryName, OnlyTheExactFormIsOurs) {
    struct Case {
        const char* entry;
        bool ours;
        long ownerId;
    };
    const Case cases[] = {
        {"quarkfall.dat.qfsave-4242-aZ09xY", true, 4242},
        {"quarkfall.dat.qfsave-1-AAAAAA", true, 1},
        {"quarkfall.dat.tmp", false, 0},
        {"quarkfall.dat", false, 0},
        {"quarkfall.dat.qfsave-", false, 0},
        {"quarkfall.dat.qfsave-4242-aZ09x", false, 0},    // suffix too short
        {"quarkfall.dat.qfsave-4242-aZ09xYz", false, 0},  // too long
        {"quarkfall.dat.qfsave-4242-aZ0.xY", false, 0},   // not a letter or digit
        {"quarkfall.dat.qfsave--aZ09xY", false, 0},       // no process id
        {"quarkfall.dat.qfsave-42x2-aZ09xY", false, 0},
        {"quarkfall.dat.qfsave-12345678901-aZ09xY", false, 0},
        {"quarkfall.dat.qfsave-4242-aZ09xY.bak", false, 0},
        {"other.dat.qfsave-4242-aZ09xY", false, 0},  // another file's save
        {"xquarkfall.dat.qfsave-4242-aZ09xY", false, 0},
    };
    for (const Case& c : cases) {
        long ownerId = 0;
        EXPECT_EQ(IsTemporaryNameFor(c.entry, "quarkfall.dat", ownerId), c.ours) << c.entry;
        EXPECT_EQ(ownerId, c.ownerId) << c.entry;
    }
}

TEST_F(SettingsReplace, ReplacesTheFileAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(WriteEncryptedFile(path, "Game = {\n\tScore=200\n}\n", key));
    std::string text;
    ASSERT_TRUE(ReadEncryptedFile(path, text, key));
    EXPECT_EQ(text, "Game = {\n\tScore=200\n}\n");
    EXPECT_TRUE(Others().empty());
}

// The tests below stop, limit or kill processes with POSIX calls (file
// limits, signals, fork); test_os_file_win32.cpp has their Windows
// counterparts.
#ifndef _WIN32
// No file can be opened: the process may open no more files.
TEST_F(SettingsReplace, KeepsThePreviousFileWhenTheTemporaryFileCannotBeMade) {
    QF_SKIP_UNDER_NODE("process resource limits (setrlimit)");
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit none = saved;
    none.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    const bool written = WriteEncryptedFile(path, "Game = {\n\tScore=200\n}\n", key);
    setrlimit(RLIMIT_NOFILE, &saved);

    EXPECT_FALSE(written);
    ExpectPreviousFileIntact();
    EXPECT_TRUE(Others().empty());
}

#endif

TEST_F(SettingsReplace, FailsWithoutLeftoversWhenTheTargetCannotBeReplaced) {
    const std::string folder = dir + "/folder";
    fs::create_directories(folder + "/inside");
    EXPECT_FALSE(WriteEncryptedFile(folder, "text", key));
    EXPECT_TRUE(fs::is_directory(folder + "/inside"));
    EXPECT_EQ(Others(), std::vector<std::string>{"folder"});
    EXPECT_FALSE(WriteEncryptedFile(dir + "/missing/quarkfall.dat", "text", key));
    EXPECT_FALSE(WriteEncryptedFile(dir + "/", "text", key));
    ExpectPreviousFileIntact();
}

#ifndef _WIN32
// A write that fails part-way, as on a full disk: the process's file size
// limit lets the temporary file grow to 64 bytes and fails the rest.
TEST_F(SettingsReplace, KeepsThePreviousFileWhenAWriteFails) {
    QF_SKIP_UNDER_NODE("process resource limits (setrlimit)");
    ASSERT_LT(previous.size(), 64u);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 64;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string reason;
    const bool written = WriteEncryptedFile(path, std::string(4000, 'x'), key, &reason);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(reason, "File too large");
    ExpectPreviousFileIntact();
    EXPECT_TRUE(Others().empty());
}

// Two processes save the same file over and over while this one reads it:
// every save succeeds, and every read finds exactly one whole save.
TEST_F(SettingsReplace, TwoWritersAtOnceNeverMixTheirBytes) {
    QF_SKIP_WITHOUT_PROCESSES();
    const std::string first(300000, 'a'), second(200000, 'b');
    constexpr int kSaves = 100;
    auto writer = [&](const std::string& bytes) {
        return InChild([&] {
            bool all = true;
            for (int i = 0; i < kSaves; ++i) all = ReplaceFile(path, bytes) && all;
            return all;
        });
    };
    const pid_t one = writer(first), two = writer(second);
    int reads = 0, mixed = 0;
    while (Running(one) || Running(two)) {
        std::string now;
        if (!ReadWholeFile(path, now)) continue;
        ++reads;
        if (now != previous && now != first && now != second) ++mixed;
    }
    EXPECT_TRUE(EndedWell(one));
    EXPECT_TRUE(EndedWell(two));
    EXPECT_GT(reads, 0);
    EXPECT_EQ(mixed, 0);
    std::string last;
    ASSERT_TRUE(ReadWholeFile(path, last));
    EXPECT_TRUE(last == first || last == second);
    EXPECT_TRUE(Others().empty());
}

namespace {
int stuckSignal = -1;  // where a child tells that its save is stuck
void StopMidWrite(int) {
    const char stuck = 's';
    [[maybe_unused]] const auto told = write(stuckSignal, &stuck, 1);
    for (;;) pause();
}
}  // namespace

// A save killed part-way through its write: the file keeps its old bytes, and
// the next save removes what the killed one left, but nothing else.
TEST_F(SettingsReplace, ASaveKilledMidWayLeavesTheOldFileAndItsLeftoverGoesNextTime) {
    QF_SKIP_WITHOUT_PROCESSES();
    // Stuck in the middle of writing: the file size limit lets 4 KiB through,
    // and the signal for the next write holds the child where it is.
    int stuck[2];
    ASSERT_EQ(pipe(stuck), 0);
    const pid_t child = fork();
    if (child == 0) {
        stuckSignal = stuck[1];
        std::signal(SIGXFSZ, StopMidWrite);
        rlimit small{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &small);
        _exit(ReplaceFile(path, std::string(100000, 'k')) ? 0 : 1);
    }
    close(stuck[1]);
    char told = 0;
    ASSERT_EQ(read(stuck[0], &told, 1), 1);
    close(stuck[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    ExpectPreviousFileIntact();
    const std::vector<std::string> left = Others();
    ASSERT_EQ(left.size(), 1u);
    long ownerId = 0;
    EXPECT_TRUE(IsTemporaryNameFor(left[0], "quarkfall.dat", ownerId));
    EXPECT_EQ(ownerId, child);
    EXPECT_EQ(fs::file_size(dir + "/" + left[0]), 4096u);

    // Beside it, names a user or another program may have: never touched. The
    // last is a save of this process, which may still be under way.
    const long ended = EndedProcessId();
    const std::string keep[] = {
        "quarkfall.dat.tmp",
        "quarkfall.dat.qfsave-" + std::to_string(ended) + "-abc",
        "quarkfall.dat.qfsave-" + std::to_string(ended) + "-abcdef.txt",
        "notes.qfsave-" + std::to_string(ended) + "-abcdef",
        "quarkfall.dat.qfsave-" + std::to_string(getpid()) + "-abcdef",
    };
    for (const std::string& name : keep) std::ofstream(dir + "/" + name) << "user data";
    fs::create_directory(dir + "/quarkfall.dat.qfsave-" + std::to_string(ended) + "-folder");

    ASSERT_TRUE(WriteEncryptedFile(path, "Game = {\n\tScore=300\n}\n", key));
    std::string text;
    ASSERT_TRUE(ReadEncryptedFile(path, text, key));
    EXPECT_EQ(text, "Game = {\n\tScore=300\n}\n");
    EXPECT_FALSE(fs::exists(dir + "/" + left[0]));
    for (const std::string& name : keep) EXPECT_TRUE(fs::exists(dir + "/" + name)) << name;
    EXPECT_TRUE(fs::is_directory(dir + "/quarkfall.dat.qfsave-" + std::to_string(ended) + "-folder"));
}

// Why a save failed, in the system's words, for each place that cannot take
// the file; the previous file stays untouched in each case.
TEST_F(SettingsReplace, AFailedSaveSaysWhy) {
    fs::create_directories(dir + "/folder.dat/inside");
    std::ofstream(dir + "/plain") << "a regular file";
    struct Case {
        std::string target;
        const char* reason;
    };
    const Case cases[] = {
        {dir + "/folder.dat", "Is a directory"},            // a folder named like the file
        {dir + "/plain/quarkfall.dat", "Not a directory"},  // a path through a regular file
        {dir + "/missing/quarkfall.dat", "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(WriteEncryptedFile(c.target, "text", key, &reason)) << c.target;
        EXPECT_EQ(reason, c.reason) << c.target;
    }
    ExpectPreviousFileIntact();
}

#ifdef __linux__
// A full disk: a 16 KiB memory file system, mounted in a mount namespace of
// a child process, takes 12 KiB of a 16 KiB save and then refuses.
TEST_F(SettingsReplace, AFullDiskSaysSoAndKeepsThePreviousFile) {
    const std::string small = dir + "/small";
    const std::string reasonFile = dir + "/reason.txt";
    fs::create_directories(small);
    const pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", small.c_str(), "tmpfs", 0, "size=16k") != 0)
            _exit(77);
        const std::string target = small + "/quarkfall.dat";
        std::string reason, before, after;
        const bool ready =
            WriteEncryptedFile(target, "Game = {\n\tScore=100\n}\n", key) && ReadWholeFile(target, before);
        const bool written = WriteEncryptedFile(target, std::string(16 * 1024, 's'), key, &reason);
        std::ofstream(reasonFile) << reason;
        const bool intact = ReadWholeFile(target, after) && after == before &&
                            fs::directory_iterator(small) != fs::directory_iterator() &&
                            std::next(fs::directory_iterator(small)) == fs::directory_iterator();
        _exit(ready && !written && intact ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no memory file system can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the old file and nothing else stays";
    std::string reason;
    ASSERT_TRUE(ReadWholeFile(reasonFile, reason));
    EXPECT_EQ(reason, "No space left on device");
}

#endif

// A settings file that is a symbolic link (the player keeps it elsewhere):
// the save goes to the link's target, through any chain of links, and the
// links stay links.
TEST_F(SettingsReplace, ALinkIsWrittenThroughToItsTarget) {
    fs::create_directories(dir + "/kept");
    const std::string target = dir + "/kept/mine.dat";
    fs::rename(path, target);
    fs::create_symlink("kept/mine.dat", dir + "/middle.dat");  // relative to the link's folder
    fs::create_symlink(dir + "/middle.dat", path);
    ASSERT_TRUE(WriteEncryptedFile(path, "Game = {\n\tScore=300\n}\n", key));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir + "/middle.dat")));
    std::string text;
    ASSERT_TRUE(ReadEncryptedFile(target, text, key));
    EXPECT_EQ(text, "Game = {\n\tScore=300\n}\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir + "/kept"), fs::directory_iterator()), 1)
        << "no temporary file left beside the target";

    // A link whose target does not exist yet: the target is made.
    fs::remove(target);
    ASSERT_TRUE(WriteEncryptedFile(path, "x", key));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
}

// Whole-file reads stop at their limit: a device that never ends and a file
// larger than the limit are refused without being read whole.
TEST(BoundedRead, RefusesWhatIsLargerThanTheLimit) {
    const std::string dir = MakeTempDir();
    const std::string sparse = dir + "/huge.dat";
    std::ofstream(sparse).close();
    fs::resize_file(sparse, kMaxWholeFileBytes + 1);  // takes no disk space
    std::ofstream(dir + "/hundred.dat") << std::string(100, 'h');
    struct Case {
        std::string path;
        std::size_t limit;
        FileRead result;
    };
    const Case cases[] = {
        {"/dev/zero", kMaxWholeFileBytes, FileRead::kTooLarge}, {sparse, kMaxWholeFileBytes, FileRead::kTooLarge},
        {dir + "/hundred.dat", 100, FileRead::kRead},           {dir + "/hundred.dat", 99, FileRead::kTooLarge},
        {dir + "/absent.dat", 100, FileRead::kMissing},         {dir, 100, FileRead::kUnreadable},
    };
    for (const Case& c : cases) {
        std::string bytes = "before";
        EXPECT_EQ(ReadFileBounded(c.path, bytes, c.limit), c.result) << c.path << " " << c.limit;
        EXPECT_EQ(bytes, c.result == FileRead::kRead ? std::string(100, 'h') : "before") << c.path;
    }
    std::string text;
    EXPECT_EQ(ReadContainer("/dev/zero", text, kSettingsKeyText), ContainerRead::kDamaged);
    fs::remove_all(dir);
}
#endif
