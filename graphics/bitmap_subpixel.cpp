#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Not in the Windows build: GCC there keeps 256-bit values on a stack it
// cannot align to 32 bytes.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && !defined(_WIN32)
#include <immintrin.h>
#define QF_SUBPIXEL_AVX2 1
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/bitmap_pixels.h"

using namespace bitmap_detail;

namespace {

// Transparency as the masked row blend uses it: v = mask + extra, where 0
// or less takes the source and 255 or more keeps the destination; as a blend
// weight that is 0 and 256, and v itself in between.
inline int BlendWeight(int mask, int extra) {
    const int v = mask + extra;
    return v <= 0 ? 0 : v >= 255 ? 256 : v;
}

// The pixels from j to the end of the row one at a time.
void DrawSubpixelPixels(const std::uint8_t* row, const std::uint8_t* rowMask, const std::uint8_t* above,
                        const std::uint8_t* aboveMask, int j, int width, bool lastAtEdge, const SubpixelWeights& w,
                        int extra, std::uint8_t* dst) {
    for (; j < width; ++j) {
        const bool edge = lastAtEdge && j == width - 1;
        std::uint32_t colour = 0;
        for (int ch = 0; ch < 3; ++ch) {
            const int k = j * 3 + ch;
            const unsigned right = edge ? 0u : w.b * row[k + 3] + w.d * above[k + 3];
            colour |= ((w.a * row[k] + w.c * above[k] + right) >> 8) << (8 * ch);
        }
        // Beyond the last column the neighbours are clear.
        const unsigned right = edge ? (w.b + w.d) * 255u : w.b * rowMask[j + 1] + w.d * aboveMask[j + 1];
        const int mask = static_cast<int>((w.a * rowMask[j] + w.c * aboveMask[j] + right) >> 8);
        const int v = BlendWeight(mask, extra);
        std::uint8_t* d = dst + j * 3;
        if (v == 0)
            Store(d, colour);
        else if (v < 256)
            Store(d, Blend(colour, Load(d), static_cast<std::uint32_t>(v)));
    }
}

void DrawSubpixelRow(const std::uint8_t* row, const std::uint8_t* rowMask, const std::uint8_t* above,
                     const std::uint8_t* aboveMask, int width, bool lastAtEdge, const SubpixelWeights& w, int extra,
                     std::uint8_t* dst) {
    int j = 0;
#if defined(__SSE2__)
    // Whole blocks of 16 that read no further than one pixel to the right of
    // the last: the source's next pixel, or the one past the row, which
    // every store and scratch row has.
    const int blocksEnd = lastAtEdge ? width - 1 : width;
    const __m128i zero = _mm_setzero_si128();
    const __m128i wa = _mm_set1_epi16(static_cast<short>(w.a)), wb = _mm_set1_epi16(static_cast<short>(w.b));
    const __m128i wc = _mm_set1_epi16(static_cast<short>(w.c)), wd = _mm_set1_epi16(static_cast<short>(w.d));
    // Beyond +-256 the extra transparency decides alone, as it does at +-256.
    const int clampedExtra = std::clamp(extra, -256, 256);
    const __m128i extraLanes = _mm_set1_epi16(static_cast<short>(clampedExtra));
    const __m128i limit = _mm_set1_epi16(254), whole = _mm_set1_epi16(256);
    auto load = [](const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    // The four neighbours weighted and summed, for the low or high 8 bytes.
    auto mix = [&](__m128i a, __m128i b, __m128i c, __m128i d, bool high) {
        auto widen = [&](__m128i v) { return high ? _mm_unpackhi_epi8(v, zero) : _mm_unpacklo_epi8(v, zero); };
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(widen(a), wa), _mm_mullo_epi16(widen(b), wb)),
                          _mm_add_epi16(_mm_mullo_epi16(widen(c), wc), _mm_mullo_epi16(widen(d), wd))),
            8);
    };
    // Sixteen pixels from j, blended onto the 48 bytes at `under` and stored
    // at dst + 3 j. Transparencies come first: a block that is all clear
    // leaves the destination, one that is all opaque takes the mixed colours
    // as they are, and only the rest is blended.
    // Where all four neighbours of every pixel are opaque (or all clear) the
    // mixed transparency is known without mixing: 0, or 255 x the weights'
    // sum; whether that draws the pixels as they are (or leaves them) follows
    // for the whole blit from the extra transparency.
    const bool opaqueStaysOpaque = clampedExtra <= 0;
    const bool clearStaysClear = (255 * (w.a + w.b + w.c + w.d) >> 8) + clampedExtra > 254;
    const __m128i allSet = _mm_set1_epi8(static_cast<char>(0xFF));
    auto mixColours = [&](int j, __m128i* colour) __attribute__((always_inline)) {
        for (int k = 0; k < 3; ++k) {
            const std::uint8_t* r = row + j * 3 + k * 16;
            const std::uint8_t* u = above + j * 3 + k * 16;
            const __m128i ca = load(r), cb = load(r + 3), cc = load(u), cd = load(u + 3);
            colour[k * 2] = mix(ca, cb, cc, cd, false);
            colour[k * 2 + 1] = mix(ca, cb, cc, cd, true);
        }
    };
    auto storeOpaque = [](const __m128i* colour, std::uint8_t* out) __attribute__((always_inline)) {
        for (int k = 0; k < 3; ++k)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k * 16),
                             _mm_packus_epi16(colour[k * 2], colour[k * 2 + 1]));
    };
    auto block16 = [&](int j, const std::uint8_t* under) __attribute__((always_inline)) {
        const __m128i a = load(rowMask + j), b = load(rowMask + j + 1), c = load(aboveMask + j),
                      d = load(aboveMask + j + 1);
        std::uint8_t* out = dst + j * 3;
        if (opaqueStaysOpaque &&
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)), zero)) == 0xFFFF) {
            __m128i colour[6];
            mixColours(j, colour);
            storeOpaque(colour, out);
            return;
        }
        if (clearStaysClear && _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(_mm_and_si128(a, b), _mm_and_si128(c, d)),
                                                                allSet)) == 0xFFFF) {
            if (under != out) std::memcpy(out, under, 48);
            return;
        }
        __m128i transparency[2];
        for (int h = 0; h < 2; ++h) {
            // BlendWeight on eight lanes.
            const __m128i v = _mm_max_epi16(_mm_add_epi16(mix(a, b, c, d, h == 1), extraLanes), zero);
            const __m128i clear = _mm_cmpgt_epi16(v, limit);
            transparency[h] = _mm_or_si128(_mm_andnot_si128(clear, v), _mm_and_si128(clear, whole));
        }
        const int opaqueLanes =
            _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(transparency[0], transparency[1]), zero));
        const int clearLanes = _mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi16(transparency[0], whole), _mm_cmpeq_epi16(transparency[1], whole)));
        if (clearLanes == 0xFFFF) {
            if (under != out) std::memcpy(out, under, 48);
            return;
        }
        __m128i colour[6];
        mixColours(j, colour);
        if (opaqueLanes == 0xFFFF) {
            storeOpaque(colour, out);
            return;
        }
        __m128i weight[6];
        SpreadWeights(transparency[0], transparency[1], weight);
        BlendPixels16(colour, weight, under, out);
    };
    // A last part shorter than a block is done as the block that ends with
    // it, blended onto the destination as it was before this row was drawn
    // (kept aside first): the pixels it does again come out the same.
    std::uint8_t lastUnder[48];
    const int lastBlock = blocksEnd - 16;
    const bool partLeft = lastBlock >= 0 && blocksEnd % 16 != 0;
    if (partLeft) std::memcpy(lastUnder, dst + lastBlock * 3, 48);
    for (; j + 16 <= blocksEnd; j += 16) block16(j, dst + j * 3);
    if (partLeft) {
        block16(lastBlock, lastUnder);
        j = blocksEnd;
    }
