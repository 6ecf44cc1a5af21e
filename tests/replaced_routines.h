#pragma once
// The masked row blend, the sub-pixel blit and the shrinking resampler as
// they were before they were made faster, kept word for word: the tests check
// that the game's routines give the same pixels, and the benchmarks measure
// them side by side.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/bitmap_pixels.h"

namespace replaced {

using namespace bitmap_detail;

struct Weights {
    std::uint16_t a, b, c, d;
};

// out[j] = (a * row[j] + b * row[j + step] + c * above[j] + d * above[j + step]) >> 8
// for j < bytes: colour bytes with step 3, mask values with step 1. No lane
// overflows 16 bits as the weights add up to at most 256.
inline void Interpolate(const std::uint8_t* row, const std::uint8_t* above, int step, int bytes, const Weights& w,
                        std::uint8_t* out) {
    int j = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i wa = _mm_set1_epi16(static_cast<short>(w.a)), wb = _mm_set1_epi16(static_cast<short>(w.b));
    const __m128i wc = _mm_set1_epi16(static_cast<short>(w.c)), wd = _mm_set1_epi16(static_cast<short>(w.d));
    auto load = [](const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    for (; j + 16 <= bytes; j += 16) {
        const __m128i a = load(row + j), b = load(row + j + step);
        const __m128i c = load(above + j), d = load(above + j + step);
        // The four neighbours weighted and summed, for one half of the 16 bytes.
        auto mix = [&](auto widen) {
            return _mm_srli_epi16(
                _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(widen(a), wa), _mm_mullo_epi16(widen(b), wb)),
                              _mm_add_epi16(_mm_mullo_epi16(widen(c), wc), _mm_mullo_epi16(widen(d), wd))),
                8);
        };
        const __m128i low = mix([&](__m128i v) { return _mm_unpacklo_epi8(v, zero); });
        const __m128i high = mix([&](__m128i v) { return _mm_unpackhi_epi8(v, zero); });
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), _mm_packus_epi16(low, high));
    }
#endif
    for (; j < bytes; ++j)
        out[j] = static_cast<std::uint8_t>(
            (w.a * row[j] + w.b * row[j + step] + w.c * above[j] + w.d * above[j + step]) >> 8);
}

inline void BlendRun(const std::uint8_t* src, const std::uint8_t* mask, std::uint8_t* dst, int count, int extra) {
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
            const __m128i low =
                _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), _mm_sub_epi16(whole, wLow)),
                                             _mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), wLow)),
                               8);
            const __m128i high =
                _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), _mm_sub_epi16(whole, wHigh)),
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

