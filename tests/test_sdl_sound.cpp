// OSound through SDL_mixer on SDL's dummy audio driver, and the wave image
// the SDL backend hands to SDL's reader.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/audio_rest.h"
#include "platform/sdl/sdl_backends.h"
#include "platform/sdl/sdl_wave_image.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "test_support.h"
#include "wave_fixtures.h"

namespace {

using namespace wave_fixtures;

// --- Through SDL_mixer on the dummy driver ----------------------------------------

class SdlSound : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // ctest sets it; a direct run may not
        UseFakePlatformWith(nullptr, plat::MakeSdlAudio());
    }
    void TearDown() override { UseFakePlatform(); }

    static bool AnyVoicePlays() {
        for (int voice = 0; voice < 16; ++voice) {
            if (App().audio().IsPlaying(voice)) return true;
        }
        return false;
    }

    // Waits until `voice` falls silent; false only if it never does. The
    // limit just keeps a broken mixer from hanging the test, and is far
    // beyond any effect here, however slowly the machine runs.
    static bool WaitUntilSilent(int voice) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (App().audio().IsPlaying(voice)) {
            if (std::chrono::steady_clock::now() > limit) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
};

TEST_F(SdlSound, EachFilePlaysOnItsPathOrStaysSilent) {
    std::vector<PathCase> cases(std::begin(kPathCases), std::end(kPathCases));
    cases.push_back(kMixerOnlyCase);
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        OSound sound;
        ASSERT_TRUE(sound.EnableDirectSound(1));
        LoadAll(sound, {c.wave});
        const OSound::WavInfoStruct& wave = sound.waves().at(0);
        EXPECT_EQ(wave.soundData != nullptr, c.ownVoice);
        sound.Play(0, true);
        int voice = wave.soundData ? wave.soundData->voice() : SoundShared().sharedVoice;
        int sample = wave.soundData ? wave.soundData->sample() : wave.imageSample.handle();
        EXPECT_EQ(AnyVoicePlays(), c.audible);
        if (c.audible) {
            EXPECT_EQ(App().audio().PlayingSample(voice), sample);
        }
    }
}

TEST_F(SdlSound, SoundOffAndMissingFilesStaySilent) {
    OSound sound;
    ASSERT_TRUE(sound.EnableDirectSound(1));
    LoadAll(sound, {Wave{}});
    EXPECT_FALSE(sound.LoadWave(1, MakeTempDir() + "/missing.wav"));
    sound.Play(1, true);
    sound.soundOn = 0;
    sound.Play(0, true);
    EXPECT_FALSE(AnyVoicePlays());
}

// Two 2 s effects start together with a 1 s one. When the short one falls
// silent the mixer has played the first second of both long ones; then one
// is asked for again with restart and the other without. The restarted one
// starts over, the other goes on, so the other falls silent first while the
// restarted one still has about a second to sound. All three voices follow
// the mixer's own clock, so a slow machine stretches the waits but cannot
// change the order in which the voices fall silent.
TEST_F(SdlSound, OwnVoiceStartsOverOnlyWithRestart) {
    OSound sound;
    ASSERT_TRUE(sound.EnableDirectSound(1));
    LoadAll(sound, {LastingMs(2000), LastingMs(2000), LastingMs(1000)});
    const int restarted = sound.waves().at(0).soundData->voice();
    const int continued = sound.waves().at(1).soundData->voice();
    const int firstSecond = sound.waves().at(2).soundData->voice();
    plat::Audio& audio = App().audio();

    for (int id : {0, 1, 2}) sound.Play(id, false);
    ASSERT_TRUE(WaitUntilSilent(firstSecond));
    ASSERT_TRUE(audio.IsPlaying(restarted));
    ASSERT_TRUE(audio.IsPlaying(continued));
    sound.Play(0, true);
    sound.Play(1, false);
    ASSERT_TRUE(WaitUntilSilent(continued));
    EXPECT_TRUE(audio.IsPlaying(restarted)) << "with restart the effect started over";
}

TEST_F(SdlSound, SharedVoiceKeepsItsSoundUnlessRestarted) {
    OSound sound;
    ASSERT_TRUE(sound.EnableDirectSound(1));
    Wave overlong = LastingMs(5000);            // sounds on while the test looks
    overlong.claimed = 2 * overlong.dataBytes;  // more than the file holds: no voice of its own
    LoadAll(sound, {overlong, overlong});
    int a = sound.waves().at(0).imageSample.handle();
    int b = sound.waves().at(1).imageSample.handle();

    sound.Play(0, false);
    int voice = SoundShared().sharedVoice;
    sound.Play(1, false);
    EXPECT_EQ(App().audio().PlayingSample(voice), a);
    sound.Play(1, true);
    EXPECT_EQ(App().audio().PlayingSample(voice), b);
}

// The thread SDL runs for an open playback device, by its id (a new thread
// gets a new one: the system does not soon reuse ids); 0 when there is none.
long DeviceThread() {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name.rfind("SDLAudioP", 0) == 0) return std::stol(task.path().filename().string());
    }
    return 0;
}

