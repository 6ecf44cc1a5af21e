#pragma once
#include <cstdint>
#include <cstring>

#include "graphics/bitmap.h"

// Pixel access shared by the bitmap routines. A pixel is 3 bytes (blue,
// green, red); read as a little-endian 32-bit word and masked to 24 bits it is
// 0xRRGGBB. Every store keeps at least 3 bytes after its last pixel, so such a
// read never leaves the buffer.
namespace bitmap_detail {

inline std::uint32_t Load(const std::uint8_t* p) {
    std::uint32_t word;
    std::memcpy(&word, p, 4);
    return word & 0xFFFFFF;
}

inline void Store(std::uint8_t* p, std::uint32_t colour) {
    p[0] = static_cast<std::uint8_t>(colour);
    p[1] = static_cast<std::uint8_t>(colour >> 8);
    p[2] = static_cast<std::uint8_t>(colour >> 16);
}

// (src * (256 - v) + dst * v) >> 8 for each channel: the same as
// src + floor((dst - src) * v / 256), done two channels at a time (red and
// blue in one word, green in another; no field overflows 16 bits).
inline std::uint32_t Blend(std::uint32_t src, std::uint32_t dst, std::uint32_t v) {
    const std::uint32_t keep = 256 - v;
    const std::uint32_t rb = ((src & 0xFF00FF) * keep + (dst & 0xFF00FF) * v) >> 8;
    const std::uint32_t g = ((src & 0x00FF00) * keep + (dst & 0x00FF00) * v) >> 8;
    return (rb & 0xFF00FF) | (g & 0x00FF00);
}

// Start of the memory row that holds image row y.
inline std::uint8_t* Row(OPixelStore& s, int y) {
    return s.pixels.data() + static_cast<std::size_t>(s.height - 1 - y) * s.stride;
}
inline const std::uint8_t* Row(const OPixelStore& s, int y) {
    return s.pixels.data() + static_cast<std::size_t>(s.height - 1 - y) * s.stride;
}
inline const std::uint8_t* MaskRow(const OPixelStore& s, int y) {
    return s.mask.data() + static_cast<std::size_t>(s.height - 1 - y) * s.width;
}

// Where a blit lands: `width` x `height` pixels from source (srcX, srcY) to
// destination (dstX, dstY), all inside both images.
struct BlitArea {
    int srcX = 0, srcY = 0;
    int dstX = 0, dstY = 0;
    int width = 0, height = 0;
};

// Clips a blit of `part` of the source (all of it when null) placed with its
// top-left corner at (x, y). False when nothing is left to draw.
bool ClipBlit(int srcWidth, int srcHeight, int dstWidth, int dstHeight, long long x, long long y,
              const ORect* part, BlitArea& area);

}  // namespace bitmap_detail