#endif
    DrawSubpixelPixels(row, rowMask, above, aboveMask, j, width, lastAtEdge, w, extra, dst);
}

#if QF_SUBPIXEL_AVX2
#define QF_AVX2 __attribute__((target("avx2")))

// Sixteen bytes as sixteen 16-bit lanes.
QF_AVX2 inline __m256i Widen(const std::uint8_t* p) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// The four neighbours weighted and summed, sixteen lanes at a time.
QF_AVX2 inline __m256i Mix(__m256i a, __m256i b, __m256i c, __m256i d, const __m256i* w) {
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, w[0]), _mm256_mullo_epi16(b, w[1])),
                         _mm256_add_epi16(_mm256_mullo_epi16(c, w[2]), _mm256_mullo_epi16(d, w[3]))),
        8);
}

// Sixteen 16-bit lanes (each at most 255) stored as sixteen bytes.
QF_AVX2 inline void StoreBytes(__m256i lanes, std::uint8_t* out) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_packus_epi16(_mm256_castsi256_si128(lanes), _mm256_extracti128_si256(lanes, 1)));
}

// The same row as DrawSubpixelRow with the same integer sums, each block of
// sixteen pixels worked on in 256-bit registers: a colour byte of the block
// per lane, a third of the block's 48 bytes at a time.
QF_AVX2 void DrawSubpixelRowAvx2(const std::uint8_t* row, const std::uint8_t* rowMask, const std::uint8_t* above,
                                 const std::uint8_t* aboveMask, int width, bool lastAtEdge, const SubpixelWeights& w,
                                 int extra, std::uint8_t* dst) {
    const int blocksEnd = lastAtEdge ? width - 1 : width;
    const __m256i weights[4] = {_mm256_set1_epi16(static_cast<short>(w.a)), _mm256_set1_epi16(static_cast<short>(w.b)),
                                _mm256_set1_epi16(static_cast<short>(w.c)), _mm256_set1_epi16(static_cast<short>(w.d))};
    const int clampedExtra = std::clamp(extra, -256, 256);
    const __m256i extraLanes = _mm256_set1_epi16(static_cast<short>(clampedExtra));
    const __m256i zero = _mm256_setzero_si256(), limit = _mm256_set1_epi16(254), whole = _mm256_set1_epi16(256);
    const bool opaqueStaysOpaque = clampedExtra <= 0;
    const bool clearStaysClear = (255 * (w.a + w.b + w.c + w.d) >> 8) + clampedExtra > 254;
    // Byte k of the block's 48 belongs to pixel k / 3: where each third's
    // lanes find their pixel's weight (two bytes a lane) in the weights of
    // pixels 0 .. 7 (low half) and 8 .. 15 (high half).
    const __m256i spread[3] = {_mm256_setr_epi8(0, 1, 0, 1, 0, 1, 2, 3, 2, 3, 2, 3, 4, 5, 4, 5, 4, 5, 6, 7, 6, 7, 6, 7,
                                                8, 9, 8, 9, 8, 9, 10, 11),
                               _mm256_setr_epi8(10, 11, 10, 11, 12, 13, 12, 13, 12, 13, 14, 15, 14, 15, 14, 15, 0, 1, 0,
                                                1, 0, 1, 2, 3, 2, 3, 2, 3, 4, 5, 4, 5),
                               _mm256_setr_epi8(4, 5, 6, 7, 6, 7, 6, 7, 8, 9, 8, 9, 8, 9, 10, 11, 10, 11, 10, 11, 12,
                                                13, 12, 13, 12, 13, 14, 15, 14, 15, 14, 15)};
    auto colours = [&](int j, __m256i* colour) __attribute__((target("avx2"), always_inline)) {
        for (int k = 0; k < 3; ++k) {
            const std::uint8_t* r = row + j * 3 + k * 16;
            const std::uint8_t* u = above + j * 3 + k * 16;
            colour[k] = Mix(Widen(r), Widen(r + 3), Widen(u), Widen(u + 3), weights);
        }
    };
    const __m128i zero16 = _mm_setzero_si128(), allSet16 = _mm_set1_epi8(static_cast<char>(0xFF));
    auto block16 = [&](int j, const std::uint8_t* under) __attribute__((target("avx2"), always_inline)) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rowMask + j));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rowMask + j + 1));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(aboveMask + j));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(aboveMask + j + 1));
        std::uint8_t* out = dst + j * 3;
        if (opaqueStaysOpaque &&
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)), zero16)) == 0xFFFF) {
            __m256i colour[3];
            colours(j, colour);
            for (int k = 0; k < 3; ++k) StoreBytes(colour[k], out + k * 16);
            return;
        }
        if (clearStaysClear && _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(_mm_and_si128(a, b), _mm_and_si128(c, d)),
                                                                allSet16)) == 0xFFFF) {
            if (under != out) std::memcpy(out, under, 48);
            return;
        }
        // BlendWeight on sixteen lanes.
        const __m256i v =
            _mm256_max_epi16(_mm256_add_epi16(Mix(_mm256_cvtepu8_epi16(a), _mm256_cvtepu8_epi16(b),
                                                  _mm256_cvtepu8_epi16(c), _mm256_cvtepu8_epi16(d), weights),
                                              extraLanes),
                             zero);
        const __m256i clear = _mm256_cmpgt_epi16(v, limit);
        const __m256i transparency = _mm256_or_si256(_mm256_andnot_si256(clear, v), _mm256_and_si256(clear, whole));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi16(transparency, whole)) == -1) {
            if (under != out) std::memcpy(out, under, 48);
            return;
        }
        __m256i colour[3];
        colours(j, colour);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi16(transparency, zero)) == -1) {
            for (int k = 0; k < 3; ++k) StoreBytes(colour[k], out + k * 16);
            return;
        }
        const __m256i low = _mm256_permute4x64_epi64(transparency, 0x44);   // pixels 0 .. 7 in both halves
        const __m256i high = _mm256_permute4x64_epi64(transparency, 0xEE);  // pixels 8 .. 15 in both halves
        const __m256i weight[3] = {_mm256_shuffle_epi8(low, spread[0]), _mm256_shuffle_epi8(transparency, spread[1]),
                                   _mm256_shuffle_epi8(high, spread[2])};
        for (int k = 0; k < 3; ++k) {
            // (colour * (256 - w) + under * w) >> 8, as BlendPixels16.
            const __m256i blended =
                _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(colour[k], _mm256_sub_epi16(whole, weight[k])),
                                                   _mm256_mullo_epi16(Widen(under + k * 16), weight[k])),
                                  8);
            StoreBytes(blended, out + k * 16);
        }
    };
    // As DrawSubpixelRow: a last part shorter than a block is done as the
    // block that ends with it, onto the destination as it was before.
    std::uint8_t lastUnder[48];
    const int lastBlock = blocksEnd - 16;
    const bool partLeft = lastBlock >= 0 && blocksEnd % 16 != 0;
    if (partLeft) std::memcpy(lastUnder, dst + lastBlock * 3, 48);
    int j = 0;
    for (; j + 16 <= blocksEnd; j += 16) block16(j, dst + j * 3);
    if (partLeft) {
        block16(lastBlock, lastUnder);
        j = blocksEnd;
    }
    DrawSubpixelPixels(row, rowMask, above, aboveMask, j, width, lastAtEdge, w, extra, dst);
}
#endif

}  // namespace

