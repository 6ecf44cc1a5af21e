#include <algorithm>
#include <cstdlib>

#include "graphics/bitmap.h"
#include "graphics/bitmap_pixels.h"

using namespace bitmap_detail;

// Each inner pixel becomes the mean of the 2 x 2 source block that ends at
// it; the result is one pixel larger each way and its outer rows and columns
// keep the fill colour.
void OBitmap::Smooth(const OBitmap* source) {
    if (!source || !source->HasImage()) return;
    // Hold the source's pixels: it may be this very bitmap.
    const std::shared_ptr<OPixelStore> pixels = source->store;
    const OPixelStore& s = *pixels;
    if (!Create(s.width + 1, s.height + 1, source->fillColour)) return;
    for (int y = 1; y < s.height; ++y) {
        const std::uint8_t* above = Row(s, y - 1);
        const std::uint8_t* row = Row(s, y);
        std::uint8_t* d = PixelAddress(1, y);
        for (int x = 1; x < s.width; ++x, d += 3) {
            const std::uint8_t* a = above + (x - 1) * 3;
            const std::uint8_t* b = row + (x - 1) * 3;
            for (int ch = 0; ch < 3; ++ch)
                d[ch] = static_cast<std::uint8_t>((a[ch] + a[ch + 3] + b[ch] + b[ch + 3]) >> 2);
        }
    }
}

// Called on an image rendered over black with the same image rendered over
// white: where the two differ the background showed through, by as much as
// the smallest channel difference. That becomes the mask, and the black
// rendering is divided by the remaining opacity to get the pure colour.
bool OBitmap::MakeMaskFromPair(const OBitmap* onWhite) {
    if (!onWhite || !HasImage() || !onWhite->HasImage() || onWhite->Width() != Width() || onWhite->Height() != Height())
        return false;
    const std::shared_ptr<OPixelStore> white = onWhite->store;
    CreateMask();
    Touch();
    for (int y = 0; y < Height(); ++y) {
        std::uint8_t* b = PixelAddress(0, y);
        const std::uint8_t* w = Row(*white, y);
        std::uint8_t* mask = &MaskAt(0, y);
        for (int x = 0; x < Width(); ++x, b += 3, w += 3) {
            int m = 255;
            for (int ch = 0; ch < 3; ++ch) m = std::min(m, std::abs(b[ch] - w[ch]));
            mask[x] = static_cast<std::uint8_t>(m);
            if (m == 0 || m == 255) continue;
            // A pair that does not come from one image can ask for more
            // than full intensity; such channels stop at 255.
            for (int ch = 0; ch < 3; ++ch) b[ch] = static_cast<std::uint8_t>(std::min(b[ch] * 255 / (255 - m), 255));
        }
    }
    return true;
}
