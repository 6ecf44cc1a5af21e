#pragma once
#include "platform/video.h"

// How the game's client area (800 x 600, or the intro's 400 x 400) is drawn
// into a larger window or a fullscreen one: scaled by a factor, centred,
// with black borders around it. The factor is a ratio of whole numbers so
// that drawing and the mapping of the pointer back to game coordinates use
// the same exact edges: game pixel g covers window pixels
// ceil(g * num / den) .. ceil((g + 1) * num / den) - 1, and every window
// pixel of that run maps back to g.

namespace plat {

// Factors as thousandths: 1.5 is 1500 / 1000.
inline constexpr int kScaleDenominator = 1000;

struct ViewTransform {
    int num = kScaleDenominator;  // scale = num / kScaleDenominator
    int offsetX = 0;              // window pixel of game column 0
    int offsetY = 0;              // window pixel of game row 0

    bool Whole() const { return num % kScaleDenominator == 0; }
    int WholeFactor() const { return num / kScaleDenominator; }
    // The window pixel where game column (or row) `g` begins, offset not added.
    int Edge(int g) const;
    // The game coordinate of a window pixel (floor, also for points left of
    // or above the game's area).
    int GameX(int windowX) const;
    int GameY(int windowY) const;
    // The window rectangle that game rectangle `game` covers.
    PixelRect ToWindow(const PixelRect& game) const;
};

// The factor in thousandths for a scale; at least 1 thousandth.
int ScaleThousandths(double scale);

// The transform of a `gameWidth` x `gameHeight` area at `thousandths`,
// centred in a window of `windowWidth` x `windowHeight`.
ViewTransform CentredView(int thousandths, int gameWidth, int gameHeight, int windowWidth, int windowHeight);

// The window's scale for a display whose usable area is usableWidth x
// usableHeight: the largest of 1, 1.5, 2, 2.5, ... at which the game's area
// fits whole; 1 when even that does not fit.
double ChooseWindowScale(int usableWidth, int usableHeight, int gameWidth, int gameHeight);

// The largest factor, in thousandths (rounded down), at which the game's
// area fits a display of displayWidth x displayHeight: fullscreen fills one
// of the two directions.
int FitThousandths(int displayWidth, int displayHeight, int gameWidth, int gameHeight);

}  // namespace plat
