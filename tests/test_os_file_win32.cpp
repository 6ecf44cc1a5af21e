// The save path on Windows: the counterparts of the POSIX-only cases in
// test_file_replace.cpp, with Windows' own ways of holding, sharing and
// killing. Built only for Windows.
#include <gtest/gtest.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// The macros would rename plat::Video::CreateWindow and the save's ReplaceFile.
#undef CreateWindow
#undef ReplaceFile

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "data/container.h"
#include "data/data_files.h"
#include "data/file_io.h"
#include "data/os_file.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kChildFolderVariable = "QF_TEST_SAVE_FOLDER";

class WindowsSave : public ::testing::Test {
protected:
    std::string dir = MakeTempDir();
    std::string path = dir + "/quarkfall.dat";
    const std::string key{kSettingsKeyText};
    std::string previous;

    void SetUp() override {
        ASSERT_TRUE(WriteEncryptedFile(path, "Game = {\n\tScore=100\n}\n", key));
        ASSERT_TRUE(ReadWholeFile(path, previous));
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    void ExpectPreviousFileIntact() {
        std::string now;
        ASSERT_TRUE(ReadWholeFile(path, now));
        EXPECT_EQ(now, previous);
    }
    std::vector<std::string> Others() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename() != "quarkfall.dat") names.push_back(entry.path().filename().string());
        return names;
    }
};

// Runs this test program again with one test selected; the process handle
// and id are returned, the process left running.
PROCESS_INFORMATION StartSelf(const std::wstring& test) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_also_run_disabled_tests --gtest_filter=" + test;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return {};
    return process;
}

}  // namespace