// Waits until there is such a thread (`running`) or none: a new thread names
// itself once it runs. The limit is far beyond any start, however slow.
long DeviceThreadWhen(bool running) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    long thread;
    while (((thread = DeviceThread()) != 0) != running && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return thread;
}

// The device's thread ends while the window stands still with nothing to
// play, and a new one starts for the next sound, which plays to its end; a
// window that moves again wakes the device too. The ticks' clock is the
// test's own: only the mixer's playing follows real time.
TEST_F(SdlSound, TheDeviceRestsOnAStillWindowAndWakesForTheNextSound) {
    OSound sound;
    ASSERT_TRUE(sound.EnableDirectSound(1));
    // More voices than the mixer starts with, the shared one last.
    std::vector<Wave> waves(10, LastingMs(300));
    waves.push_back(Wave{.dataBytes = 800, .listChunk = true});
    LoadAll(sound, waves);
    const int own = 9, shared = 10;
    plat::Audio& audio = App().audio();
    const int ownVoice = sound.waves().at(own).soundData->voice();
    const long first = DeviceThreadWhen(true);
    ASSERT_NE(first, 0);
    std::uint32_t now = 5000;
    auto ticks = [&](std::uint32_t ms, bool changed) {
        for (std::uint32_t t = 0; t < ms; t += 30) audio.FrameDone(now += 30, changed);
    };

    sound.Play(own, true);
    ticks(3 * plat::AudioRest::kQuietMs, false);
    EXPECT_EQ(DeviceThread(), first) << "a sounding voice keeps the device awake";
    ASSERT_TRUE(WaitUntilSilent(ownVoice));
    ticks(3 * plat::AudioRest::kQuietMs, true);
    EXPECT_EQ(DeviceThread(), first) << "a moving window keeps it awake";
    ticks(plat::AudioRest::kQuietMs + 30, false);
    ASSERT_EQ(DeviceThreadWhen(false), 0) << "silence on a still window lets it rest";
    EXPECT_FALSE(AnyVoicePlays());

    sound.Play(shared, true);  // the shared voice, made while the device rests
    const int sharedVoice = SoundShared().sharedVoice;
    EXPECT_NE(DeviceThreadWhen(true), 0);
    EXPECT_EQ(audio.PlayingSample(sharedVoice), sound.waves().at(shared).imageSample.handle());
    ASSERT_TRUE(WaitUntilSilent(sharedVoice)) << "the waking sound plays to its end";
    sound.Play(own, true);
    EXPECT_EQ(audio.PlayingSample(ownVoice), sound.waves().at(own).soundData->sample()) << "voices made before resting";
    ASSERT_TRUE(WaitUntilSilent(ownVoice));

    ticks(plat::AudioRest::kQuietMs + 30, false);
    ASSERT_EQ(DeviceThreadWhen(false), 0);
    ticks(30 * plat::AudioRest::kWakeFrames, true);
    EXPECT_NE(DeviceThreadWhen(true), 0) << "a window that moves again wakes it";
}

TEST_F(SdlSound, NoDeviceMeansSilenceWithoutError) {
    std::string driver = std::getenv("SDL_AUDIODRIVER");
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    OSound sound;
    EXPECT_FALSE(sound.EnableDirectSound(1));
    LoadAll(sound, {Wave{}, Wave{.listChunk = true}});
    sound.Play(0, true);
    sound.Play(1, true);
    plat::Audio& audio = App().audio();
    std::vector<std::uint8_t> wave = MakeWave(Wave{});
    EXPECT_EQ(audio.LoadPcm(wave.data() + 44, 800, 1, 8000, 8), 0);
    EXPECT_EQ(audio.LoadWaveFile(wave.data(), wave.size()), 0);
    EXPECT_EQ(audio.NewVoice(), -1);
    EXPECT_FALSE(AnyVoicePlays());
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
}

// --- The wave image handed to SDL's reader -----------------------------------------

TEST(SdlWaveImage, NoSizeClaimsMoreThanTheImageHolds) {
    auto size32 = [](const std::vector<std::uint8_t>& v, std::size_t at) {
        return v[at] | (v[at + 1] << 8) | (v[at + 2] << 16) | (static_cast<std::uint32_t>(v[at + 3]) << 24);
    };
    std::vector<std::uint8_t> honest = MakeWave(Wave{});
    EXPECT_EQ(plat::BoundedWaveImage(honest.data(), honest.size()), honest);

    std::vector<std::uint8_t> greedy = MakeWave(Wave{.dataBytes = 800, .claimed = 0xFFFFFF00});
    std::vector<std::uint8_t> bounded = plat::BoundedWaveImage(greedy.data(), greedy.size());
    ASSERT_EQ(bounded.size(), greedy.size());
    EXPECT_EQ(size32(bounded, 4), greedy.size() - 8);
    EXPECT_EQ(size32(bounded, 40), 800u);

    // SDL also reads chunks that follow a bare "WAVE" tag, without the RIFF header.
    std::vector<std::uint8_t> bare(greedy.begin() + 8, greedy.end());
    EXPECT_EQ(size32(plat::BoundedWaveImage(bare.data(), bare.size()), 32), 800u);
}

}  // namespace
