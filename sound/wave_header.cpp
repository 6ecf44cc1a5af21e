/*
 * Parses the fixed wave header and judges whether its samples can be played as they stand. The
 * reader checks layout only, so its result must still pass the second check.
 */
#include "sound/wave_header.h"

#include <cstdint>
#include <cstring>

namespace {

// Little-endian; the top byte is widened first because shifting it as a signed int could reach the
// sign bit.
std::uint32_t Read32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

int Read16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

}  // namespace

bool ReadCanonicalWaveHeader(const std::vector<std::uint8_t>& image, WaveFormat& format) {
    if (image.size() < kWaveHeaderSize) return false;
    const std::uint8_t* p = image.data();
    if (std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVEfmt ", 8) != 0 || Read32(p + 16) != 16 ||
        std::memcmp(p + 36, "data", 4) != 0) {
        return false;
    }
    format.formatTag = Read16(p + 20);
    format.channels = Read16(p + 22);
    format.sampleRate = Read32(p + 24);
    format.bitsPerSample = Read16(p + 34);
    format.dataSize = Read32(p + 40);
    return true;
}

bool HasPlayableSamples(const WaveFormat& format, std::size_t fileSize) {
    constexpr int kPcm = 1;
    if (format.formatTag != kPcm || format.channels < 1 || format.channels > 2) return false;
    if (format.sampleRate == 0 || format.sampleRate > INT32_MAX) return false;
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return false;
    // Bytes per frame: 16-bit stereo gives 2 * 16 / 8 = 4, so a dataSize of 10 is refused.
    std::uint32_t frame = static_cast<std::uint32_t>(format.channels * format.bitsPerSample / 8);
    if (format.dataSize == 0 || format.dataSize % frame != 0) return false;
    // Testing the size first keeps the unsigned subtraction from wrapping.
    return fileSize >= kWaveHeaderSize && fileSize - kWaveHeaderSize >= format.dataSize;
}
