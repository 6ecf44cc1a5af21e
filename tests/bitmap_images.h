#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "graphics/bitmap.h"

// Small images with known pixels for the bitmap tests.
namespace bitmap_test {

// A w x h bitmap whose pixel (x, y) is colour(x, y).
inline std::unique_ptr<OBitmap> MakeImage(int w, int h, const std::function<int(int, int)>& colour) {
    auto bitmap = std::make_unique<OBitmap>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int c = colour(x, y);
            std::uint8_t* p = bitmap->PixelAddress(x, y);
            p[0] = c & 0xFF, p[1] = (c >> 8) & 0xFF, p[2] = (c >> 16) & 0xFF;
        }
    return bitmap;
}

inline int Grey(int v) { return v * 0x010101; }

// A colour that tells every pixel of a small image apart.
inline int Coded(int x, int y) { return 0x100000 + y * 0x100 + x; }

// An opaque masked source whose pixel (x, y) is grey 10 * x + 100 * y.
inline std::unique_ptr<OBitmap> MakeMaskedRamp(int w, int h) {
    auto src = MakeImage(w, h, [](int x, int y) { return Grey(10 * x + 100 * y); });
    src->CreateMask();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) src->MaskAt(x, y) = 0;
    return src;
}

}  // namespace bitmap_test
