/*
 * Checks which route an effect takes to the audio device and when a play request is heard. An
 * effect whose header allows it can get a voice of its own; the others go through one voice that
 * the OSound objects share. The tests install fresh fakes, switch direct sound on, load effects
 * and play them, then read the result from the fake's samples, voices and plays. Some turn that
 * order round, since effects may be loaded before the device is opened.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "sound/sound.h"
#include "sound/sound_state.h"
#include "test_support.h"
#include "wave_fixtures.h"

namespace {

using namespace wave_fixtures;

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
        // Sample handles start at 1, so handle 1 is entry 0 of the fake's list.
        if (wave.soundData) {
            // The samples start after the header and stop at the data size.
            const plat::FakeAudio::Sample& s = fake.audio->samples.at(wave.soundData->sample() - 1);
            EXPECT_TRUE(s.fromPcm);
            // A negative claimed means that the real number of data bytes is expected; otherwise
            // the size claimed by the case decides how many bytes the sample gets.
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
    // Ids follow the order of the list: 0 is the canonical file, 1 has an extra list chunk and
    // stays without its own voice even once direct sound is on.
    LoadAll(sound, {Wave{}, Wave{.listChunk = true}});
    EXPECT_EQ(sound.waves().at(0).soundData, nullptr);
    ASSERT_TRUE(sound.EnableDirectSound(1));
    EXPECT_NE(sound.waves().at(0).soundData, nullptr);
    EXPECT_EQ(sound.waves().at(1).soundData, nullptr);
}

// A request for the own-voice path made before the effects are read opens
// nothing until it is carried out; then every effect is prepared as if the
// device had been opened first.
TEST(SoundPaths, ALaterRequestOpensTheDeviceOnlyWhenCarriedOut) {
    enum class Trigger { FirstPlay, Enable, Disable };
    struct Case {
        const char* name;
        Trigger trigger;
        bool device;
        bool opened;     // the device is open afterwards
        bool ownVoices;  // the canonical effect has its own voice
    };
    // Switching off also carries the waiting request out: the device opens, yet no effect ends up
    // with a voice of its own and both are decoded for the shared one. Without a device the
    // request is used up as well, but nothing is opened, decoded or played.
    const Case cases[] = {
        {"first play", Trigger::FirstPlay, true, true, true},
        {"enabled", Trigger::Enable, true, true, true},
        {"disabled", Trigger::Disable, true, true, false},
        {"first play, no device", Trigger::FirstPlay, false, false, false},
        {"enabled, no device", Trigger::Enable, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::FakePlatform fake = UseFakePlatform();
        fake.audio->deviceAvailable = c.device;
        OSound sound;
        sound.EnableDirectSoundLater();
        LoadAll(sound, {Wave{}, Wave{.listChunk = true}});
        sound.Play(7, true);  // an effect never loaded carries nothing out
        EXPECT_TRUE(sound.directSoundPending());
        EXPECT_FALSE(fake.audio->opened);
        EXPECT_TRUE(fake.audio->samples.empty());
        for (const auto& [id, wave] : sound.waves()) EXPECT_FALSE(wave.imageDecoded);

        switch (c.trigger) {
        case Trigger::FirstPlay: sound.Play(0, true); break;
        case Trigger::Enable: EXPECT_EQ(sound.EnableDirectSound(1), c.device); break;
        case Trigger::Disable: EXPECT_TRUE(sound.EnableDirectSound(0)); break;
        }
        EXPECT_FALSE(sound.directSoundPending());
        EXPECT_EQ(fake.audio->opened, c.opened);
        EXPECT_EQ(sound.directSoundOn(), c.ownVoices ? 1 : 0);
        EXPECT_EQ(sound.waves().at(0).soundData != nullptr, c.ownVoices);
        // With a device, effect 0 has either its own voice or a decoded sample, never both;
        // without one it has neither.
        EXPECT_EQ(sound.waves().at(0).imageSample.handle() != 0, c.device && !c.ownVoices);
        EXPECT_EQ(sound.waves().at(1).soundData, nullptr);
        EXPECT_EQ(sound.waves().at(1).imageSample.handle() != 0, c.device) << "decoded for the shared voice";
        EXPECT_EQ(fake.audio->plays.size(), c.trigger == Trigger::FirstPlay && c.device ? 1u : 0u);
    }
}

TEST(SoundRules, OwnVoiceGoesOnWithoutRestartAndStartsOverWithIt) {
    plat::FakePlatform fake = UseFakePlatform();
    OSound sound;
    sound.EnableDirectSound(1);
    LoadAll(sound, {Wave{}, Wave{}});
    int voice = sound.waves().at(0).soundData->voice();
    const plat::FakeAudio::Voice& v = fake.audio->voices.at(voice);

    // The starts count tells a new start from a sound left running: 1 after the first play, still
    // 1 after the second, 2 after the restart, and 3 once Finish has ended the sound and it is
    // asked for again.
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
    // The extra list chunk keeps all three effects off a voice of their own, so both sets compete
    // for the shared one.
    LoadAll(interfaceSet, {Wave{.listChunk = true}, Wave{.listChunk = true}});
    LoadAll(gameSet, {Wave{.listChunk = true}});
    int a = interfaceSet.waves().at(0).imageSample.handle();
    int b = interfaceSet.waves().at(1).imageSample.handle();

    interfaceSet.Play(0, false);
    // The shared voice is looked up after the first play and serves both sets, so a sound playing
    // from one set can block a request made to the other.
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
    // Each case breaks one condition only: the first asks for the loaded id 0 with soundOn at 0,
    // the second has sound on but asks for id 3.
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
    EXPECT_FALSE(sound.LoadWave(2, "/dev/zero")) << "a file that never ends is refused after a bounded read";
    sound.Play(2, true);
    EXPECT_TRUE(sound.waves().empty());
    EXPECT_TRUE(fake.audio->plays.empty());
}

}  // namespace
