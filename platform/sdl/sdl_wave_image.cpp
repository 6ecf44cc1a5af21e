#include "platform/sdl/sdl_wave_image.h"

#include <algorithm>
#include <cstring>

namespace plat {
namespace {

constexpr std::size_t kRiffHeader = 12;  // "RIFF", size, "WAVE"
constexpr std::size_t kWaveTag = 4;      // "WAVE" alone, which SDL also reads
constexpr std::size_t kChunkHeader = 8;  // id, length

std::uint32_t Read32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void Write32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Cuts the 32-bit size at `at` down to the bytes that follow its field.
std::uint32_t ClampSizeAt(std::vector<std::uint8_t>& image, std::size_t at) {
    std::size_t available = image.size() - (at + 4);
    std::uint32_t size = Read32(&image[at]);
    if (size > available) {
        size = static_cast<std::uint32_t>(std::min<std::size_t>(available, UINT32_MAX));
        Write32(&image[at], size);
    }
    return size;
}

}  // namespace

std::vector<std::uint8_t> BoundedWaveImage(const std::uint8_t* data, std::size_t bytes) {
    std::vector<std::uint8_t> image(data, data + bytes);
    std::size_t at;
    if (image.size() >= kRiffHeader && std::memcmp(image.data(), "RIFF", 4) == 0) {
        ClampSizeAt(image, 4);
        at = kRiffHeader;
    } else if (image.size() >= kWaveTag && std::memcmp(image.data(), "WAVE", 4) == 0) {
        at = kWaveTag;
    } else {
        return image;  // not a wave image at all
    }
    // Chunks follow one another, each padded to an even length.
    while (at + kChunkHeader <= image.size()) {
        std::size_t length = ClampSizeAt(image, at + 4);
        at += kChunkHeader + length + (length & 1);
    }
    return image;
}

}  // namespace plat
