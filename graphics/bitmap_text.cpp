#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "graphics/bitmap.h"
#include "graphics/bitmap_pixels.h"
#include "graphics/graphics_state.h"
#include "platform/text.h"

using namespace bitmap_detail;

namespace {

// Text sizes are points; the screen has 96 dots per inch.
constexpr int kDotsPerInch = 96;
constexpr int kPointsPerInch = 72;

// a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c) {
    const long long n = static_cast<long long>(a) * b;
    return static_cast<int>(n >= 0 ? (n + c / 2) / c : (n - c / 2) / c);
}

plat::FontRequest FontFromStyle(const TextStyle& style) {
    plat::FontRequest font;
    font.face.assign(style.faceName, strnlen(style.faceName, sizeof style.faceName));
    font.pixelHeight = std::abs(MulDiv(style.size, kDotsPerInch, kPointsPerInch));
    font.bold = style.flags & TextStyle::kBold;
    font.italic = style.flags & TextStyle::kItalic;
    font.underline = style.flags & TextStyle::kUnderline;
    return font;
}

plat::TextRasterizer* Rasterizer() { return Graphics().text; }

// Background cell colour with the glyph colour laid over it by `coverage`.
std::uint32_t Shade(std::uint32_t background, std::uint32_t text, std::uint32_t coverage) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t b = (background >> shift) & 0xFF, t = (text >> shift) & 0xFF;
        out |= ((b * (255 - coverage) + t * coverage + 127) / 255) << shift;
    }
    return out;
}

}  // namespace

// Text is drawn opaque: the whole cell extent gets the background colour and
// the glyphs are blended over it. Its top row is image row y - 1 (the native
// row y of a bitmap whose spare row comes first); rows and columns outside the
// image are cut off.
void OBitmap::DrawText(std::string_view text, int x, int y) {
    plat::TextRasterizer* rasterizer = Rasterizer();
    if (!HasImage() || !rasterizer) return;
    plat::TextImage image;
    if (!rasterizer->Render(FontFromStyle(Graphics().textStyle), text, image)) return;
    if (image.width <= 0 || image.height <= 0 ||
        image.coverage.size() < static_cast<std::size_t>(image.width) * image.height)
        return;
    const long long left = x, top = static_cast<long long>(y) - 1;
    const int c0 = static_cast<int>(std::max(0LL, -left));
    const int c1 = static_cast<int>(std::min<long long>(image.width, Width() - left));
    const int r0 = static_cast<int>(std::max(0LL, -top));
    const int r1 = static_cast<int>(std::min<long long>(image.height, Height() - top));
    if (c0 >= c1 || r0 >= r1) return;
    const auto background = static_cast<std::uint32_t>(Graphics().textStyle.backgroundColour) & 0xFFFFFF;
    const auto colour = static_cast<std::uint32_t>(Graphics().textStyle.textColour) & 0xFFFFFF;
    for (int r = r0; r < r1; ++r) {
        const std::uint8_t* coverage = image.coverage.data() + static_cast<std::size_t>(r) * image.width;
        std::uint8_t* d = PixelAddress(static_cast<int>(left + c0), static_cast<int>(top + r));
        for (int c = c0; c < c1; ++c, d += 3) Store(d, Shade(background, colour, coverage[c]));
    }
}

bool OBitmap::MeasureText(std::string_view text, int& width, int& height) {
    plat::TextRasterizer* rasterizer = Rasterizer();
    if (!HasImage() || !rasterizer) return false;
    int w = 0, h = 0;
    if (!rasterizer->Measure(FontFromStyle(Graphics().textStyle), text, w, h)) return false;
    width = w;
    height = h;
    return true;
}
