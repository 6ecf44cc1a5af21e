#pragma once
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// Sixteen pixels at a time: their 48 colour bytes as six vectors of eight
// 16-bit lanes (bytes 8k .. 8k + 7 in vector k), and one weight per pixel
// spread to the lanes of its three bytes.

// The 16-bit lanes of bytes 8k .. 8k + 7 of 48 bytes at p.
inline void WidenPixels16(const std::uint8_t* p, __m128i out[6]) {
    const __m128i zero = _mm_setzero_si128();
    for (int block = 0; block < 3; ++block) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + block * 16));
        out[block * 2] = _mm_unpacklo_epi8(v, zero);
        out[block * 2 + 1] = _mm_unpackhi_epi8(v, zero);
    }
}

// Pixel weights in 16-bit lanes, pixels 0-7 in `low` and 8-15 in `high`,
// each repeated for its pixel's three bytes: lanes 0, 0, 0, 1, 1, 1, 2, 2 |
// 2, 3, 3, 3, 4, 4, 4, 5 | 5, 5, 6, 6, 6, 7, 7, 7, the same for `high`.
inline void SpreadWeights(__m128i low, __m128i high, __m128i out[6]) {
    const __m128i half[2] = {low, high};
    for (int h = 0; h < 2; ++h) {
        const __m128i v = half[h];
        __m128i t = _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 0, 0));
        out[h * 3] = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, _MM_SHUFFLE(1, 0, 0, 0)), _MM_SHUFFLE(2, 2, 1, 1));
        t = _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 1, 1));
        out[h * 3 + 1] = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, _MM_SHUFFLE(1, 1, 1, 0)), _MM_SHUFFLE(1, 0, 0, 0));
        t = _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 2));
        out[h * 3 + 2] = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, _MM_SHUFFLE(2, 2, 1, 1)), _MM_SHUFFLE(1, 1, 1, 0));
    }
}

// out = (src * (256 - w) + under * w) >> 8 for 48 bytes, with w in 0 .. 256
// per lane (0 gives the source, 256 keeps what was under). `under` and `out`
// may be the same bytes. No lane overflows 16 bits: the two weights add up
// to 256.
inline void BlendPixels16(const __m128i src[6], const __m128i weight[6], const std::uint8_t* under, std::uint8_t* out) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i whole = _mm_set1_epi16(256);
    for (int block = 0; block < 3; ++block) {
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + block * 16));
        __m128i half[2];
        for (int h = 0; h < 2; ++h) {
            const __m128i w = weight[block * 2 + h];
            const __m128i dw = h == 0 ? _mm_unpacklo_epi8(dv, zero) : _mm_unpackhi_epi8(dv, zero);
            half[h] = _mm_srli_epi16(
                _mm_add_epi16(_mm_mullo_epi16(src[block * 2 + h], _mm_sub_epi16(whole, w)), _mm_mullo_epi16(dw, w)), 8);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + block * 16), _mm_packus_epi16(half[0], half[1]));
    }
}
#endif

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
bool ClipBlit(int srcWidth, int srcHeight, int dstWidth, int dstHeight, long long x, long long y, const ORect* part,
              BlitArea& area);

// Draws `width` pixels of a masked row: transparency v = mask + extra copies
// the source pixel at 0 or below, leaves the destination at 255 and above,
// and blends src + floor((dst - src) * v / 256) per channel in between.
void DrawMaskedRow(const std::uint8_t* src, const std::uint8_t* mask, std::uint8_t* dst, int width, int extra);

// The four weights of a sub-pixel position, out of 256, the same for every
// pixel of one blit. Destination pixel (X, Y) mixes the source pixels
// A = (s, r), B = (s + 1, r), C = (s, r - 1) and D = (s + 1, r - 1), with
// s = X - floor(x) and r = Y - floor(y); at whole positions B alone counts,
// so the image lands one column to the left of where Draw puts it.
struct SubpixelWeights {
    std::uint16_t a, b, c, d;
};

// One sub-pixel row: source row r and the row above it (`above`,
// `aboveMask`; black and clear above the top row) mixed with the weights and
// drawn onto `dst` in one go. Destination pixel j mixes source pixels j and
// j + 1; when `lastAtEdge`, pixel `width - 1` is the source's last column and
// has no right neighbours. The routine for this processor, and the two it
// chooses from (the same bytes either way; the wide one only where the
// processor has it).
using SubpixelRowRoutine = void (*)(const std::uint8_t* row, const std::uint8_t* rowMask, const std::uint8_t* above,
                                    const std::uint8_t* aboveMask, int width, bool lastAtEdge, const SubpixelWeights& w,
                                    int extra, std::uint8_t* dst);
SubpixelRowRoutine ChosenSubpixelRow();
extern const SubpixelRowRoutine kSubpixelRowNarrow;
extern const SubpixelRowRoutine kSubpixelRowWide;  // null where the build has none

}  // namespace bitmap_detail
