#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/bitmap_pixels.h"

using namespace bitmap_detail;

namespace {

// The four weights of a sub-pixel position, out of 256, the same for every
// pixel of one blit. Destination pixel (X, Y) mixes the source pixels
// A = (s, r), B = (s + 1, r), C = (s, r - 1) and D = (s + 1, r - 1), with
// s = X - floor(x) and r = Y - floor(y); at whole positions B alone counts,
// so the image lands one column to the left of where Draw puts it.
struct Weights {
    std::uint16_t a, b, c, d;
};

// Transparency as the masked row blend uses it: v = mask + extra, where 0
// or less takes the source and 255 or more keeps the destination; as a blend
// weight that is 0 and 256, and v itself in between.
inline int BlendWeight(int mask, int extra) {
    const int v = mask + extra;
    return v <= 0 ? 0 : v >= 255 ? 256 : v;
}

// One sub-pixel row: source row r and the row above it (`above`,
// `aboveMask`; black and clear above the top row) mixed with the weights and
// drawn onto `dst` in one go. Destination pixel j mixes source pixels j and
// j + 1; when `lastAtEdge`, pixel `width - 1` is the source's last column and
// has no right neighbours.
void DrawSubpixelRow(const std::uint8_t* row, const std::uint8_t* rowMask, const std::uint8_t* above,
                     const std::uint8_t* aboveMask, int width, bool lastAtEdge, const Weights& w, int extra,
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

}  // namespace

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
    const Weights w{static_cast<std::uint16_t>(fx * (1 - fy) * 256),
                    static_cast<std::uint16_t>((1 - fx) * (1 - fy) * 256), static_cast<std::uint16_t>(fx * fy * 256),
                    static_cast<std::uint16_t>((1 - fx) * fy * 256)};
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
    for (int i = 0; i < a.height; ++i) {
        const int r = a.srcY + i;
        const std::uint8_t* row = Row(src, r) + a.srcX * 3;
        const std::uint8_t* rowMask = MaskRow(src, r) + a.srcX;
        const std::uint8_t* above = r > 0 ? Row(src, r - 1) + a.srcX * 3 : clearColour;
        const std::uint8_t* aboveMask = r > 0 ? MaskRow(src, r - 1) + a.srcX : clearMask;
        DrawSubpixelRow(row, rowMask, above, aboveMask, a.width, lastAtEdge, w, source->extraTransparency,
                        Row(*store, a.dstY + i) + a.dstX * 3);
    }
}
