#pragma once
#include <cstdint>

#include "platform/video.h"

// The one pixel conversion between the game's images and a window: a
// rectangle of a 24-bit bottom-up BGR image (PixelImage) written into a
// 32-bit top-down XRGB surface (0x00RRGGBB per pixel, as a little-endian word).
// Kept free of any windowing library so it can be tested and measured alone.

namespace plat {

struct XrgbTarget {
    std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;  // bytes per row
};

// Copies `part` of `image` so that image pixel (col, row) lands on target
// pixel (x + col, y + row). The part is clipped to the image and the result to
// the target; nothing outside the clipped rectangle is written. Returns the
// rectangle written, in target coordinates (empty when nothing was).
PixelRect ConvertToXrgb(const PixelImage& image, const PixelRect& part, int x, int y, const XrgbTarget& target);
// The same, each image pixel written as a `factor` x `factor` block: image
// pixel (col, row) covers target pixels from (offsetX + (x + col) * factor,
// offsetY + (y + row) * factor). Only pixels whose whole block lies in the
// target are written. Returns the target rectangle written.
PixelRect ConvertToXrgbWhole(const PixelImage& image, const PixelRect& part, int x, int y, int factor, int offsetX,
                             int offsetY, const XrgbTarget& target);
// The same into a surface of R, G, B, A bytes (A always 255), the layout of
// a browser canvas's image data.
PixelRect ConvertToRgba(const PixelImage& image, const PixelRect& part, int x, int y, const XrgbTarget& target);

}  // namespace plat
