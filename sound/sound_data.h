#pragma once
#include <cstdint>
#include <vector>

#include "sound/audio_sample.h"

// An effect with a voice of its own: the samples of a canonical wave image,
// loaded as one sample and played on a voice that no other effect uses, so
// effects sound together and each one restarts or goes on by itself.
class OSoundData {
public:
    OSoundData() = default;
    OSoundData(const OSoundData&) = delete;
    OSoundData& operator=(const OSoundData&) = delete;

    // Loads the samples of `image`. False when the image is not a canonical
    // wave with playable samples (sound/wave_header.h), or the audio service
    // takes neither the samples nor a new voice.
    bool Open(const std::vector<std::uint8_t>& image);

    // Plays the effect once. With `restart` it starts over from the beginning
    // even while it still sounds; without it a sounding effect simply goes on.
    void Play(bool restart);

    int sample() const { return sample_.handle(); }
    int voice() const { return voice_; }

private:
    AudioSample sample_;
    int voice_ = -1;
};
