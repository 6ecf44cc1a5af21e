#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cmath>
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

// out[j] = (a * row[j] + b * row[j + step] + c * above[j] + d * above[j + step]) >> 8
// for j < bytes: colour bytes with step 3, mask values with step 1. No lane
// overflows 16 bits as the weights add up to at most 256.
void Interpolate(const std::uint8_t* row, const std::uint8_t* above, int step, int bytes, const Weights& w,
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
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(widen(a), wa), _mm_mullo_epi16(widen(b), wb)),
                                                _mm_add_epi16(_mm_mullo_epi16(widen(c), wc), _mm_mullo_epi16(widen(d), wd))),
                                  8);
        };
        const __m128i low = mix([&](__m128i v) { return _mm_unpacklo_epi8(v, zero); });
        const __m128i high = mix([&](__m128i v) { return _mm_unpackhi_epi8(v, zero); });
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), _mm_packus_epi16(low, high));
    }
#endif
    for (; j < bytes; ++j)
        out[j] = static_cast<std::uint8_t>((w.a * row[j] + w.b * row[j + step] + w.c * above[j] + w.d * above[j + step]) >> 8);
}

}  // namespace

// Each destination row is made in two steps: the source row and the one above
// it are interpolated into a scratch row of colours and mask values, which is
// then drawn like a row of a masked Draw. Neighbours outside the image are
// black and fully transparent: the row above the top row comes from a black,
// clear scratch row, and the last column is redone without its right
// neighbours (they are read, from the row padding or the following memory
// row, only to keep the loop simple).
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
    const Weights w{static_cast<std::uint16_t>(fx * (1 - fy) * 256), static_cast<std::uint16_t>((1 - fx) * (1 - fy) * 256),
                    static_cast<std::uint16_t>(fx * fy * 256), static_cast<std::uint16_t>((1 - fx) * fy * 256)};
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
                colour[last * 3 + ch] = static_cast<std::uint8_t>((w.a * row[last * 3 + ch] + w.c * above[last * 3 + ch]) >> 8);
            mask[last] = static_cast<std::uint8_t>(
                (w.a * rowMask[last] + w.b * 255u + w.c * aboveMask[last] + w.d * 255u) >> 8);
        }
        DrawMaskedRow(colour.data(), mask.data(), Row(*store, a.dstY + i) + a.dstX * 3, a.width,
                      source->extraTransparency);
    }
}
