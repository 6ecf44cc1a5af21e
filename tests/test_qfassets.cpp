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

// The desktop's icons are PNG files of their size: the signature, a header
// of 8-bit RGBA at that size, and the closing chunk with the CRC every PNG's
// "IEND" carries; the image data holds one filter byte and four bytes per
// pixel for every row (stored blocks: 5 bytes of block header per 64 KB).
TEST_F(Qfassets, DesktopIconsArePngFilesOfTheirSize) {
    ASSERT_EQ(Run(dir + "/a").status, 0);
    const auto files = Files(dir + "/a");
    auto big32 = [](const std::string& bytes, std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes.at(at + i));
        return v;
    };
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string name =
            "icons/hicolor/" + std::to_string(side) + "x" + std::to_string(side) + "/apps/quarkfall.png";
        ASSERT_TRUE(files.count(name)) << name;
        const std::string& png = files.at(name);
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << name;
        EXPECT_EQ(png.substr(12, 4), "IHDR") << name;
        EXPECT_EQ(big32(png, 16), static_cast<std::uint32_t>(side)) << name;
        EXPECT_EQ(big32(png, 20), static_cast<std::uint32_t>(side)) << name;
        EXPECT_EQ(png.substr(24, 2), std::string("\x08\x06", 2)) << name;
        EXPECT_EQ(png.substr(png.size() - 12), std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12)) << name;
        const std::size_t idat = 8 + 25;
        ASSERT_EQ(png.substr(idat + 4, 4), "IDAT") << name;
        const std::size_t raw = static_cast<std::size_t>(side) * (side * 4 + 1);
        EXPECT_EQ(big32(png, idat), 2 + raw + 5 * ((raw + 65534) / 65535) + 4) << name;
    }
}

TEST_F(Qfassets, TwoRunsWriteTheSameCompleteFolder) {
    ASSERT_EQ(Run(dir + "/a").status, 0);
    ASSERT_EQ(Run(dir + "/b").status, 0);
    const auto a = Files(dir + "/a"), b = Files(dir + "/b");
    // 7 sprite pictures and their 7 precomputed sets, 67 backgrounds, 14
    // buttons, digits, intro; 11 sounds; the configuration and the completion
    // stamp; the Windows program's two icon files; the desktop's eight PNG icons.
    EXPECT_EQ(a.size(), 7u + 7 + 67 + 14 + 2 + 11 + 2 + 2 + 8);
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
