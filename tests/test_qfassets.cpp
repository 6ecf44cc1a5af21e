// The asset generator as the build runs it: the same bytes on every run, and
// an output folder it cannot write refused cleanly.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "data/file_io.h"
#include "process_tests.h"
#include "test_support.h"

using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int status;
    std::string error;  // what the tool wrote to standard error
};

class Qfassets : public ::testing::Test {
protected:
    std::string dir = MakeTempDir();

    void SetUp() override { QF_SKIP_WITHOUT_PROCESSES(); }
    void TearDown() override { fs::remove_all(dir); }

    ToolRun Run(const std::string& outDir) const {
        const std::string errors = dir + "/stderr.txt";
        const std::string command = "'"s + QF_QFASSETS_PATH + "' '" + outDir + "' 2>'" + errors + "'";
        const int raw = std::system(command.c_str());
        ToolRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, {}};
        ReadWholeFile(errors, run.error);
        return run;
    }

    // Every file below `root`, by relative path, with its bytes.
    static std::map<std::string, std::string> Files(const fs::path& root) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            std::string bytes;
            ReadWholeFile(entry.path().string(), bytes);
            files[fs::relative(entry.path(), root).string()] = bytes;
        }
        return files;
    }
};

}  // namespace

TEST_F(Qfassets, TwoRunsWriteTheSameCompleteFolder) {
    ASSERT_EQ(Run(dir + "/a").status, 0);
    ASSERT_EQ(Run(dir + "/b").status, 0);
    const auto a = Files(dir + "/a"), b = Files(dir + "/b");
    // 7 sprite pictures and their 7 precomputed sets, 67 backgrounds, 14
    // buttons, digits, intro; 11 sounds; the configuration and the completion
    // stamp; the Windows program's two icon files.
    EXPECT_EQ(a.size(), 7u + 7 + 67 + 14 + 2 + 11 + 2 + 2);
    EXPECT_TRUE(a.count("icons/quarkfall.ico") && a.count("icons/quarkfall_small.ico"));
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between runs";
    }
    // A second run over a complete folder replaces it with the same bytes.
    ASSERT_EQ(Run(dir + "/a").status, 0);
    EXPECT_TRUE(Files(dir + "/a") == a);
}

TEST_F(Qfassets, AFolderItCannotWriteIsRefusedWithOneLineAndNoStamp) {
    // A path through a regular file can be neither made nor written, even as root.
    std::ofstream(dir + "/file") << "not a folder";
    for (const std::string& outDir : {dir + "/file/out", dir + "/file"}) {
        const ToolRun run = Run(outDir);
        EXPECT_EQ(run.status, 1) << outDir;
        ASSERT_FALSE(run.error.empty());
        EXPECT_EQ(run.error.find('\n'), run.error.size() - 1) << "one line: " << run.error;
        EXPECT_EQ(run.error.rfind("qfassets: ", 0), 0u) << run.error;
    }
    EXPECT_FALSE(fs::exists(dir + "/file/out/qfassets.stamp"));
}

TEST_F(Qfassets, WrongArgumentsGiveTheUsage) {
    const std::string errors = dir + "/stderr.txt";
    const int raw = std::system(("'"s + QF_QFASSETS_PATH + "' 2>'" + errors + "'").c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
    std::string error;
    ReadWholeFile(errors, error);
    EXPECT_EQ(error, "usage: qfassets OUTDIR\n");
}