namespace bitmap_detail {

const SubpixelRowRoutine kSubpixelRowNarrow = DrawSubpixelRow;
#if QF_SUBPIXEL_AVX2
const SubpixelRowRoutine kSubpixelRowWide = DrawSubpixelRowAvx2;
#else
const SubpixelRowRoutine kSubpixelRowWide = nullptr;
#endif

// The processor's widest, chosen once.
SubpixelRowRoutine ChosenSubpixelRow() {
#if QF_SUBPIXEL_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return kSubpixelRowWide;
#endif
    return kSubpixelRowNarrow;
}

}  // namespace bitmap_detail

// Each destination row mixes a source row with the one above it and blends
// the result onto the destination as a masked Draw would. Neighbours outside
// the image are black and fully transparent: the row above the top row comes
// from a black, clear scratch row, and the last column is mixed without its
// right neighbours.
void OBitmap::DrawSubpixel(const OBitmap* source, double x, double y, const ORect* part) {
    // Only masked images are drawn this way.
    if (!source || !source->HasImage() || !source->HasMask() || !HasImage()) return;
    // The comparisons also turn away NaN; positions far to the left or above
    // cannot reach the destination.
    constexpr double kFar = -1e9;
    if (!(x < Width() && y < Height() && x > kFar && y > kFar)) return;
    const double ix = std::floor(x), iy = std::floor(y);
    const double fx = x - ix, fy = y - iy;
    const OPixelStore& src = *source->store;
    BlitArea a;
    if (!ClipBlit(src.width, src.height, Width(), Height(), static_cast<long long>(ix), static_cast<long long>(iy),
                  part, a))
        return;
    Touch();
    const SubpixelWeights w{static_cast<std::uint16_t>(fx * (1 - fy) * 256),
                            static_cast<std::uint16_t>((1 - fx) * (1 - fy) * 256),
                            static_cast<std::uint16_t>(fx * fy * 256), static_cast<std::uint16_t>((1 - fx) * fy * 256)};
    // Black and clear, with room for the reads one pixel and one vector past
    // the last; only needed when the top row is drawn. Rows as wide as a
    // sprite's keep them on the stack.
    constexpr int kStackWidth = 256;
    std::uint8_t stackColour[(kStackWidth + 1) * 3 + 16], stackMask[kStackWidth + 17];
    std::vector<std::uint8_t> heapColour, heapMask;
    const std::uint8_t* clearColour = stackColour;
    const std::uint8_t* clearMask = stackMask;
    if (a.srcY == 0) {
        const std::size_t colourBytes = static_cast<std::size_t>(a.width + 1) * 3 + 16;
        const std::size_t maskBytes = static_cast<std::size_t>(a.width) + 17;
        if (a.width <= kStackWidth) {
            std::memset(stackColour, 0, colourBytes);
            std::memset(stackMask, 255, maskBytes);
        } else {
            heapColour.assign(colourBytes, 0);
            heapMask.assign(maskBytes, 255);
            clearColour = heapColour.data();
            clearMask = heapMask.data();
        }
    }
    const bool lastAtEdge = a.srcX + a.width == src.width;
    const SubpixelRowRoutine drawRow = ChosenSubpixelRow();
    for (int i = 0; i < a.height; ++i) {
        const int r = a.srcY + i;
        const std::uint8_t* row = Row(src, r) + a.srcX * 3;
        const std::uint8_t* rowMask = MaskRow(src, r) + a.srcX;
        const std::uint8_t* above = r > 0 ? Row(src, r - 1) + a.srcX * 3 : clearColour;
        const std::uint8_t* aboveMask = r > 0 ? MaskRow(src, r - 1) + a.srcX : clearMask;
        drawRow(row, rowMask, above, aboveMask, a.width, lastAtEdge, w, source->extraTransparency,
                Row(*store, a.dstY + i) + a.dstX * 3);
    }
}
