#include <algorithm>

#include "graphics/clip.h"

namespace {

// The smallest size a sprite is drawn at; smaller sizes asked for use it.
constexpr int kMinimumDrawnSize = 8;

int FloorHalf(int value) {
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

// Replaces the image by its 2 x 2 box-filtered version, cropped to the
// image's own size.
void SmoothInPlace(OBitmap& image) {
    OBitmap smoothed;
    smoothed.Smooth(&image);
    image.Draw(&smoothed, 0, 0);
}

}  // namespace

// The file holds the sprite twice, frame 0 drawn on black and frame 1 on
// white; comparing the two scaled renderings gives each size its mask.
std::unique_ptr<OClip> MakeScaledClip(const std::string& path, int smallest, int box, int step) {
    if (path.empty() || smallest >= box) return nullptr;
    // A step that does not grow the size would never reach the box.
    if (step < 1) return nullptr;
    OClip source;
    if (!source.Load(path)) return nullptr;

    OBitmap* onBlack = source.frames.size() > 0 ? source.frames[0].get() : nullptr;
    OBitmap* onWhite = source.frames.size() > 1 ? source.frames[1].get() : nullptr;
    if (onBlack) onBlack->fillColour = 0x000000;
    if (onWhite) onWhite->fillColour = 0xFFFFFF;

    auto result = std::make_unique<OClip>();
    for (long long size = smallest; size < box; size += step) {
        int n = std::max(static_cast<int>(size), kMinimumDrawnSize);
        std::unique_ptr<OBitmap> black = onBlack ? onBlack->Scale(n, n) : nullptr;
        std::unique_ptr<OBitmap> white = onWhite ? onWhite->Scale(n, n) : nullptr;
        if (!black || !white) continue;
        // Scaled images are (n + 2) pixels square, framed in the fill colour.
        int side = n + 2;
        if (side % 2 == 1) {
            SmoothInPlace(*black);
            SmoothInPlace(*white);
        }
        black->MakeMaskFromPair(white.get());
        black->xOffset = black->yOffset = FloorHalf(box - side);
        result->AddFrame(std::move(black));
    }
    return result;
}
