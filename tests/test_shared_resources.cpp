// The shared clip sets and interface sounds, loaded from files written into
// a temporary working directory.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/clip_file.h"
#include "screens/shared_resources.h"
#include "screen_fixtures.h"
#include "test_support.h"

namespace fs = std::filesystem;
using screen_fixtures::WriteWave;

namespace {

// One row of three bytes per pixel, so Image(5) carries 5 * 3 = 15 bytes, all 0x40. Only the width
// tells two images apart, and that is what the tests read back.
ClipFileImage Image(int width) {
    return {width, 1, 0, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * 3, 0x40), {}};
}

// Background clip N is one frame N pixels wide, so every entry shows which
// file it came from. Button clip N has three looks, N + 1 pixels wide.
void WriteBackground(int number) {
    ClipFileData data;
    data.images.push_back(Image(number));
    ASSERT_TRUE(WriteClipFile("clp/bg" + std::to_string(number) + ".clp", data));
}

void WriteButton(int number) {
    ClipFileData data;
    data.images.push_back(Image(number + 1));
    data.sequences.assign(3, {ClipFileFrame{}});
    ASSERT_TRUE(WriteClipFile("clp/but" + std::to_string(number) + ".clp", data));
}

// The members are initialised before SetUp runs, so previousDirectory still holds the directory
// the test program was in and TearDown can go back to it. The loaders read relative paths such as
// clp/bg1.clp, which is why each test runs inside the temporary folder.
struct SharedResourcesTest : ::testing::Test {
    plat::FakePlatform fake = UseFakePlatform();
    fs::path previousDirectory = fs::current_path();
    fs::path folder = MakeTempDir();

    void SetUp() override {
        ASSERT_FALSE(folder.empty());
        fs::current_path(folder);
        fs::create_directories("clp");
        fs::create_directories("wav");
        WriteAllClips();
    }
    void WriteAllClips() {
        for (int n = kFirstBackgroundClip; n <= kLastBackgroundClip; ++n) WriteBackground(n);
        for (int n = 0; n < kButtonClipCount; ++n) WriteButton(n);
    }
    void TearDown() override {
        // The folder has to be left before it is deleted, as some systems refuse to remove a
        // process's current directory.
        fs::current_path(previousDirectory);
        fs::remove_all(folder);
    }
    // The start-up order: backgrounds, then buttons. The exit code of a
    // fatal failure, or -1 when loading went through.
    int LoadClipSets() {
        try {
            LoadBackgroundClips();
            LoadButtonClips();
        } catch (const FatalExitCalled& exit) {
            return exit.exitCode;
        }
        return -1;
    }
};

TEST_F(SharedResourcesTest, EveryClipIsLoadedFromTheFileOfItsNumber) {
    ASSERT_EQ(LoadClipSets(), -1);
    const ScreenResources& resources = SharedResources();
    EXPECT_EQ(resources.backgroundClips.size(), 67u);
    EXPECT_EQ(resources.buttonClips.size(), 14u);
    for (int n = kFirstBackgroundClip; n <= kLastBackgroundClip; ++n) {
        ASSERT_NE(BackgroundClip(n), nullptr);
        EXPECT_EQ(BackgroundClip(n)->width, n);
    }
    for (int n = 0; n < kButtonClipCount; ++n) {
        ASSERT_NE(ButtonClip(n), nullptr);
        EXPECT_EQ(ButtonClip(n)->width, n + 1);
        EXPECT_EQ(ButtonClip(n)->subClipCount, 3);
    }
    // Background numbers run from 1 to 67 and button numbers from 0 to 13, so 0 is refused for a
    // background but is the first button.
    for (int n : {-1, 0, 68}) EXPECT_EQ(BackgroundClip(n), nullptr) << n;
    for (int n : {-1, 14}) EXPECT_EQ(ButtonClip(n), nullptr) << n;
    EXPECT_TRUE(fake.video->messageBoxes.empty());
}

