#pragma once
#include "platform/audio.h"

// The application's audio service, or null when it has none (before the
// platform is installed). Sound code reaches the service only through here.
plat::Audio* SoundService();

// A sample loaded into the audio service, freed when its owner goes.
class AudioSample {
public:
    AudioSample() = default;
    ~AudioSample() { Reset(0); }
    AudioSample(const AudioSample&) = delete;
    AudioSample& operator=(const AudioSample&) = delete;

    // Takes over `handle` (0 for none), freeing the sample held before.
    void Reset(int handle);
    int handle() const { return handle_; }
    explicit operator bool() const { return handle_ > 0; }

private:
    int handle_ = 0;
};
