#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "graphics/bitmap.h"
#include "graphics/bitmap_pixels.h"

using namespace bitmap_detail;

namespace bitmap_detail {

bool ClipBlit(int srcWidth, int srcHeight, int dstWidth, int dstHeight, long long x, long long y,
              const ORect* part, BlitArea& area) {
    if (x >= dstWidth || y >= dstHeight) return false;
    long long left = 0, top = 0, right = srcWidth, bottom = srcHeight;  // right, bottom exclusive
    if (part) {
        left = std::max(part->left, 0);
        top = std::max(part->top, 0);
        right = std::min(srcWidth, part->right);
        bottom = std::min(srcHeight, part->bottom);
    }
    if (left >= right || top >= bottom) return false;
    // The same range in destination coordinates, clipped to the destination.
    const long long dstLeft = std::max(left + x, 0LL), dstRight = std::min(right + x, (long long)dstWidth);
    const long long dstTop = std::max(top + y, 0LL), dstBottom = std::min(bottom + y, (long long)dstHeight);
    if (dstLeft >= dstRight || dstTop >= dstBottom) return false;
    area.dstX = static_cast<int>(dstLeft);
    area.dstY = static_cast<int>(dstTop);
    area.srcX = static_cast<int>(dstLeft - x);
    area.srcY = static_cast<int>(dstTop - y);
    area.width = static_cast<int>(dstRight - dstLeft);
    area.height = static_cast<int>(dstBottom - dstTop);
    return true;
}

}  // namespace bitmap_detail

namespace {

// Blends `count` pixels whose transparency v = mask + extra lies in 1..254:
// dst = (src * (256 - v) + dst * v) >> 8 per channel. Sixteen pixels are 48
// bytes, three SSE2 registers; the weights are spread to one 16-bit lane per
// channel byte first. The rest goes one pixel at a time.
void BlendRun(const std::uint8_t* src, const std::uint8_t* mask, std::uint8_t* dst, int count, int extra) {
    int i = 0;
#if defined(__SSE2__)
    constexpr int kChunk = 16;
    alignas(16) std::uint16_t weight[kChunk * 3];
    const __m128i zero = _mm_setzero_si128();
    const __m128i whole = _mm_set1_epi16(256);
    for (; i + kChunk <= count; i += kChunk) {
        for (int p = 0; p < kChunk; ++p) {
            const auto v = static_cast<std::uint16_t>(mask[i + p] + extra);
            weight[p * 3] = weight[p * 3 + 1] = weight[p * 3 + 2] = v;
        }
        for (int block = 0; block < 3; ++block) {
            const auto* s = reinterpret_cast<const __m128i*>(src + i * 3 + block * 16);
            auto* d = reinterpret_cast<__m128i*>(dst + i * 3 + block * 16);
            const __m128i sv = _mm_loadu_si128(s), dv = _mm_loadu_si128(d);
            const __m128i wLow = _mm_load_si128(reinterpret_cast<const __m128i*>(weight + block * 16));
            const __m128i wHigh = _mm_load_si128(reinterpret_cast<const __m128i*>(weight + block * 16 + 8));
            const __m128i low = _mm_srli_epi16(
                _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), _mm_sub_epi16(whole, wLow)),
                              _mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), wLow)),
                8);
            const __m128i high = _mm_srli_epi16(
                _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), _mm_sub_epi16(whole, wHigh)),
                              _mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), wHigh)),
                8);
            _mm_storeu_si128(d, _mm_packus_epi16(low, high));
        }
    }
#endif
    for (; i < count; ++i) {
        std::uint8_t* d = dst + i * 3;
        Store(d, Blend(Load(src + i * 3), Load(d), static_cast<std::uint32_t>(mask[i] + extra)));
    }
}

// Mask plus extra transparency, per pixel, handled in runs:
//   v <= 0      copy the source pixel
//   v >= 255    leave the destination
//   otherwise   src + floor((dst - src) * v / 256) per channel
void DrawMaskedRow(const std::uint8_t* src, const std::uint8_t* mask, std::uint8_t* dst, int width, int extra) {
    for (int i = 0; i < width;) {
        const int v = mask[i] + extra;
        int end = i + 1;
        if (v <= 0) {
            while (end < width && mask[end] + extra <= 0) ++end;
            std::memmove(dst + i * 3, src + i * 3, static_cast<std::size_t>(end - i) * 3);
        } else if (v >= 255) {
            while (end < width && mask[end] + extra >= 255) ++end;
        } else {
            while (end < width && mask[end] + extra > 0 && mask[end] + extra < 255) ++end;
            BlendRun(src + i * 3, mask + i, dst + i * 3, end - i, extra);
        }
        i = end;
    }
}

// No mask: every pixel but those of the key colour, copied (extra 0) or
// blended with the extra transparency as weight.
void DrawKeyedRow(const std::uint8_t* src, std::uint8_t* dst, int width, int key, int extra) {
    if (extra <= 0) {
        if (key < 0 || key > 0xFFFFFF) {
            std::memmove(dst, src, static_cast<std::size_t>(width) * 3);
            return;
        }
        for (int i = 0; i < width; ++i) {
            const std::uint32_t colour = Load(src + i * 3);
            if (colour != static_cast<std::uint32_t>(key)) Store(dst + i * 3, colour);
        }
        return;
    }
    for (int i = 0; i < width; ++i) {
        const std::uint32_t colour = Load(src + i * 3);
        if (colour != static_cast<std::uint32_t>(key))
            Store(dst + i * 3, Blend(colour, Load(dst + i * 3), static_cast<std::uint32_t>(extra)));
    }
}

}  // namespace

void OBitmap::Draw(const OBitmap* source, int x, int y, const ORect* part) {
    if (!source || !source->HasImage() || !HasImage()) return;
    const OPixelStore& src = *source->store;
    OPixelStore& dst = *store;
    BlitArea a;
    if (!ClipBlit(src.width, src.height, dst.width, dst.height, x, y, part, a)) return;
    const int extra = source->extraTransparency;
    // Only a mask or an extra transparency of 256 and more can hide
    // everything; such a draw changes nothing.
    if (extra >= 255 && (source->HasMask() || extra >= 256)) return;
    for (int r = 0; r < a.height; ++r) {
        const std::uint8_t* s = Row(src, a.srcY + r) + a.srcX * 3;
        std::uint8_t* d = Row(dst, a.dstY + r) + a.dstX * 3;
        if (source->HasMask())
            DrawMaskedRow(s, MaskRow(src, a.srcY + r) + a.srcX, d, a.width, extra);
        else
            DrawKeyedRow(s, d, a.width, source->transparentColour, extra);
    }
}
