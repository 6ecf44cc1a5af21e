#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <map>
#include <vector>

#include "platform/audio_rest.h"
#include "platform/sdl/sdl_backends.h"
#include "platform/sdl/sdl_wave_image.h"

// Sound over SDL_mixer. Samples are converted to the device format once, when
// they are loaded, and kept as mixer chunks; voices are mixer channels,
// allocated one at a time as the game asks for them. When no device can be
// opened every call does nothing and the game is silent.
//
// While nothing sounds on a window that stands still the device rests: the
// mixer is closed, which ends SDL's audio thread (it would otherwise wake
// about 43 times a second to hand over silence), and reopened in the format
// it had, so the converted samples stay valid, by the next call that needs it
// or once the window moves again (AudioRest). Only the main thread opens and
// closes it, never the device's own callback.

namespace plat {
namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kDeviceFrames = 1024;  // about 23 ms of latency at 44.1 kHz

// The most a converted sample may take: about six minutes of 44.1 kHz 16-bit
// stereo, far beyond any effect. A header with an absurd sample rate (1 Hz
// played back at 44.1 kHz) would otherwise ask for gigabytes.
constexpr Uint64 kMaxSampleBytes = 64u << 20;

class SdlAudio : public Audio {
public:
    ~SdlAudio() override { Close(); }

    bool Open() override;
    void Close() override;
    int LoadPcm(const std::uint8_t* data, std::size_t bytes, int channels, int sampleRate, int bitsPerSample) override;
    int LoadWaveFile(const std::uint8_t* data, std::size_t bytes) override;
    void FreeSample(int sample) override;
    int NewVoice() override;
    void Play(int voice, int sample) override;
    bool IsPlaying(int voice) override;
    int PlayingSample(int voice) override;
    void Stop(int voice) override;
    void FrameDone(std::uint32_t nowMs, bool windowChanged) override;

private:
    struct Sample {
        std::vector<Uint8> pcm;  // device format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };

    // What opening the device found; filled on the thread that opens it.
    struct Device {
        bool open = false;
        int rate = 0, channels = 0;
        SDL_AudioFormat format = 0;
    };
    static Device OpenDevice();

    // A voice that can be asked about: the device open and awake (a resting
    // device has every voice silent).
    bool HasVoice(int voice) const { return open_ && !resting_ && voice >= 0 && voice < voices_; }
    // Wakes a resting device; false when the device is not open or cannot be
    // reopened.
    bool Awake();
    void Rest();
    int AddSample(const Uint8* data, std::size_t bytes, SDL_AudioFormat format, int channels, int rate);

    bool open_ = false;
    bool failed_ = false;   // no device; not tried again until Close
    bool resting_ = false;  // open, with the mixer closed until a sound needs it
    AudioRest rest_;
    int deviceRate_ = 0, deviceChannels_ = 0;
    SDL_AudioFormat deviceFormat_ = 0;
    int voices_ = 0;
    int nextSample_ = 1;
    std::map<int, Sample> samples_;
};

// Starts SDL's audio and opens the mixer.
SdlAudio::Device SdlAudio::OpenDevice() {
    Device device;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return device;
    if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kDeviceFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return device;
    }
    Mix_QuerySpec(&device.rate, &device.format, &device.channels);
    Mix_AllocateChannels(0);  // voices are numbered from 0 as they are made
    device.open = true;
    return device;
}

bool SdlAudio::Open() {
    if (open_) return true;
    if (failed_) return false;
    // The device is opened on the thread that uses it: SDL's start-up is not
    // to be run beside other SDL calls, and a process that ends while a
    // background start is pending (or a child SDL forks for a message box)
    // would wait for it for ever.
    const Device device = OpenDevice();
    if (!device.open) {
        failed_ = true;
        return false;
    }
    deviceRate_ = device.rate;
    deviceFormat_ = device.format;
    deviceChannels_ = device.channels;
    voices_ = 0;
    open_ = true;
    return true;
}

void SdlAudio::Close() {
    failed_ = false;
    if (!open_) return;
    // A resting mixer has no channels to halt or free.
    if (!resting_) Mix_HaltChannel(-1);
    for (auto& [handle, sample] : samples_) Mix_FreeChunk(sample.chunk);
    samples_.clear();
    if (!resting_) {
        Mix_AllocateChannels(0);
        Mix_CloseAudio();
    }
    voices_ = 0;
    resting_ = false;
    rest_ = AudioRest();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

// Closing the mixer ends SDL's audio thread; the chunks stay, pointing at
// samples this object keeps, and SDL's audio stays started for the reopening.
void SdlAudio::Rest() {
    Mix_CloseAudio();
    resting_ = true;
}

bool SdlAudio::Awake() {
    if (!open_) return false;
    if (!resting_) return true;
    // Exactly the format of the first opening (no changes allowed), so every
    // sample converted for it plays as before.
    if (Mix_OpenAudioDevice(deviceRate_, deviceFormat_, deviceChannels_, kDeviceFrames, nullptr, 0) != 0) return false;
    Mix_AllocateChannels(voices_);
    resting_ = false;
    return true;
}

void SdlAudio::FrameDone(std::uint32_t nowMs, bool windowChanged) {
    if (!open_) return;
    const bool sounding = !resting_ && Mix_Playing(-1) > 0;
    switch (rest_.Frame(nowMs, windowChanged, sounding, resting_)) {
    case AudioRest::Step::Rest: Rest(); break;
    case AudioRest::Step::Wake: Awake(); break;
    case AudioRest::Step::Stay: break;
    }
}

// Converts whole frames of `format` audio to the device format and keeps them
// as a new sample.
int SdlAudio::AddSample(const Uint8* data, std::size_t bytes, SDL_AudioFormat format, int channels, int rate) {
    std::size_t frame = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    if (frame == 0) return 0;
    bytes -= bytes % frame;
    if (bytes == 0 || bytes > static_cast<std::size_t>(INT32_MAX)) return 0;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, deviceFormat_,
                          static_cast<Uint8>(deviceChannels_), deviceRate_) < 0) {
        return 0;
    }
    Uint64 workBytes = static_cast<Uint64>(bytes) * static_cast<Uint64>(cvt.len_mult);
    if (cvt.len_mult <= 0 || workBytes > kMaxSampleBytes) return 0;

