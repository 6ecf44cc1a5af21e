#include <algorithm>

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

// Mask plus extra transparency, per pixel:
//   v <= 0      copy the source pixel (runs of them in one move)
//   v >= 255    leave the destination
//   otherwise   src + floor((dst - src) * v / 256) per channel
void DrawMaskedRow(const std::uint8_t* src, const std::uint8_t* mask, std::uint8_t* dst, int width, int extra) {
    if (extra == 0) {
        for (int i = 0; i < width;) {
            const unsigned v = mask[i];
            if (v == 0) {
                int end = i + 1;
                while (end < width && mask[end] == 0) ++end;
                std::memmove(dst + i * 3, src + i * 3, static_cast<std::size_t>(end - i) * 3);
                i = end;
                continue;
            }
            if (v < 255) Store(dst + i * 3, Blend(Load(src + i * 3), Load(dst + i * 3), v));
            ++i;
        }
        return;
    }
    for (int i = 0; i < width; ++i) {
        const int v = mask[i] + extra;
        if (v >= 255) continue;
        if (v <= 0)
            std::memmove(dst + i * 3, src + i * 3, 3);
        else
            Store(dst + i * 3, Blend(Load(src + i * 3), Load(dst + i * 3), static_cast<std::uint32_t>(v)));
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