// The target held open without sharing by another program (an editor, a
// virus scanner): the rename cannot replace it, so the save fails, the old
// bytes stay, and the temporary file is taken away.
TEST_F(WindowsSave, ATargetHeldByAnotherProgramKeepsItsBytesAndNothingIsLeft) {
    HANDLE held = CreateFileW(fs::path(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const bool written = WriteEncryptedFile(path, "Game = {\n\tScore=200\n}\n", key);
    CloseHandle(held);
    EXPECT_FALSE(written);
    ExpectPreviousFileIntact();
    EXPECT_TRUE(Others().empty());
}

// Two threads save the same file over and over while this one reads it
// every few milliseconds: every save succeeds (a reader holding the file
// only delays a rename; one that never lets go would fail it, as the test
// above shows), and every read finds exactly one whole save.
TEST_F(WindowsSave, TwoWritersAtOnceNeverMixTheirBytes) {
    const std::string first(300000, 'a'), second(200000, 'b');
    constexpr int kSaves = 50;
    std::atomic<int> running{2}, failures{0};
    auto writer = [&](const std::string& bytes) {
        for (int i = 0; i < kSaves; ++i)
            if (!ReplaceFile(path, bytes)) ++failures;
        --running;
    };
    std::thread one(writer, std::cref(first)), two(writer, std::cref(second));
    int reads = 0, mixed = 0;
    while (running > 0) {
        std::string now;
        if (!ReadWholeFile(path, now)) continue;
        ++reads;
        if (now != previous && now != first && now != second) ++mixed;
        Sleep(5);
    }
    one.join();
    two.join();
    EXPECT_EQ(failures, 0);
    EXPECT_GT(reads, 0);
    EXPECT_EQ(mixed, 0);
    std::string last;
    ASSERT_TRUE(ReadWholeFile(path, last));
    EXPECT_TRUE(last == first || last == second);
    EXPECT_TRUE(Others().empty());
}

// Run only as the child of the next test: a save that has made and written
// part of its temporary file, then hangs until it is killed.
TEST(WindowsSaveChild, DISABLED_HoldsItsTemporaryFileUntilKilled) {
    const char* folder = std::getenv(kChildFolderVariable);
    ASSERT_NE(folder, nullptr);
    const std::string name =
        std::string(folder) + "/quarkfall.dat.qfsave-" + std::to_string(osfile::CurrentProcessId()) + "-kil1ed";
    bool taken = false;
    const int handle = osfile::CreateNewFile(name, taken);
    ASSERT_GE(handle, 0);
    ASSERT_TRUE(osfile::WriteAll(handle, std::string(4096, 'k')));
    for (;;) Sleep(1000);
}

// A save killed part-way through its write: while its process runs, other
// saves leave its file alone; once it is killed, the file keeps its old
// bytes and the next save removes the leftover, but nothing else.
TEST_F(WindowsSave, ASaveKilledMidWayLeavesTheOldFileAndItsLeftoverGoesNextTime) {
    ASSERT_EQ(_putenv_s(kChildFolderVariable, dir.c_str()), 0);
    PROCESS_INFORMATION child = StartSelf(L"WindowsSaveChild.DISABLED_HoldsItsTemporaryFileUntilKilled");
    ASSERT_NE(child.hProcess, nullptr);
    const std::string leftover = "quarkfall.dat.qfsave-" + std::to_string(child.dwProcessId) + "-kil1ed";
    // Wine starts a process slowly: up to a minute for the child's write.
    std::error_code error;
    for (int i = 0; i < 600 && fs::file_size(dir + "/" + leftover, error) != 4096u; ++i) Sleep(100);
    ASSERT_EQ(fs::file_size(dir + "/" + leftover, error), 4096u);

    ASSERT_TRUE(WriteEncryptedFile(path, "Game = {\n\tScore=200\n}\n", key));
    EXPECT_TRUE(fs::exists(dir + "/" + leftover)) << "a running save's file was taken away";
    ASSERT_TRUE(WriteEncryptedFile(path, "Game = {\n\tScore=100\n}\n", key));
    ASSERT_TRUE(ReadWholeFile(path, previous));

    TerminateProcess(child.hProcess, 9);
    WaitForSingleObject(child.hProcess, INFINITE);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    ExpectPreviousFileIntact();

    // Beside it, names a user or another program may have: never touched. The
    // last is a save of this process, which may still be under way.
    const std::string ended = std::to_string(child.dwProcessId);
    const std::string keep[] = {
        "quarkfall.dat.tmp",
        "quarkfall.dat.qfsave-" + ended + "-abc",
        "quarkfall.dat.qfsave-" + ended + "-abcdef.txt",
        "notes.qfsave-" + ended + "-abcdef",
        "quarkfall.dat.qfsave-" + std::to_string(osfile::CurrentProcessId()) + "-abcdef",
    };
    for (const std::string& name : keep) std::ofstream(dir + "/" + name, std::ios::binary) << "user data";
    fs::create_directory(dir + "/quarkfall.dat.qfsave-" + ended + "-folder");

    ASSERT_TRUE(WriteEncryptedFile(path, "Game = {\n\tScore=300\n}\n", key));
    std::string text;
    ASSERT_TRUE(ReadEncryptedFile(path, text, key));
    EXPECT_EQ(text, "Game = {\n\tScore=300\n}\n");
    EXPECT_FALSE(fs::exists(dir + "/" + leftover));
    for (const std::string& name : keep) EXPECT_TRUE(fs::exists(dir + "/" + name)) << name;
    EXPECT_TRUE(fs::is_directory(dir + "/quarkfall.dat.qfsave-" + ended + "-folder"));
}

// Paths reach the system as UTF-16: a folder named with letters beyond
// Latin-1 and the ANSI code page still takes the save.
TEST_F(WindowsSave, AFolderNamedInAnyScriptTakesTheSave) {
    const std::string folder = dir + "/\xce\xb1\xcf\x84\xce\xbf\xce\xbc\xe5\x8e\x9f\xe5\xad\x90";  // Greek, CJK
    ASSERT_TRUE(fs::create_directory(fs::path(std::u8string(folder.begin(), folder.end()))));
    const std::string target = folder + "/quarkfall.dat";
    ASSERT_TRUE(WriteEncryptedFile(target, "Game = {\n\tScore=400\n}\n", key));
    ASSERT_TRUE(WriteEncryptedFile(target, "Game = {\n\tScore=500\n}\n", key));
    std::string text;
    ASSERT_TRUE(ReadEncryptedFile(target, text, key));
    EXPECT_EQ(text, "Game = {\n\tScore=500\n}\n");
}
