// When the sound device rests and wakes: the rule alone, and the frame loop
// telling it which ticks changed the window, through the fake platform.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio_rest.h"
#include "shell/window.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "test_support.h"
#include "wave_fixtures.h"

namespace {

using plat::AudioRest;
using Step = AudioRest::Step;
constexpr std::uint32_t kQuiet = AudioRest::kQuietMs;

struct Tick {
    std::uint32_t now;
    bool changed;
    bool sounding;
    bool heard;  // a voice was started before this tick
    Step expected;
};

struct RestCase {
    const char* name;
    std::vector<Tick> ticks;
    bool wakeFails = false;  // the device stays closed when told to wake
};

TEST(AudioRestRule, RestsAfterAQuietSpellOnAStillWindowAndWakesWhenTheWindowMoves) {
    const std::uint32_t wrap = 0xFFFFFFFFu - 1000;  // the clock wraps during the spell
    const RestCase cases[] = {
        {"quiet spell on a still window",
         {{0, false, false, false, Step::Stay},
          {kQuiet - 1, false, false, false, Step::Stay},
          {kQuiet, false, false, false, Step::Rest}}},
        {"not on a tick that changed the window",
         {{0, false, false, false, Step::Stay},
          {kQuiet + 500, true, false, false, Step::Stay},
          {kQuiet + 530, false, false, false, Step::Rest}}},
        {"a sounding voice starts the spell again",
         {{0, false, true, false, Step::Stay},
          {1000, false, true, false, Step::Stay},
          {1000 + kQuiet - 1, false, false, false, Step::Stay},
          {1000 + kQuiet, false, false, false, Step::Rest}}},
        {"so does a sound started and ended between two ticks",
         {{0, false, false, false, Step::Stay},
          {kQuiet - 100, false, false, true, Step::Stay},
          {kQuiet + 100, false, false, false, Step::Stay},
          {2 * kQuiet - 100, false, false, false, Step::Rest}}},
        {"the spell spans the clock's wrap",
         {{wrap, false, false, false, Step::Stay},
          {wrap + kQuiet - 1, false, false, false, Step::Stay},
          {wrap + kQuiet, false, false, false, Step::Rest}}},
        {"wakes after enough changed ticks in a row, then waits a whole spell",
         {{0, false, false, false, Step::Stay},
          {kQuiet, false, false, false, Step::Rest},
          {kQuiet + 30, true, false, false, Step::Stay},
          {kQuiet + 60, false, false, false, Step::Stay},  // a blink: one changed tick
          {kQuiet + 90, true, false, false, Step::Stay},
          {kQuiet + 120, true, false, false, Step::Stay},
          {kQuiet + 150, true, false, false, Step::Wake},
          {kQuiet + 180, false, false, false, Step::Stay},
          {2 * kQuiet + 149, false, false, false, Step::Stay},
          {2 * kQuiet + 150, false, false, false, Step::Rest}}},
        {"a device that did not wake is not asked again in the same run",
         {{0, false, false, false, Step::Stay},
          {kQuiet, false, false, false, Step::Rest},
          {kQuiet + 30, true, false, false, Step::Stay},
          {kQuiet + 60, true, false, false, Step::Stay},
          {kQuiet + 90, true, false, false, Step::Wake},
          {kQuiet + 120, true, false, false, Step::Stay},
          {kQuiet + 150, false, false, false, Step::Stay},
          {kQuiet + 180, true, false, false, Step::Stay},
          {kQuiet + 210, true, false, false, Step::Stay},
          {kQuiet + 240, true, false, false, Step::Wake}},
         true},
    };
    static_assert(AudioRest::kWakeFrames == 3, "the wake case above has three changed ticks in a row");
    for (const RestCase& c : cases) {
        SCOPED_TRACE(c.name);
        AudioRest rest;
        bool resting = false;
        for (const Tick& tick : c.ticks) {
            SCOPED_TRACE(tick.now);
            if (tick.heard) rest.Heard();
            const Step step = rest.Frame(tick.now, tick.changed, tick.sounding, resting);
            EXPECT_EQ(step, tick.expected);
            if (step == Step::Rest) resting = true;
            if (step == Step::Wake) resting = c.wakeFails;
        }
    }
}

// A window that presents on the ticks the test chooses and closes itself
// after its last one.
class PresentingWindow : public OWindow {
public:
    std::vector<bool> presents;  // one per tick
    std::size_t tick = 0;
    OBitmap picture;
    bool OnCreate() override { return picture.Create(8, 8); }
    void OnTick(int) override {
        if (tick < presents.size() && presents[tick]) Present(&picture, 0, 0);
        if (++tick >= presents.size()) Close();
    }
};

// The game plays a sound, the window stands still: the device rests once the
// sound has ended and a quiet spell passed, and never while the window moves;
// the next sound wakes it and is played.
TEST(AudioRestLoop, TheDeviceRestsOnAStillWindowAndWakesForTheNextSound) {
    using wave_fixtures::Wave;
    plat::FakePlatform fake = UseFakePlatform();
    OSound sound;
    ASSERT_TRUE(sound.EnableDirectSound(1));
    wave_fixtures::LoadAll(sound, {Wave{}, Wave{}});
    const int voice = sound.waves().at(1).soundData->voice();
    const int interval = 30;
    const int spell = static_cast<int>(kQuiet) / interval + 2;  // ticks a little beyond the quiet spell
    auto run = [&](int ticks, bool presenting) {
        PresentingWindow window;
        EXPECT_TRUE(window.Create("t", 8, 8, 1));
        window.SetFrameInterval(interval);
        window.presents.assign(static_cast<std::size_t>(ticks), presenting);
        window.Run();
    };

    sound.Play(1, true);
    run(2 * spell, false);
    EXPECT_FALSE(fake.audio->resting) << "the sound still plays";
    fake.audio->Finish(voice);
    run(2 * spell, true);
    EXPECT_FALSE(fake.audio->resting) << "the window moves";
    run(spell, false);
    ASSERT_TRUE(fake.audio->resting);
    EXPECT_EQ(fake.audio->rests, 1);

    sound.Play(1, true);
    EXPECT_FALSE(fake.audio->resting);
    EXPECT_EQ(fake.audio->wakes, 1);
    ASSERT_FALSE(fake.audio->plays.empty());
    EXPECT_EQ(fake.audio->plays.back().voice, voice);
    EXPECT_EQ(fake.audio->PlayingSample(voice), sound.waves().at(1).soundData->sample());
}

}  // namespace
