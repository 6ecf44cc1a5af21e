#include <cmath>

#include "graphics/bitmap.h"
#include "graphics/bitmap_pixels.h"

using namespace bitmap_detail;

namespace {

// The four weights of a sub-pixel position, out of 256. Destination pixel
// (X, Y) mixes the source pixels A = (s, r), B = (s + 1, r), C = (s, r - 1) and
// D = (s + 1, r - 1), with s = X - floor(x) and r = Y - floor(y); at whole
// positions B alone counts, so the image lands one column to the left of
// where Draw puts it.
struct Weights {
    std::uint32_t a, b, c, d;
};

// One source row pair: r and the row above it (null when r is the top row).
// Neighbours outside the image are black and fully transparent.
struct SourceRows {
    const std::uint8_t* pixels;
    const std::uint8_t* mask;
    const std::uint8_t* abovePixels;
    const std::uint8_t* aboveMask;
};

template <bool kAbove, bool kRight>
inline void SubpixelPixel(const SourceRows& rows, int s, const Weights& w, int extra, std::uint8_t* dst) {
    const std::uint32_t pa = Load(rows.pixels + s * 3);
    const std::uint32_t pb = kRight ? Load(rows.pixels + s * 3 + 3) : 0;
    const std::uint32_t pc = kAbove ? Load(rows.abovePixels + s * 3) : 0;
    const std::uint32_t pd = kAbove && kRight ? Load(rows.abovePixels + s * 3 + 3) : 0;
    const std::uint32_t ma = rows.mask[s];
    const std::uint32_t mb = kRight ? rows.mask[s + 1] : 255;
    const std::uint32_t mc = kAbove ? rows.aboveMask[s] : 255;
    const std::uint32_t md = kAbove && kRight ? rows.aboveMask[s + 1] : 255;
    const int v = static_cast<int>(((w.a * ma + w.b * mb + w.c * mc + w.d * md) >> 8) & 255) + extra;
    if (v >= 255) return;
    // Red and blue in one word, green in another: no field passes 16 bits as
    // the weights add up to at most 256.
    const std::uint32_t rb =
        (w.a * (pa & 0xFF00FF) + w.b * (pb & 0xFF00FF) + w.c * (pc & 0xFF00FF) + w.d * (pd & 0xFF00FF)) >> 8;
    const std::uint32_t g =
        (w.a * (pa & 0x00FF00) + w.b * (pb & 0x00FF00) + w.c * (pc & 0x00FF00) + w.d * (pd & 0x00FF00)) >> 8;
    const std::uint32_t colour = (rb & 0xFF00FF) | (g & 0x00FF00);
    Store(dst, v <= 0 ? colour : Blend(colour, Load(dst), static_cast<std::uint32_t>(v)));
}

template <bool kAbove>
void SubpixelRow(const SourceRows& rows, int s, int count, bool lastAtEdge, const Weights& w, int extra,
                 std::uint8_t* dst) {
    const int inside = lastAtEdge ? count - 1 : count;
    for (int i = 0; i < inside; ++i) SubpixelPixel<kAbove, true>(rows, s + i, w, extra, dst + i * 3);
    if (lastAtEdge) SubpixelPixel<kAbove, false>(rows, s + inside, w, extra, dst + inside * 3);
}

}  // namespace

void OBitmap::DrawSubpixel(const OBitmap* source, double x, double y, const ORect* part) {
    // Only masked images are drawn this way.
    if (!source || !source->HasImage() || !source->HasMask() || !HasImage()) return;
    // The comparisons also turn away NaN; positions far to the left or above
    // cannot reach the destination.
    constexpr double kFar = -1e9;
    if (!(x < Width() && y < Height() && x > kFar && y > kFar)) return;
    const double fx0 = std::floor(x), fy0 = std::floor(y);
    const double fx = x - fx0, fy = y - fy0;
    const OPixelStore& src = *source->store;
    BlitArea a;
    if (!ClipBlit(src.width, src.height, Width(), Height(), static_cast<long long>(fx0),
                  static_cast<long long>(fy0), part, a))
        return;
    const Weights w{static_cast<std::uint32_t>(fx * (1 - fy) * 256), static_cast<std::uint32_t>((1 - fx) * (1 - fy) * 256),
                    static_cast<std::uint32_t>(fx * fy * 256), static_cast<std::uint32_t>((1 - fx) * fy * 256)};
    const int extra = source->extraTransparency;
    const bool lastAtEdge = a.srcX + a.width == src.width;
    for (int i = 0; i < a.height; ++i) {
        const int r = a.srcY + i;
        SourceRows rows{Row(src, r), MaskRow(src, r), nullptr, nullptr};
        std::uint8_t* d = Row(*store, a.dstY + i) + a.dstX * 3;
        if (r > 0) {
            rows.abovePixels = Row(src, r - 1);
            rows.aboveMask = MaskRow(src, r - 1);
            SubpixelRow<true>(rows, a.srcX, a.width, lastAtEdge, w, extra, d);
        } else {
            SubpixelRow<false>(rows, a.srcX, a.width, lastAtEdge, w, extra, d);
        }
    }
}
