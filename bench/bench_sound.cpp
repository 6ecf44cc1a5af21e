#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio_rest.h"
#include "platform/sdl/sdl_backends.h"

// Starting a sound through the SDL backend, with the device awake and with
// it resting (closed after a quiet spell on a still window): the difference
// is what the first sound after a rest waits for, the device's reopening.
// SDL_AUDIODRIVER chooses the device (dummy when unset here, as in the
// tests; set it to a real driver to time a real device). Wall-clock time:
// most of a reopening is spent waiting for the device's thread.

namespace {

void BM_SoundStart(benchmark::State& state, bool afterRest) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::unique_ptr<plat::Audio> audio = plat::MakeSdlAudio();
    if (!audio->Open()) {
        state.SkipWithError("no sound device");
        return;
    }
    std::vector<std::uint8_t> pcm(441 * 2);  // 10 ms of 16-bit mono silence at 44.1 kHz
    const int sample = audio->LoadPcm(pcm.data(), pcm.size(), 1, 44100, 16);
    const int voice = audio->NewVoice();
    std::uint32_t now = 0;
    for (auto _ : state) {
        state.PauseTiming();
        audio->Stop(voice);
        if (afterRest) {
            // A still window through a whole quiet spell: the device rests.
            for (std::uint32_t t = 0; t <= plat::AudioRest::kQuietMs + 30; t += 30) audio->FrameDone(now += 30, false);
        }
        state.ResumeTiming();
        audio->Play(voice, sample);
    }
    audio->Close();
}
BENCHMARK_CAPTURE(BM_SoundStart, awake, false)->UseRealTime();
// Each rest waits for the device's thread to end (up to a buffer's time, about
// 23 ms), outside the timing: a fixed count keeps the run short.
BENCHMARK_CAPTURE(BM_SoundStart, after_rest, true)->UseRealTime()->Iterations(100);

}  // namespace
