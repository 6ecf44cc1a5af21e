#pragma once
// Shared clip sets held in memory, a digits file, and a fixture that gives a
// screen test the fake platform, a window and a working folder of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "clip_fixtures.h"
#include "graphics/clip_button.h"
#include "screens/shared_resources.h"
#include "shell/engine.h"
#include "shell/window.h"
#include "test_support.h"

namespace screen_fixtures {

struct Size {
    int width, height;
};

// Background clip sizes for the pieces the screens place by their size; the
// rest are 16 x 16. The top strip is 24 high: the window's drag handle.
inline Size BackgroundSize(int number) {
    switch (number) {
    case 1: return {580, 580};  // field backdrop
    case 2: return {200, 600};  // right panel
    case 3: return {590, 10};   // bottom strip
    case 4: return {10, 10};    // bottom-left piece
    case 6: return {10, 566};   // left piece
    case 8: return {590, 24};   // top strip
    case 9: return {10, 24};    // top-left piece
    case 10: return {120, 40};  // demo overlay A
    case 38: return {200, 60};  // demo overlay B
    case 39: return {300, 40};  // pause overlays
    case 40: return {200, 30};
    case 21: return {200, 40};  // help title
    case 30:
    case 31:
    case 32:
    case 33: return {20, 20};  // dialog corners
    case 34:
    case 36: return {8, 600};  // dialog side edges
    case 35:
    case 37: return {600, 8};  // dialog top and bottom edges
    default: return {16, 16};
    }
}
inline int BackgroundColour(int number) { return 0x102030 + number * 0x010101; }

// Buttons have three looks (normal, pressed, hover) of 30 x 20; the boxes of
// button clip 10 two (unchecked, checked) of 12 x 12.
inline int ButtonColour(int number, int look) { return 0x800000 + number * 0x100 + look; }
inline Size ButtonSize(int number) { return number == 10 ? Size{12, 12} : Size{30, 20}; }

// Fills the application's shared clip sets without files.
inline void InstallSharedClips() {
    ScreenResources& resources = SharedResources();
    resources.backgroundClips.clear();
    resources.buttonClips.clear();
    for (int n = kFirstBackgroundClip; n <= kLastBackgroundClip; ++n) {
        const Size size = BackgroundSize(n);
        auto clip = std::make_unique<OClip>();
        clip->AddFrame(SolidBitmap(size.width, size.height, BackgroundColour(n)));
        resources.backgroundClips.push_back(std::move(clip));
    }
    for (int n = 0; n < kButtonClipCount; ++n) {
        auto button = std::make_unique<OClipButton>();
        const int looks = n == 10 ? 2 : 3;
        const Size size = ButtonSize(n);
        for (int look = 0; look < looks; ++look)
            button->AddSubClip()->AddFrame(SolidBitmap(size.width, size.height, ButtonColour(n, look)));
        button->SetFrame(0, 0);
        resources.buttonClips.push_back(std::move(button));
    }
    resources.backgroundClipsLoaded = true;
    resources.buttonClipsLoaded = true;
}

// A digits file: sub-clip d has kDigitFrames frames of 8 x 12, frame f of
// colour DigitColour(d, f).
inline constexpr int kDigitFrames = 3;
inline int DigitColour(int digit, int frame) { return 0x200000 + digit * 0x100 + frame; }
inline bool WriteDigitsFile(const std::string& path) {
    ClipFileData data;
    for (int d = 0; d < 10; ++d) {
        std::vector<ClipFileFrame> sequence;
        for (int f = 0; f < kDigitFrames; ++f) {
            sequence.push_back(clip_fixtures::Frame(static_cast<int>(data.images.size())));
            data.images.push_back(clip_fixtures::SolidImage(8, 12, DigitColour(d, f)));
        }
        data.sequences.push_back(sequence);
    }
    return WriteClipFile(path, data);
}

// An intro picture: one frame of 600 x 600 in IntroColour.
inline constexpr int kIntroColour = 0x3366CC;
inline bool WriteIntroFile(const std::string& path) {
    ClipFileData data;
    data.images.push_back(clip_fixtures::SolidImage(600, 600, kIntroColour));
    data.sequences.push_back({clip_fixtures::Frame(0)});
    return WriteClipFile(path, data);
}

// A canonical 44-byte-header PCM wave: 16-bit mono, a few silent samples.
inline void WriteWave(const std::string& path) {
    const std::uint32_t dataSize = 64;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataSize);
    auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    auto tag = [&](const char* text) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(text[i]));
    };
    tag("RIFF"), put(36 + dataSize, 4), tag("WAVE"), tag("fmt "), put(16, 4);
    put(1, 2), put(1, 2), put(22050, 4), put(44100, 4), put(2, 2), put(16, 2);
    tag("data"), put(dataSize, 4);
    bytes.resize(bytes.size() + dataSize, 0);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The name of the dialog that `current` is among the seven dialog probes
// (in dialog-number order), "none" for the game screen, "?" for anything else.
template <class Probes>
const char* OpenDialogName(const OEngine* current, const OEngine* game, const Probes& probes) {
    static const char* const kNames[] = {"help", "game over", "options", "top ten", "restart", "clear top ten", "exit"};
    for (std::size_t i = 0; i < std::size(kNames) && i < std::size(probes); ++i)
        if (current == probes[i].get()) return kNames[i];
    return current == game ? "none" : "?";
}

// The colour a clip shows now (its layer 0's top-left pixel), -1 for none.
inline int ShownColour(const OClip* clip) {
    return clip && !clip->layers.empty() && clip->layers[0] ? clip->layers[0]->GetPixel(0, 0) : -1;
}

// The fake platform with an 800 x 600 window, the shared clips in memory, the
// five interface sounds, and a fresh working folder holding "clp/num.clp" and
// the intro picture "clp/i1.clp".
class ScreenTest : public ::testing::Test {
protected:
    plat::FakePlatform fake = UseFakePlatform();
    OWindow window;
    OEngine* current = nullptr;  // the current-screen variable
    std::filesystem::path previousDirectory = std::filesystem::current_path();
    std::filesystem::path folder = MakeTempDir();

    void SetUp() override {
        ASSERT_FALSE(folder.empty());
        std::filesystem::current_path(folder);
        std::filesystem::create_directories("clp");
        ASSERT_TRUE(WriteDigitsFile("clp/num.clp"));
        ASSERT_TRUE(WriteIntroFile("clp/i1.clp"));
        window.SetFrameInterval(30);
        ASSERT_TRUE(fake.video->CreateWindow({"t", 800, 600, true, 0}));
        InstallSharedClips();
        std::filesystem::create_directories("wav");
        for (int id = 0; id < 5; ++id) WriteWave("wav/i" + std::to_string(id) + ".wav");
        LoadInterfaceSounds();
    }
    void TearDown() override {
        std::filesystem::current_path(previousDirectory);
        std::filesystem::remove_all(folder);
    }
    // The interface sounds played since the last call, by id, in order.
    // Every voice is then let finish, so that the next play of the same
    // sound starts it again and is seen.
    std::vector<int> TakeSounds() {
        std::vector<int> ids;
        // Each sound has a voice of its own; their samples were loaded in id
        // order, as handles 1 to 5.
        for (const auto& play : fake.audio->plays) ids.push_back(play.sample - 1);
        fake.audio->plays.clear();
        for (std::size_t v = 0; v < fake.audio->voices.size(); ++v) fake.audio->Finish(static_cast<int>(v));
        return ids;
    }
};

}  // namespace screen_fixtures