TEST_F(SharedResourcesTest, AMissingClipFileEndsTheProgramWithItsName) {
    struct Case {
        const char* file;
        std::size_t backgroundsLoaded, buttonsLoaded;
    };
    // Files load in rising order, and the counts are those reached before the gap: without bg67 66
    // backgrounds are in, without bg1 none, and without but13 all 67 backgrounds plus buttons 0 to
    // 12.
    const Case cases[] = {{"clp/bg67.clp", 66, 0}, {"clp/bg1.clp", 0, 0}, {"clp/but13.clp", 67, 13}};
    for (const Case& c : cases) {
        // Each case needs a fresh start: the reset drops the clips and message boxes of the case
        // before, and writing everything again restores the file it removed.
        fake = UseFakePlatform();
        WriteAllClips();
        fs::remove(c.file);
        EXPECT_EQ(LoadClipSets(), 255) << c.file;
        ASSERT_EQ(fake.video->messageBoxes.size(), 1u) << c.file;
        EXPECT_EQ(fake.video->messageBoxes[0].text, std::string("Error: file ") + c.file + " not found!");

        const ScreenResources& resources = SharedResources();
        std::size_t backgrounds = 0, buttons = 0;
        // After a failure a set can hold entries without frames, so entries are counted by content
        // and not by the size of the vector. Each comparison adds 0 or 1.
        for (const auto& clip : resources.backgroundClips) backgrounds += clip->frameCount > 0;
        for (const auto& clip : resources.buttonClips) buttons += clip->subClipCount > 0;
        EXPECT_EQ(backgrounds, c.backgroundsLoaded) << c.file;
        EXPECT_EQ(buttons, c.buttonsLoaded) << c.file;
        // The flag stands for a whole set: 66 of 67 leaves it false, and only the but13 case gets
        // all the backgrounds in.
        EXPECT_EQ(resources.backgroundClipsLoaded, c.backgroundsLoaded == 67) << c.file;
        EXPECT_FALSE(resources.buttonClipsLoaded) << c.file;
        if (c.buttonsLoaded == 0) {
            EXPECT_TRUE(resources.buttonClips.empty()) << "never loaded after " << c.file;
        }
    }
}

TEST_F(SharedResourcesTest, LoadingTwiceChangesNothingAndReleasingTwiceIsHarmless) {
    ASSERT_EQ(LoadClipSets(), -1);
    const OClip* background = BackgroundClip(5);
    const OClipButton* button = ButtonClip(5);
    fs::remove_all("clp");  // a second load would fail if it read anything
    ASSERT_EQ(LoadClipSets(), -1);
    EXPECT_EQ(BackgroundClip(5), background);
    EXPECT_EQ(ButtonClip(5), button);
    EXPECT_EQ(SharedResources().backgroundClips.size(), 67u);

    for (int round = 0; round < 2; ++round) {
        ReleaseButtonClips();
        ReleaseBackgroundClips();
        EXPECT_EQ(BackgroundClip(5), nullptr);
        EXPECT_EQ(ButtonClip(5), nullptr);
        EXPECT_TRUE(SharedResources().backgroundClips.empty());
        EXPECT_TRUE(SharedResources().buttonClips.empty());
    }
}

TEST_F(SharedResourcesTest, CopiesOfASharedButtonShareItsPixels) {
    ASSERT_EQ(LoadClipSets(), -1);
    OClipButton copy;
    copy.CopyFrom(ButtonClip(2));
    ASSERT_EQ(copy.subClipCount, 3);
    EXPECT_EQ(copy.subClips[0]->frames[0]->store, ButtonClip(2)->subClips[0]->frames[0]->store);
}

TEST_F(SharedResourcesTest, AMissingInterfaceSoundIsSilentAndNothingElse) {
    // Id 2 gets no file. The list of loaded ids below shows the gap, and unlike a missing clip it
    // raises no message box.
    for (int id : {0, 1, 3, 4}) WriteWave("wav/i" + std::to_string(id) + ".wav");
    LoadInterfaceSounds();
    EXPECT_TRUE(fake.video->messageBoxes.empty());
    OSound& sounds = InterfaceSounds();
    std::vector<int> loaded;
    for (const auto& [id, wave] : sounds.waves()) loaded.push_back(id);
    EXPECT_EQ(loaded, (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(sounds.waves().at(3).fileName, "wav/i3.wav");

    // The close sound is the one without a file, so asking for it records no play, while the open
    // sound adds exactly one.
    sounds.Play(kSoundDialogClose, true);
    EXPECT_TRUE(fake.audio->plays.empty());
    sounds.Play(kSoundDialogOpen, true);
    EXPECT_EQ(fake.audio->plays.size(), 1u);
}

}  // namespace