    Sample sample;
    sample.pcm.resize(workBytes);
    std::memcpy(sample.pcm.data(), data, bytes);
    cvt.buf = sample.pcm.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0 || cvt.len_cvt <= 0) return 0;
    sample.pcm.resize(static_cast<std::size_t>(cvt.len_cvt));
    sample.chunk = Mix_QuickLoad_RAW(sample.pcm.data(), static_cast<Uint32>(sample.pcm.size()));
    if (!sample.chunk) return 0;
    int handle = nextSample_++;
    samples_.emplace(handle, std::move(sample));  // moving keeps the vector's storage
    return handle;
}

int SdlAudio::LoadPcm(const std::uint8_t* data, std::size_t bytes, int channels, int sampleRate, int bitsPerSample) {
    if (!data) return 0;
    if (channels < 1 || channels > 2 || sampleRate <= 0) return 0;
    if (bitsPerSample != 8 && bitsPerSample != 16) return 0;
    if (bytes == 0 || bytes % (static_cast<std::size_t>(channels) * (bitsPerSample / 8)) != 0) return 0;
    if (!Awake()) return 0;
    return AddSample(data, bytes, bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB, channels, sampleRate);
}

int SdlAudio::LoadWaveFile(const std::uint8_t* data, std::size_t bytes) {
    if (!data || bytes > static_cast<std::size_t>(INT32_MAX) || !Awake()) return 0;
    std::vector<std::uint8_t> image = BoundedWaveImage(data, bytes);
    SDL_RWops* stream = SDL_RWFromConstMem(image.data(), static_cast<int>(image.size()));
    if (!stream) return 0;
    SDL_AudioSpec format;
    Uint8* pcm = nullptr;
    Uint32 pcmBytes = 0;
    if (!SDL_LoadWAV_RW(stream, 1, &format, &pcm, &pcmBytes)) return 0;
    int handle = AddSample(pcm, pcmBytes, format.format, format.channels, format.freq);
    SDL_FreeWAV(pcm);
    return handle;
}

void SdlAudio::FreeSample(int sample) {
    auto it = samples_.find(sample);
    if (it == samples_.end()) return;
    Mix_FreeChunk(it->second.chunk);  // halts every channel that plays it (none while resting)
    samples_.erase(it);
}

int SdlAudio::NewVoice() {
    if (!Awake()) return -1;
    if (Mix_AllocateChannels(voices_ + 1) != voices_ + 1) return -1;
    return voices_++;
}

void SdlAudio::Play(int voice, int sample) {
    auto it = samples_.find(sample);
    if (it == samples_.end() || !Awake() || !HasVoice(voice)) return;
    Mix_PlayChannel(voice, it->second.chunk, 0);
    rest_.Heard();
}

bool SdlAudio::IsPlaying(int voice) { return HasVoice(voice) && Mix_Playing(voice) != 0; }

int SdlAudio::PlayingSample(int voice) {
    if (!IsPlaying(voice)) return 0;
    Mix_Chunk* chunk = Mix_GetChunk(voice);
    for (const auto& [handle, sample] : samples_) {
        if (sample.chunk == chunk) return handle;
    }
    return 0;
}

void SdlAudio::Stop(int voice) {
    if (HasVoice(voice)) Mix_HaltChannel(voice);
}

}  // namespace

std::unique_ptr<Audio> MakeSdlAudio() { return std::make_unique<SdlAudio>(); }

}  // namespace plat
