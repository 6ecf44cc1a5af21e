/*
 * Maps between game coordinates and window pixels and picks the scale factors. Edge rounds up and
 * GameX and GameY round down with the same num, which makes the two directions exact inverses on
 * pixel runs. Products are taken in 64 bits before dividing, so large coordinates do not overflow.
 */
#include "platform/view_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace plat {

namespace {

// floor(a / b) for b > 0, also for negative a.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

}  // namespace

// At num 1500, Edge(1) is ceil(1.5) = 2, so game pixel 0 covers window pixels 0 and 1; GameX gives
// 0 for both and 1 for pixel 2.
int ViewTransform::Edge(int g) const {
    return static_cast<int>(CeilDiv(static_cast<std::int64_t>(g) * num, kScaleDenominator));
}

int ViewTransform::GameX(int windowX) const {
    return static_cast<int>(FloorDiv(static_cast<std::int64_t>(windowX - offsetX) * kScaleDenominator, num));
}

int ViewTransform::GameY(int windowY) const {
    return static_cast<int>(FloorDiv(static_cast<std::int64_t>(windowY - offsetY) * kScaleDenominator, num));
}

PixelRect ViewTransform::ToWindow(const PixelRect& game) const {
    return {offsetX + Edge(game.left), offsetY + Edge(game.top), offsetX + Edge(game.right),
            offsetY + Edge(game.bottom)};
}

int ScaleThousandths(double scale) {
    // NaN and infinities have no usable lround result. The clamp below keeps the factor above
    // zero, since GameX and GameY divide by it.
    if (!std::isfinite(scale)) return kScaleDenominator;
    return static_cast<int>(std::clamp(std::lround(scale * kScaleDenominator), 1L, 100L * kScaleDenominator));
}

ViewTransform CentredView(int thousandths, int gameWidth, int gameHeight, int windowWidth, int windowHeight) {
    ViewTransform view;
    view.num = std::max(1, thousandths);
    // Negative when the scaled area is wider than the window, which crops both sides.
    view.offsetX = (windowWidth - view.Edge(gameWidth)) / 2;
    view.offsetY = (windowHeight - view.Edge(gameHeight)) / 2;
    return view;
}

double ChooseWindowScale(int usableWidth, int usableHeight, int gameWidth, int gameHeight) {
    if (gameWidth <= 0 || gameHeight <= 0) return 1;
    double scale = 1;
    for (double next = 1.5; gameWidth * next <= usableWidth && gameHeight * next <= usableHeight; next += 0.5)
        scale = next;
    return scale;
}

int FitThousandths(int displayWidth, int displayHeight, int gameWidth, int gameHeight) {
    if (gameWidth <= 0 || gameHeight <= 0 || displayWidth <= 0 || displayHeight <= 0) return kScaleDenominator;
    const std::int64_t byWidth = static_cast<std::int64_t>(displayWidth) * kScaleDenominator / gameWidth;
    const std::int64_t byHeight = static_cast<std::int64_t>(displayHeight) * kScaleDenominator / gameHeight;
    // 800 x 600 on 1920 x 1080 gives 2400 by width and 1800 by height; the smaller, 1800, fits
    // both.
    return static_cast<int>(std::max<std::int64_t>(1, std::min(byWidth, byHeight)));
}

}  // namespace plat
