/*
 * Runs the qfcrypt command-line tool through the shell and checks its exit status, its standard
 * error and the files it leaves. Each test works in its own temporary folder, where inputs are
 * written first and the tool's output is read back. The game's own container functions serve as
 * the counterpart: they read what the tool encrypts and write what it decrypts, so the two must
 * agree on format and keys.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/container.h"
#include "data/data_files.h"
#include "data/file_io.h"
#include "process_tests.h"
#include "test_support.h"

using namespace std::string_literals;

namespace {

struct ToolRun {
    int status;
    std::string error;  // what the tool wrote to standard error
};

class Qfcrypt : public ::testing::Test {
protected:
    std::string dir = MakeTempDir();
    const std::string key{kResourceKeyText};

    void SetUp() override { QF_SKIP_WITHOUT_PROCESSES(); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string In(const std::string& name) const { return dir + "/" + name; }

    // The arguments reach the shell unquoted so that it splits them into words; a key or path
    // among them must therefore hold no spaces or shell characters. A status of -1 means the tool
    // did not exit normally. Each run overwrites stderr.txt.
    ToolRun Tool(const std::string& arguments) const {
        const std::string errors = In("stderr.txt");
        const std::string command = "'"s + QF_QFCRYPT_PATH + "' " + arguments + " 2>'" + errors + "'";
        const int raw = std::system(command.c_str());
        ToolRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, {}};
        ReadWholeFile(errors, run.error);
        return run;
    }

    void Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(In(name), std::ios::binary) << bytes;
    }
};

}  // namespace

TEST_F(Qfcrypt, EncryptsAndDecryptsAFileLikeTheGame) {
    // The s suffix keeps the bytes after the embedded zero, which a plain C string would drop.
    const std::string plain = "Novice = {\n\tadd=[1 2 3]\n}\n\0bytes\xff"s;
    Put("plain.txt", plain);
    ToolRun run = Tool("encrypt " + key + " " + In("plain.txt") + " " + In("game.cfg"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.error, "");
    std::string read;
    ASSERT_TRUE(ReadEncryptedFile(In("game.cfg"), read, key));
    EXPECT_EQ(read, plain);

    ASSERT_TRUE(WriteEncryptedFile(In("settings.dat"), "Game = {\n}\n", kSettingsKeyText));
    run = Tool("decrypt " + std::string(kSettingsKeyText) + " " + In("settings.dat") + " " + In("out.txt"));
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(ReadWholeFile(In("out.txt"), read));
    EXPECT_EQ(read, "Game = {\n}\n");
}

TEST_F(Qfcrypt, FailsWithOneLineForUnreadableDamagedOrForeignFiles) {
    Put("plain.txt", "text of some length");
    ASSERT_EQ(Tool("encrypt " + key + " " + In("plain.txt") + " " + In("good.cfg")).status, 0);
    std::string good;
    ASSERT_TRUE(ReadWholeFile(In("good.cfg"), good));
    // One flipped bit leaves the length unchanged, so only the content is damaged; good.cfg itself
    // stays intact for the wrong-key case.
    good[3] = static_cast<char>(good[3] ^ 0x40);
    Put("damaged.cfg", good);

    const std::string commands[] = {
        "encrypt " + key + " " + In("absent.txt") + " " + In("x.cfg"),
        "encrypt " + key + " " + In("plain.txt") + " " + In("no/such/folder.cfg"),
        "decrypt " + key + " " + In("absent.cfg") + " " + In("out.txt"),
        "decrypt " + key + " " + In("damaged.cfg") + " " + In("out.txt"),
        "decrypt 12345678 " + In("good.cfg") + " " + In("out.txt"),
    };
    for (const std::string& command : commands) {
        const ToolRun run = Tool(command);
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_TRUE(run.error.starts_with("qfcrypt: ")) << run.error;
        // The first newline must be the last character. Empty output would pass here, as both
        // sides become npos, but fails the prefix check above.
        EXPECT_EQ(run.error.find('\n'), run.error.size() - 1) << run.error;
    }
    EXPECT_FALSE(std::filesystem::exists(In("out.txt")));
    EXPECT_FALSE(std::filesystem::exists(In("x.cfg")));
}

TEST_F(Qfcrypt, ShowsUsageForWrongArguments) {
    // No arguments, one too few, one too many, and an unknown command with the right count.
    for (const std::string arguments : {"", "encrypt k a", "encrypt k a b c", "scramble k a b"}) {
        const ToolRun run = Tool(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_TRUE(run.error.starts_with("usage: qfcrypt ")) << run.error;
    }
}
