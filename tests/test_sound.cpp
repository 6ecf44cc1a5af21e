#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#ifndef _WIN32
#include "platform/sdl/sdl_backends.h"
#include "platform/sdl/sdl_wave_image.h"
#endif
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "test_support.h"

namespace {

// --- Wave file fixtures --------------------------------------------------------

struct Wave {
    int formatTag = 1;
    int channels = 1;
    std::uint32_t rate = 8000;
    int bits = 8;
    std::uint32_t dataBytes = 8000;  // bytes of samples really written: 1 s of the default format
    std::int64_t claimed = -1;      // data size in the header; -1: dataBytes
    bool listChunk = false;         // a LIST chunk between format and data
};

void Put(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, int v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

std::vector<std::uint8_t> MakeWave(const Wave& w) {
    std::vector<std::uint8_t> out;
    int frame = w.channels * w.bits / 8;
    Put(out, "RIFF");
    Put32(out, 36 + w.dataBytes + (w.listChunk ? 12 : 0));
    Put(out, "WAVE");
    Put(out, "fmt ");
    Put32(out, 16);
    Put16(out, w.formatTag);
    Put16(out, w.channels);
    Put32(out, w.rate);
    Put32(out, w.rate * frame);
    Put16(out, frame);
    Put16(out, w.bits);
    if (w.listChunk) {
        Put(out, "LIST");
        Put32(out, 4);
        Put(out, "INFO");
    }
    Put(out, "data");
    Put32(out, w.claimed < 0 ? w.dataBytes : static_cast<std::uint32_t>(w.claimed));
    for (std::uint32_t i = 0; i < w.dataBytes; ++i) out.push_back(static_cast<std::uint8_t>(i * 7));
    return out;
}

// Effects of 8-bit mono at 8 kHz: 8 bytes a millisecond.
[[maybe_unused]] Wave LastingMs(int ms) { return Wave{.dataBytes = static_cast<std::uint32_t>(ms * 8)}; }

std::string WriteFile(const std::string& dir, const std::string& name,
                      const std::vector<std::uint8_t>& bytes) {
    std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Loads each wave under ids 0, 1, ... into `sound`.
void LoadAll(OSound& sound, const std::vector<Wave>& waves) {
    std::string dir = MakeTempDir();
    for (std::size_t id = 0; id < waves.size(); ++id) {
        std::string name = "w" + std::to_string(id) + ".wav";
        ASSERT_TRUE(sound.LoadWave(static_cast<int>(id), WriteFile(dir, name, MakeWave(waves[id]))));
    }
}

// The path-choosing cases, shared by the fake and the SDL tests. `audible`
// is what the real mixer does with the file. Every audible effect lasts half a
// second or more, so it still sounds when a slow machine looks a little late.
struct PathCase {
    const char* name;
    Wave wave;
    bool ownVoice;
    bool audible;
};

const PathCase kPathCases[] = {
    {"8-bit mono", {}, true, true},
    {"16-bit stereo", {.channels = 2, .bits = 16, .dataBytes = 32000}, true, true},
    {"bytes after the data", {.dataBytes = 9000, .claimed = 8000}, true, true},
    {"header claims more than the file holds", {.dataBytes = 8000, .claimed = 9000}, false, true},
    {"header claims 4 GB", {.dataBytes = 8000, .claimed = 0xFFFFFF00}, false, true},
    {"extra chunk before the data", {.listChunk = true}, false, true},
    {"data ends in a torn frame", {.bits = 16, .dataBytes = 8001}, false, true},
    {"no channels", {.channels = 0}, false, false},
    {"no sample rate", {.rate = 0}, false, false},
    {"12-bit samples", {.bits = 12}, false, false},
};

// The mixer refuses what would take gigabytes once converted for the device.
const PathCase kMixerOnlyCase = {"1 Hz", {.rate = 1, .dataBytes = 4000}, false, false};

// --- OSound's choices, on the fake audio ----------------------------------------

TEST(SoundPaths, EachFileGoesToThePathItsHeaderAllows) {
    for (const PathCase& c : kPathCases) {
        SCOPED_TRACE(c.name);
        plat::FakePlatform fake = UseFakePlatform();
        OSound sound;
        ASSERT_TRUE(sound.EnableDirectSound(1));
        LoadAll(sound, {c.wave});
        const OSound::WavInfoStruct& wave = sound.waves().at(0);
        EXPECT_EQ(wave.soundData != nullptr, c.ownVoice);
        if (wave.soundData) {
            // The samples start after the header and stop at the data size.
            const plat::FakeAudio::Sample& s = fake.audio->samples.at(wave.soundData->sample() - 1);
            EXPECT_TRUE(s.fromPcm);
            EXPECT_EQ(s.bytes, c.wave.claimed < 0 ? c.wave.dataBytes : c.wave.claimed);
            EXPECT_EQ(s.channels, c.wave.channels);
            EXPECT_EQ(s.bits, c.wave.bits);
        } else {
            ASSERT_TRUE(wave.imageSample);
            EXPECT_EQ(fake.audio->samples.at(wave.imageSample.handle() - 1).bytes, wave.image.size());
        }
    }
}

TEST(SoundPaths, EffectsLoadedBeforeSwitchingOnGetTheirOwnVoice) {
    plat::FakePlatform fake = UseFakePlatform();
    OSound sound;
    LoadAll(sound, {Wave{}, Wave{.listChunk = true}});
    EXPECT_EQ(sound.waves().at(0).soundData, nullptr);
    ASSERT_TRUE(sound.EnableDirectSound(1));
    EXPECT_NE(sound.waves().at(0).soundData, nullptr);
    EXPECT_EQ(sound.waves().at(1).soundData, nullptr);
}

TEST(SoundRules, OwnVoiceGoesOnWithoutRestartAndStartsOverWithIt) {
    plat::FakePlatform fake = UseFakePlatform();
    OSound sound;
    sound.EnableDirectSound(1);
    LoadAll(sound, {Wave{}, Wave{}});
    int voice = sound.waves().at(0).soundData->voice();
    const plat::FakeAudio::Voice& v = fake.audio->voices.at(voice);

    sound.Play(0, false);
    sound.Play(0, false);
    EXPECT_EQ(v.starts, 1) << "a sounding effect goes on";
    sound.Play(0, true);
    EXPECT_EQ(v.starts, 2) << "restart starts it over";
    sound.Play(1, false);
    EXPECT_TRUE(v.playing) << "another effect does not disturb it";
    EXPECT_TRUE(fake.audio->IsPlaying(sound.waves().at(1).soundData->voice()));
    fake.audio->Finish(voice);
    sound.Play(0, false);
    EXPECT_EQ(v.starts, 3) << "once finished it plays again";
}

TEST(SoundRules, SharedVoiceDropsASoundAskedForWithoutRestartWhileAnotherPlays) {
    plat::FakePlatform fake = UseFakePlatform();
    OSound interfaceSet, gameSet;
    interfaceSet.EnableDirectSound(1);
    gameSet.EnableDirectSound(1);
    LoadAll(interfaceSet, {Wave{.listChunk = true}, Wave{.listChunk = true}});
    LoadAll(gameSet, {Wave{.listChunk = true}});
    int a = interfaceSet.waves().at(0).imageSample.handle();
    int b = interfaceSet.waves().at(1).imageSample.handle();

    interfaceSet.Play(0, false);
    int voice = SoundShared().sharedVoice;
    ASSERT_GE(voice, 0);
    interfaceSet.Play(1, false);
    gameSet.Play(0, false);
    EXPECT_EQ(fake.audio->PlayingSample(voice), a) << "dropped, in either set";
    interfaceSet.Play(1, true);
    EXPECT_EQ(fake.audio->PlayingSample(voice), b) << "restart cuts the other sound off";
    fake.audio->Finish(voice);
    interfaceSet.Play(0, false);
    EXPECT_EQ(fake.audio->PlayingSample(voice), a);
    EXPECT_EQ(fake.audio->voices.size(), 1u) << "no effect took a voice of its own";
}

TEST(SoundRules, SilentCasesPlayNothing) {
    struct Case {
        const char* name;
        int soundOn;
        int id;  // only id 0 is loaded
    };
    for (Case c : {Case{"sound off", 0, 0}, Case{"id never loaded", 1, 3}}) {
        SCOPED_TRACE(c.name);
        plat::FakePlatform fake = UseFakePlatform();
        OSound sound;
        sound.EnableDirectSound(1);
        LoadAll(sound, {Wave{}});
        sound.soundOn = c.soundOn;
        sound.Play(c.id, true);
        sound.Play(c.id, false);
        EXPECT_TRUE(fake.audio->plays.empty());
    }
}

TEST(SoundRules, MissingFileStoresNothingAndStaysSilent) {
    plat::FakePlatform fake = UseFakePlatform();
    OSound sound;
    sound.EnableDirectSound(1);
    EXPECT_FALSE(sound.LoadWave(2, MakeTempDir() + "/missing.wav"));
    EXPECT_FALSE(sound.LoadWave(2, MakeTempDir())) << "a folder is no wave file";
    sound.Play(2, true);
    EXPECT_TRUE(sound.waves().empty());
    EXPECT_TRUE(fake.audio->plays.empty());
}

// The SDL backend's sound, which the Windows build does not contain.
#ifndef _WIN32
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
    Wave overlong = LastingMs(5000);  // sounds on while the test looks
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

#endif

}  // namespace
