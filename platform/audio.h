#pragma once
#include <cstddef>
#include <cstdint>

// Sound output: samples are loaded once and played on voices. A voice plays
// one sample at a time; playing on a busy voice restarts it with the new one.
// Without an output device every call is a harmless no-op and the game is
// silent.

namespace plat {

class Audio {
public:
    virtual ~Audio() = default;

    // Opens the output device; true at once when it is open. False when there
    // is none (the game runs silent).
    virtual bool Open() = 0;
    virtual void Close() = 0;

    // A sample from raw PCM data with its format (1 or 2 channels, 8-bit
    // unsigned or 16-bit signed little-endian samples, a whole number of
    // frames). Returns a handle > 0, or 0 when the format is unusable, the
    // sample would be unreasonably large once converted for the device, or
    // no device is open.
    virtual int LoadPcm(const std::uint8_t* data, std::size_t bytes, int channels, int sampleRate,
                        int bitsPerSample) = 0;
    // A sample decoded from a complete wave file image, whatever its chunk
    // layout. Sizes the image claims are never trusted beyond the bytes it
    // holds. Returns 0 when the image cannot be decoded or no device is open.
    virtual int LoadWaveFile(const std::uint8_t* data, std::size_t bytes) = 0;
    virtual void FreeSample(int sample) = 0;

    // A new voice; returns its number (>= 0), or -1 when none is available.
    virtual int NewVoice() = 0;
    // Plays the sample once on the voice, from its beginning.
    virtual void Play(int voice, int sample) = 0;
    virtual bool IsPlaying(int voice) = 0;
    // The sample the voice is playing, 0 when it is silent.
    virtual int PlayingSample(int voice) = 0;
    virtual void Stop(int voice) = 0;

    // Called by the frame loop on the main thread after every tick, with the
    // clock and whether the tick changed the window. A backend whose open
    // device costs CPU even in silence may let it rest while nothing sounds
    // on a window that stands still (platform/audio_rest.h), and wakes it for
    // the next sound as it was: samples, voices and every answer above stay
    // the same. By default nothing happens.
    virtual void FrameDone(std::uint32_t nowMs, bool windowChanged) {
        (void)nowMs;
        (void)windowChanged;
    }
};

}  // namespace plat
