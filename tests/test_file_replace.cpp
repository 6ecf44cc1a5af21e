#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/container.h"
#include "data/data_files.h"
#include "data/file_io.h"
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
};

}  // namespace

TEST_F(SettingsReplace, ReplacesTheFileAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(WriteEncryptedFile(path, "Game = {\n\tScore=200\n}\n", key));
    std::string text;
    ASSERT_TRUE(ReadEncryptedFile(path, text, key));
    EXPECT_EQ(text, "Game = {\n\tScore=200\n}\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SettingsReplace, KeepsThePreviousFileWhenTheTemporaryFileCannotBeMade) {
    fs::create_directory(path + ".tmp");
    EXPECT_FALSE(WriteEncryptedFile(path, "Game = {\n\tScore=200\n}\n", key));
    ExpectPreviousFileIntact();
    EXPECT_TRUE(fs::is_directory(path + ".tmp"));
}

TEST_F(SettingsReplace, FailsWithoutLeftoversWhenTheTargetCannotBeReplaced) {
    const std::string folder = dir + "/folder";
    fs::create_directories(folder + "/inside");
    EXPECT_FALSE(WriteEncryptedFile(folder, "text", key));
    EXPECT_TRUE(fs::is_directory(folder + "/inside"));
    EXPECT_FALSE(fs::exists(folder + ".tmp"));
    EXPECT_FALSE(WriteEncryptedFile(dir + "/missing/quarkfall.dat", "text", key));
    ExpectPreviousFileIntact();
}

// A write that fails part-way, as on a full disk: the process's file size
// limit lets the temporary file grow to 64 bytes and fails the rest.
TEST_F(SettingsReplace, KeepsThePreviousFileWhenAWriteFails) {
    ASSERT_LT(previous.size(), 64u);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 64;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = WriteEncryptedFile(path, std::string(4000, 'x'), key);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    ExpectPreviousFileIntact();
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}
