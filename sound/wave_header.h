#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The canonical PCM wave layout the effects are written in: a 44-byte header
// followed by the samples.
//
//   offset  0  "RIFF", file size - 8       offset 20  format record:
//   offset  8  "WAVE"                          format tag (1 = PCM), channels,
//   offset 12  "fmt ", 16                      sample rate, bytes per second,
//   offset 36  "data", data size               block size, bits per sample
//   offset 44  the samples
//
// Anything else (extra chunks, a longer format chunk, a compressed format) is
// left to the audio service's own wave reader.

inline constexpr std::size_t kWaveHeaderSize = 44;

struct WaveFormat {
    int formatTag = 0;
    int channels = 0;
    std::uint32_t sampleRate = 0;
    int bitsPerSample = 0;
    std::uint32_t dataSize = 0;  // sample bytes the header claims
};

// Reads the header of a canonical wave image. False when the image is shorter
// than the header or its chunk ids and format length are not the canonical
// ones.
bool ReadCanonicalWaveHeader(const std::vector<std::uint8_t>& image, WaveFormat& format);

// Whether the samples can be handed over as they stand:
//
//   | check                         | why                                   |
//   |-------------------------------|---------------------------------------|
//   | PCM format tag                | anything else is not plain samples    |
//   | 1 or 2 channels               | no channels means no sound at all     |
//   | a sample rate, below 2^31     | a rate of 0 cannot be played          |
//   | 8 or 16 bits per sample       | the sample sizes the effects use      |
//   | data size a whole number of   | a torn last frame would be noise      |
//   |   frames, and not 0           |                                       |
//   | the file holds all the data   | never read past what the file holds   |
bool HasPlayableSamples(const WaveFormat& format, std::size_t fileSize);
