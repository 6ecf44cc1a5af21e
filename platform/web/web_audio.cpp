#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/wave_pcm.h"
#include "platform/web/web_backends.h"

// Sound through WebAudio (shell.js keeps the context, the decoded buffers
// and the voices). Samples are converted here to 32-bit float frames and
// handed over once. Browsers keep a page's audio suspended until the player
// first clicks or presses a key; the page resumes it then, and until it runs
// every Play is dropped, so no sound from before piles up.

namespace plat {
namespace {

EM_JS(int, JsAudioOpen, (), { return Module.qf.audioOpen(); });
EM_JS(void, JsAudioClose, (), { Module.qf.audioClose(); });
EM_JS(int, JsAudioLoad, (int handle, const float* frames, int count, int channels, int rate),
      { return Module.qf.audioLoad(handle, frames, count, channels, rate); });
EM_JS(void, JsAudioFree, (int handle), { Module.qf.audioFree(handle); });
EM_JS(void, JsAudioPlay, (int voice, int handle), { Module.qf.audioPlay(voice, handle); });
EM_JS(int, JsAudioPlaying, (int voice), { return Module.qf.audioPlaying(voice); });
EM_JS(void, JsAudioStop, (int voice), { Module.qf.audioStop(voice); });

// The most frames a sample may have: ten minutes at 48 kHz, far beyond any
// effect.
constexpr std::size_t kMaxFrames = 48000u * 600u;
constexpr int kMaxVoices = 32;

class WebAudio : public Audio {
public:
    ~WebAudio() override { Close(); }

    bool Open() override {
        if (!open_) open_ = JsAudioOpen() != 0;
        return open_;
    }
    void Close() override {
        if (!open_) return;
        JsAudioClose();
        samples_.clear();
        voices_ = 0;
        open_ = false;
    }

    int LoadPcm(const std::uint8_t* data, std::size_t bytes, int channels, int sampleRate, int bitsPerSample) override {
        if (!open_ || !data || channels < 1 || channels > 2 || sampleRate <= 0) return 0;
        if (bitsPerSample != 8 && bitsPerSample != 16) return 0;
        const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bitsPerSample / 8);
        if (bytes == 0 || bytes % frameBytes != 0) return 0;
        const std::size_t frames = bytes / frameBytes;
        if (frames > kMaxFrames) return 0;
        // Planar floats: every frame of channel 0, then of channel 1.
        std::vector<float> planar(frames * channels);
        for (std::size_t f = 0; f < frames; ++f)
            for (int c = 0; c < channels; ++c) {
                const std::uint8_t* s = data + f * frameBytes + c * (bitsPerSample / 8);
                const float v = bitsPerSample == 8 ? (s[0] - 128) / 128.0f
                                                   : static_cast<std::int16_t>(s[0] | (s[1] << 8)) / 32768.0f;
                planar[c * frames + f] = v;
            }
        const int handle = nextSample_;
        if (!JsAudioLoad(handle, planar.data(), static_cast<int>(frames), channels, sampleRate)) return 0;
        ++nextSample_;
        samples_.insert(handle);
        return handle;
    }
    int LoadWaveFile(const std::uint8_t* data, std::size_t bytes) override {
        WavePcm pcm;
        if (!open_ || !FindWavePcm(data, bytes, pcm)) return 0;
        return LoadPcm(pcm.data, pcm.bytes, pcm.channels, pcm.sampleRate, pcm.bitsPerSample);
    }
    void FreeSample(int sample) override {
        if (samples_.erase(sample)) JsAudioFree(sample);
    }

    int NewVoice() override {
        if (!open_ || voices_ >= kMaxVoices) return -1;
        return voices_++;
    }
    void Play(int voice, int sample) override {
        if (HasVoice(voice) && samples_.count(sample)) JsAudioPlay(voice, sample);
    }
    bool IsPlaying(int voice) override { return PlayingSample(voice) != 0; }
    int PlayingSample(int voice) override { return HasVoice(voice) ? JsAudioPlaying(voice) : 0; }
    void Stop(int voice) override {
        if (HasVoice(voice)) JsAudioStop(voice);
    }

private:
    bool HasVoice(int voice) const { return open_ && voice >= 0 && voice < voices_; }

    bool open_ = false;
    int voices_ = 0;
    int nextSample_ = 1;
    std::set<int> samples_;
};

}  // namespace

std::unique_ptr<Audio> MakeWebAudio() { return std::make_unique<WebAudio>(); }

}  // namespace plat
