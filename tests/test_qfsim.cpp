/*
 * Runs the qfsim command line tool as a separate process and checks its exit status, standard
 * output and standard error. A fresh fixture for each test makes its own directory and puts a
 * working test.cfg there, and the tool runs inside that directory, so the tests can name files
 * without a path. Across the tests, status 0 means success, 1 a failure on files or results, and 2
 * wrong arguments.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/config.h"
#include "data/file_io.h"
#include "field_fixtures.h"
#include "process_tests.h"
#include "test_support.h"

using namespace std::string_literals;

namespace {

struct ToolRun {
    int status;
    std::string out, error;
};

class Qfsim : public ::testing::Test {
protected:
    std::string dir = MakeTempDir();

    void SetUp() override {
        QF_SKIP_WITHOUT_PROCESSES();
        OConfig config;
        WriteFieldConfig(TestConfig(), config, "");
        ASSERT_TRUE(ReplaceFile(In("test.cfg"), config.ToText()));
    }
    // Also runs after a failed ASSERT, so the directory goes away either way.
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string In(const std::string& name) const { return dir + "/" + name; }

    ToolRun Tool(const std::string& arguments) const {
        // The quotes keep paths with spaces whole, while the arguments stay unquoted so that the
        // shell splits them into words. Each run overwrites out.txt and err.txt, so they are read
        // back before the next one.
        const std::string command = "cd '" + dir + "' && '"s + QF_QFSIM_PATH + "' " + arguments + " >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        // The exit code has a meaning only after a normal exit; anything else becomes -1, which
        // matches no status the tests expect.
        ToolRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, {}, {}};
        ReadWholeFile(In("out.txt"), run.out);
        ReadWholeFile(In("err.txt"), run.error);
        return run;
    }
};

}  // namespace

TEST_F(Qfsim, RefusesWrongArgumentsWithItsUsage) {
    // Most play lines break just one rule. None names a readable configuration, so status 2 rather
    // than 1 also shows that arguments are checked before the configuration is opened.
    const char* cases[] = {
        "",
        "fly",
        "play --games 2 --level novice --mode strategy",           // no seed
        "play --games 0 --level novice --mode strategy --seed 1",  // no games
        "play --games 2 --level hard --mode strategy --seed 1",
        "play --games 2 --level novice --mode blitz --seed 1",
        "play --games 2 --level novice --mode strategy --seed -1",
        "play --games 2 --level novice --mode strategy --seed 1 --bogus",
        "play --games 2 --level novice --mode strategy --seed 1 --config",
        "play --games 2 --level novice --mode strategy --seed 1 --record r.txt",  // one game only
        "play --games 1 --level novice --mode time --seed 1 --demo",              // demo play has no clock
        "replay",
        "replay a b",
    };
    for (const char* arguments : cases) {
        const ToolRun run = Tool(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.error.find("usage: qfsim"), std::string::npos) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
    }
}

TEST_F(Qfsim, AnUnreadableOrRefusedConfigurationIsOneLine) {
    OConfig bad;
    WriteFieldConfig(TestConfig(), bad, "");
    // Only this value differs from the working test.cfg, so bad.cfg must fail on its content,
    // while none.cfg does not exist.
    bad.SetInt("Rebro", 40);
    ASSERT_TRUE(ReplaceFile(In("bad.cfg"), bad.ToText()));
    for (const char* config : {"none.cfg", "bad.cfg"}) {
        const ToolRun run = Tool("play --games 1 --level novice --mode strategy --seed 1 --config "s + config);
        EXPECT_EQ(run.status, 1) << config;
        EXPECT_EQ(std::count(run.error.begin(), run.error.end(), '\n'), 1) << run.error;
        EXPECT_EQ(run.error.rfind("qfsim: ", 0), 0u) << run.error;
    }
    // Without --config the tool falls back on quarkfall.cfg, which the fixture never writes.
    const ToolRun missing = Tool("play --games 1 --level novice --mode strategy --seed 1");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.error.find("quarkfall.cfg"), std::string::npos);
}

TEST_F(Qfsim, PlaysGamesAndSummarisesThem) {
    const ToolRun run = Tool("play --games 3 --level expert --mode time --seed 5 --config test.cfg --max-steps 3000");
    ASSERT_EQ(run.status, 0) << run.error;
    // Three game lines and the summary. Seeds count up from the given one: 5, 6, 7.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 4) << run.out;
    EXPECT_NE(run.out.find("game 1 seed 5: "), std::string::npos);
    EXPECT_NE(run.out.find("game 3 seed 7: "), std::string::npos);
    EXPECT_NE(run.out.find("summary: won "), std::string::npos);
    EXPECT_NE(run.out.find("steps per second"), std::string::npos);
}

TEST_F(Qfsim, RecordsAGameThatItsReplayConfirms) {
    ToolRun run = Tool("play --games 1 --level master --mode strategy --seed 3 --config test.cfg --record game.txt");
    ASSERT_EQ(run.status, 0) << run.error;
    run = Tool("replay game.txt");
    ASSERT_EQ(run.status, 0) << run.error;
    EXPECT_NE(run.out.find("result "), std::string::npos);
    EXPECT_NE(run.out.find("\nscore "), std::string::npos);
    EXPECT_NE(run.out.find("\ndigest "), std::string::npos);
    // This word appears only when a replay differs from its record.
    EXPECT_EQ(run.out.find("expected"), std::string::npos);

    std::string text;
    ASSERT_TRUE(ReadWholeFile(In("game.txt"), text));
    OConfig record;
    record.Parse(text);
    // The moves stay as recorded, so the digest alone must make the replay fail.
    record.SetString("Expect.digest", "0000000000000000");
    ASSERT_TRUE(ReplaceFile(In("changed.txt"), record.ToText()));
    run = Tool("replay changed.txt");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("expected digest 0000000000000000"), std::string::npos);

    run = Tool("replay none.txt");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.error.find("cannot read"), std::string::npos);
}
