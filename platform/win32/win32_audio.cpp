#include "platform/win32/win32_system.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win32/win32_backends.h"

// Sound through waveOut with a small mixer of its own. Samples are converted
// once, when they are loaded, to the device format (16-bit stereo at
// 44.1 kHz); a mixing thread keeps a few short buffers queued on the device
// and adds up every playing voice into each, so effects overlap. When no
// device can be opened every call does nothing and the game is silent.

namespace plat {
namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz
constexpr int kBuffers = 4;
// The most a converted sample may take (see the SDL backend's limit): a
// header with an absurd rate would otherwise ask for gigabytes.
constexpr std::uint64_t kMaxSampleFrames = (64u << 20) / 4;

std::uint32_t Read32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
int Read16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

// The format and the PCM bytes of a wave image. Chunk lengths are never
// trusted beyond the bytes the image holds; both a RIFF header and a bare
// "WAVE" tag are read.
struct WaveData {
    int format = 0, channels = 0, rate = 0, bits = 0;
    const std::uint8_t* pcm = nullptr;
    std::size_t bytes = 0;
};
bool ParseWave(const std::uint8_t* data, std::size_t bytes, WaveData& wave) {
    std::size_t at;
    if (bytes >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0)
        at = 12;
    else if (bytes >= 4 && std::memcmp(data, "WAVE", 4) == 0)
        at = 4;
    else
        return false;
    bool haveFormat = false;
    while (at + 8 <= bytes) {
        const std::size_t available = bytes - (at + 8);
        const std::size_t length = std::min<std::size_t>(Read32(data + at + 4), available);
        const std::uint8_t* body = data + at + 8;
        if (std::memcmp(data + at, "fmt ", 4) == 0 && length >= 16) {
            wave.format = Read16(body);
            wave.channels = Read16(body + 2);
            wave.rate = static_cast<int>(std::min<std::uint32_t>(Read32(body + 4), INT32_MAX));
            wave.bits = Read16(body + 14);
            haveFormat = true;
        } else if (std::memcmp(data + at, "data", 4) == 0 && !wave.pcm) {
            wave.pcm = body;
            wave.bytes = length;
        }
        at += 8 + length + (length & 1);
    }
    return haveFormat && wave.pcm && wave.format == 1;  // plain PCM only
}

class Win32Audio : public Audio {
public:
    ~Win32Audio() override { Close(); }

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

private:
    using Frames = std::vector<std::int16_t>;  // interleaved stereo
    struct Voice {
        int sample = 0;
        std::shared_ptr<const Frames> frames;  // kept alive while playing
        std::size_t position = 0;              // in samples (two per frame)
    };

    void MixLoop();
    void Mix(std::int16_t* out);
    bool HasVoice(int voice) const { return open_ && voice >= 0 && voice < static_cast<int>(voices_.size()); }

    bool open_ = false;
    bool failed_ = false;  // no device; not tried again until Close
    HWAVEOUT device_ = nullptr;
    HANDLE bufferDone_ = nullptr;
    std::array<WAVEHDR, kBuffers> headers_{};
    std::array<std::vector<std::int16_t>, kBuffers> buffers_;
    std::thread mixer_;
    std::atomic<bool> stopping_{false};  // set by Close, read by the mixing thread

    std::mutex lock_;  // guards voices_ between the game and the mixing thread
    std::vector<Voice> voices_;
    int nextSample_ = 1;
    std::map<int, std::shared_ptr<const Frames>> samples_;
};

bool Win32Audio::Open() {
    if (open_) return true;
    if (failed_) return false;
    failed_ = true;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = kDeviceChannels;
    format.nSamplesPerSec = kDeviceRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = kDeviceChannels * 2;
    format.nAvgBytesPerSec = kDeviceRate * format.nBlockAlign;
    bufferDone_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!bufferDone_) return false;
    if (waveOutOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(bufferDone_), 0, CALLBACK_EVENT) !=
        MMSYSERR_NOERROR) {
        device_ = nullptr;
        CloseHandle(bufferDone_);
        bufferDone_ = nullptr;
        return false;
    }
    for (int i = 0; i < kBuffers; ++i) {
        buffers_[i].assign(static_cast<std::size_t>(kBufferFrames) * kDeviceChannels, 0);
        headers_[i] = {};
        headers_[i].lpData = reinterpret_cast<LPSTR>(buffers_[i].data());
        headers_[i].dwBufferLength = static_cast<DWORD>(buffers_[i].size() * sizeof(std::int16_t));
        waveOutPrepareHeader(device_, &headers_[i], sizeof(WAVEHDR));
        headers_[i].dwFlags |= WHDR_DONE;  // free for the mixer to fill
    }
    stopping_ = false;
    open_ = true;
    failed_ = false;
    mixer_ = std::thread([this] { MixLoop(); });
    return true;
}

void Win32Audio::Close() {
    failed_ = false;
    if (!open_) return;
    stopping_ = true;
    SetEvent(bufferDone_);
    mixer_.join();
    waveOutReset(device_);
    for (WAVEHDR& header : headers_) waveOutUnprepareHeader(device_, &header, sizeof(WAVEHDR));
    waveOutClose(device_);
    device_ = nullptr;
    CloseHandle(bufferDone_);
    bufferDone_ = nullptr;
    std::lock_guard<std::mutex> hold(lock_);
    voices_.clear();
    samples_.clear();
    open_ = false;
}

