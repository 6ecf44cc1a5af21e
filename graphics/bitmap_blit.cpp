#include "graphics/bitmap.h"
#include "graphics/bitmap_pixels.h"

using namespace bitmap_detail;

namespace {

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
    Touch();
    for (int r = 0; r < a.height; ++r) {
        const std::uint8_t* s = Row(src, a.srcY + r) + a.srcX * 3;
        std::uint8_t* d = Row(dst, a.dstY + r) + a.dstX * 3;
        if (source->HasMask())
            DrawMaskedRow(s, MaskRow(src, a.srcY + r) + a.srcX, d, a.width, extra);
        else
            DrawKeyedRow(s, d, a.width, source->transparentColour, extra);
    }
}