inline void DrawMaskedRow(const std::uint8_t* src, const std::uint8_t* mask, std::uint8_t* dst, int width, int extra) {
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

// A masked Draw of the whole source at (x, y), row by row through the
// masked row blend above.
inline void DrawMasked(OBitmap& dest, const OBitmap* source, int x, int y, const ORect* part = nullptr) {
    const OPixelStore& src = *source->store;
    BlitArea a;
    if (!ClipBlit(src.width, src.height, dest.Width(), dest.Height(), x, y, part, a)) return;
    for (int r = 0; r < a.height; ++r)
        DrawMaskedRow(Row(src, a.srcY + r) + a.srcX * 3, MaskRow(src, a.srcY + r) + a.srcX,
                      Row(*dest.store, a.dstY + r) + a.dstX * 3, a.width, source->extraTransparency);
}

inline void DrawSubpixel(OBitmap& dest, const OBitmap* source, double x, double y, const ORect* part = nullptr) {
    // Only masked images are drawn this way.
    if (!source || !source->HasImage() || !source->HasMask() || !dest.HasImage()) return;
    // The comparisons also turn away NaN; positions far to the left or above
    // cannot reach the destination.
    constexpr double kFar = -1e9;
    if (!(x < dest.Width() && y < dest.Height() && x > kFar && y > kFar)) return;
    const double ix = std::floor(x), iy = std::floor(y);
    const double fx = x - ix, fy = y - iy;
    const OPixelStore& src = *source->store;
    BlitArea a;
    if (!ClipBlit(src.width, src.height, dest.Width(), dest.Height(), static_cast<long long>(ix),
                  static_cast<long long>(iy), part, a))
        return;
    const Weights w{static_cast<std::uint16_t>(fx * (1 - fy) * 256),
                    static_cast<std::uint16_t>((1 - fx) * (1 - fy) * 256), static_cast<std::uint16_t>(fx * fy * 256),
                    static_cast<std::uint16_t>((1 - fx) * fy * 256)};
    const std::size_t bytes = static_cast<std::size_t>(a.width) * 3;
    // The scratch colours keep 4 spare bytes for 32-bit reads of the last pixel.
    std::vector<std::uint8_t> colour(bytes + 4), mask(a.width);
    std::vector<std::uint8_t> clearColour(bytes + 3, 0), clearMask(a.width + 1, 255);
    const bool lastAtEdge = a.srcX + a.width == src.width;
    const int last = a.width - 1;
    for (int i = 0; i < a.height; ++i) {
        const int r = a.srcY + i;
        const std::uint8_t* row = Row(src, r) + a.srcX * 3;
        const std::uint8_t* rowMask = MaskRow(src, r) + a.srcX;
        const std::uint8_t* above = r > 0 ? Row(src, r - 1) + a.srcX * 3 : clearColour.data();
        const std::uint8_t* aboveMask = r > 0 ? MaskRow(src, r - 1) + a.srcX : clearMask.data();
        Interpolate(row, above, 3, static_cast<int>(bytes), w, colour.data());
        Interpolate(rowMask, aboveMask, 1, a.width, w, mask.data());
        if (lastAtEdge) {
            for (int ch = 0; ch < 3; ++ch)
                colour[last * 3 + ch] =
                    static_cast<std::uint8_t>((w.a * row[last * 3 + ch] + w.c * above[last * 3 + ch]) >> 8);
            mask[last] =
                static_cast<std::uint8_t>((w.a * rowMask[last] + w.b * 255u + w.c * aboveMask[last] + w.d * 255u) >> 8);
        }
        DrawMaskedRow(colour.data(), mask.data(), Row(*dest.store, a.dstY + i) + a.dstX * 3, a.width,
                      source->extraTransparency);
    }
}

// The shrinking resampler, on memory rows (bottom-up).
inline constexpr int kOne = 4096;

// How one position along an axis shares out, in 1/4096:
//   w1 == 0   the position lies inside the current cell of the other axis
//   w1 > 0    w0 belongs to the current cell, w1 spills into the next one
//   w1 == -1  the current cell ends exactly here
struct AxisWeight {
    int w0, w1;
};

// Shrinking walks n source positions against m <= n target cells; enlarging
// walks n target positions against m <= n source cells.
inline std::vector<AxisWeight> AxisWeights(int n, int m, bool shrinking) {
    const int base = shrinking ? m * kOne / n : kOne;
    const int divisor = shrinking ? n : m;
    std::vector<AxisWeight> weights(static_cast<std::size_t>(n));
    int d = 0;  // how far into the current cell the position starts, in units of 1/n
    for (AxisWeight& w : weights) {
        int e = m + d;
        if (e > n) {
            w.w0 = (n - d) * kOne / divisor;
            e -= n;
            w.w1 = e * kOne / divisor;
        } else {
            w.w0 = base;
            w.w1 = 0;
            if (e == n) w.w1 = -1, e = 0;
        }
        d = e;
    }
    return weights;
}

struct Image {
    std::uint8_t* bits;
    int width, height, stride;
    std::uint8_t* MemoryRow(int k) const { return bits + static_cast<std::size_t>(k) * stride; }
};

Image View(OBitmap& b) { return {b.Bits(), b.Width(), b.Height(), b.Stride()}; }

// Every source pixel adds its share to the one to four target pixels its area
// falls in; a target row is written when the source rows covering it are done.
inline void Shrink(const Image& src, const Image& dst) {
    const std::vector<AxisWeight> xw = AxisWeights(src.width, dst.width, true);
    const std::vector<AxisWeight> yw = AxisWeights(src.height, dst.height, true);
    const std::size_t rowSums = static_cast<std::size_t>(dst.width) * 3;
    std::vector<std::uint32_t> current(rowSums, 0), next(rowSums, 0);
    int ty = 0;
    for (int sy = 0; sy < src.height; ++sy) {
        const std::uint32_t ry0 = yw[sy].w0;
        const int ry1 = yw[sy].w1;
        const std::uint8_t* s = src.MemoryRow(sy);
        int tx = 0;
        for (int sx = 0; sx < src.width; ++sx, s += 3) {
            const std::uint32_t cx0 = xw[sx].w0;
            const int cx1 = xw[sx].w1;
            std::uint32_t* c = &current[static_cast<std::size_t>(tx) * 3];
            std::uint32_t* n = &next[static_cast<std::size_t>(tx) * 3];
            for (int ch = 0; ch < 3; ++ch) {
                const std::uint32_t v = s[ch];
                c[ch] += v * cx0 * ry0;
                if (cx1 > 0) c[ch + 3] += v * static_cast<std::uint32_t>(cx1) * ry0;
                if (ry1 > 0) n[ch] += v * cx0 * static_cast<std::uint32_t>(ry1);
                if (cx1 > 0 && ry1 > 0) n[ch + 3] += v * static_cast<std::uint32_t>(cx1 * ry1);
            }
            if (cx1 != 0) tx = std::min(tx + 1, dst.width - 1);
        }
        if (ry1 != 0) {
            std::uint8_t* t = dst.MemoryRow(ty);
            for (std::size_t i = 0; i < rowSums; ++i) t[i] = static_cast<std::uint8_t>(current[i] >> 24);
            current.swap(next);
            std::fill(next.begin(), next.end(), 0);
            ty = std::min(ty + 1, dst.height - 1);
        }
    }
}

// A bitmap shrunk to width x height by the resampler above: the image
// Scale puts inside its one-pixel border.
inline std::unique_ptr<OBitmap> Shrunk(const OBitmap& source, int width, int height) {
    auto target = std::make_unique<OBitmap>(width, height);
    OBitmap view(source);
    Shrink({view.Bits(), view.Width(), view.Height(), view.Stride()},
           {target->Bits(), target->Width(), target->Height(), target->Stride()});
    return target;
}

}  // namespace replaced
