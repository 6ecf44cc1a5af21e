#pragma once
#include <cstddef>
#include <cstdint>

// The PCM samples inside a wave file image, found by walking its chunks
// ("fmt " and "data", in any order, with any others between). Sizes the
// image claims are never trusted beyond the bytes it holds: a data chunk
// that claims more is cut to what is there.

namespace plat {

struct WavePcm {
    const std::uint8_t* data = nullptr;  // into the image
    std::size_t bytes = 0;               // a whole number of frames
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
};

// False for anything but uncompressed 8- or 16-bit PCM with one or two
// channels and some samples.
bool FindWavePcm(const std::uint8_t* image, std::size_t size, WavePcm& out);

}  // namespace plat