// The thread that keeps the device fed: each buffer the device has played
// is mixed again and queued again.
void Win32Audio::MixLoop() {
    while (!stopping_) {
        for (int i = 0; i < kBuffers && !stopping_; ++i) {
            if (!(headers_[i].dwFlags & WHDR_DONE)) continue;
            Mix(buffers_[i].data());
            headers_[i].dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
            waveOutWrite(device_, &headers_[i], sizeof(WAVEHDR));
        }
        WaitForSingleObject(bufferDone_, INFINITE);
    }
}

void Win32Audio::Mix(std::int16_t* out) {
    constexpr std::size_t kSamples = static_cast<std::size_t>(kBufferFrames) * kDeviceChannels;
    std::array<std::int32_t, kSamples> sum{};
    {
        std::lock_guard<std::mutex> hold(lock_);
        for (Voice& voice : voices_) {
            if (!voice.frames) continue;
            const Frames& frames = *voice.frames;
            const std::size_t count = std::min(kSamples, frames.size() - voice.position);
            for (std::size_t i = 0; i < count; ++i) sum[i] += frames[voice.position + i];
            voice.position += count;
            if (voice.position >= frames.size()) {
                voice.frames.reset();
                voice.sample = 0;
            }
        }
    }
    for (std::size_t i = 0; i < kSamples; ++i) out[i] = static_cast<std::int16_t>(std::clamp(sum[i], -32768, 32767));
}

int Win32Audio::LoadPcm(const std::uint8_t* data, std::size_t bytes, int channels, int sampleRate, int bitsPerSample) {
    if (!open_ || !data) return 0;
    if (channels < 1 || channels > 2 || sampleRate <= 0) return 0;
    if (bitsPerSample != 8 && bitsPerSample != 16) return 0;
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bitsPerSample / 8);
    if (bytes == 0 || bytes % frameBytes != 0) return 0;
    const std::size_t inFrames = bytes / frameBytes;
    const std::uint64_t outFrames = static_cast<std::uint64_t>(inFrames) * kDeviceRate / sampleRate;
    if (outFrames == 0 || outFrames > kMaxSampleFrames) return 0;
    // One channel value of input frame `frame` as a 16-bit value.
    auto value = [&](std::size_t frame, int channel) -> int {
        const std::uint8_t* p =
            data + frame * frameBytes + static_cast<std::size_t>(channel % channels) * (bitsPerSample / 8);
        if (bitsPerSample == 8) return (p[0] - 128) * 256;
        return static_cast<std::int16_t>(p[0] | (p[1] << 8));
    };
    // Nearest-frame resampling: the game's effects are made at the device
    // rate, so this is a plain copy for them.
    auto frames = std::make_shared<Frames>(static_cast<std::size_t>(outFrames) * kDeviceChannels);
    for (std::uint64_t i = 0; i < outFrames; ++i) {
        const auto source = static_cast<std::size_t>(i * sampleRate / kDeviceRate);
        for (int c = 0; c < kDeviceChannels; ++c)
            (*frames)[static_cast<std::size_t>(i) * kDeviceChannels + c] = static_cast<std::int16_t>(value(source, c));
    }
    std::lock_guard<std::mutex> hold(lock_);
    const int handle = nextSample_++;
    samples_.emplace(handle, std::move(frames));
    return handle;
}

int Win32Audio::LoadWaveFile(const std::uint8_t* data, std::size_t bytes) {
    if (!open_ || !data) return 0;
    WaveData wave;
    if (!ParseWave(data, bytes, wave)) return 0;
    const std::size_t frameBytes = static_cast<std::size_t>(std::max(wave.channels, 0)) * (wave.bits / 8);
    if (frameBytes == 0) return 0;
    return LoadPcm(wave.pcm, wave.bytes - wave.bytes % frameBytes, wave.channels, wave.rate, wave.bits);
}

void Win32Audio::FreeSample(int sample) {
    std::lock_guard<std::mutex> hold(lock_);
    if (samples_.erase(sample) == 0) return;
    for (Voice& voice : voices_) {
        if (voice.sample == sample) voice = {};
    }
}

int Win32Audio::NewVoice() {
    if (!open_) return -1;
    std::lock_guard<std::mutex> hold(lock_);
    voices_.emplace_back();
    return static_cast<int>(voices_.size()) - 1;
}

void Win32Audio::Play(int voice, int sample) {
    std::lock_guard<std::mutex> hold(lock_);
    auto it = samples_.find(sample);
    if (!HasVoice(voice) || it == samples_.end()) return;
    voices_[voice] = {sample, it->second, 0};
}

bool Win32Audio::IsPlaying(int voice) { return PlayingSample(voice) != 0; }

int Win32Audio::PlayingSample(int voice) {
    std::lock_guard<std::mutex> hold(lock_);
    return HasVoice(voice) ? voices_[voice].sample : 0;
}

void Win32Audio::Stop(int voice) {
    std::lock_guard<std::mutex> hold(lock_);
    if (HasVoice(voice)) voices_[voice] = {};
}

}  // namespace

std::unique_ptr<Audio> MakeWin32Audio() { return std::make_unique<Win32Audio>(); }

}  // namespace plat
