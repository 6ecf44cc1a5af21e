#include <algorithm>

#include "graphics/bitmap_pixels.h"

// Clipping and the masked row blender shared by Draw and DrawSubpixel.
namespace bitmap_detail {

bool ClipBlit(int srcWidth, int srcHeight, int dstWidth, int dstHeight, long long x, long long y, const ORect* part,
              BlitArea& area) {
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

namespace {

// Blends `count` pixels whose transparency v = mask + extra lies in 1..254:
// dst = (src * (256 - v) + dst * v) >> 8 per channel, sixteen pixels at a
// time with SSE2, the rest one pixel at a time.
void BlendRun(const std::uint8_t* src, const std::uint8_t* mask, std::uint8_t* dst, int count, int extra) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i extraLanes = _mm_set1_epi16(static_cast<short>(extra));
    for (; i + 16 <= count; i += 16) {
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
        __m128i colour[6], weight[6];
        WidenPixels16(src + i * 3, colour);
        SpreadWeights(_mm_add_epi16(_mm_unpacklo_epi8(m, zero), extraLanes),
                      _mm_add_epi16(_mm_unpackhi_epi8(m, zero), extraLanes), weight);
        BlendPixels16(colour, weight, dst + i * 3, dst + i * 3);
    }
#endif
    for (; i < count; ++i) {
        std::uint8_t* d = dst + i * 3;
        Store(d, Blend(Load(src + i * 3), Load(d), static_cast<std::uint32_t>(mask[i] + extra)));
    }
}

}  // namespace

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

}  // namespace bitmap_detail
