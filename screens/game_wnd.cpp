#include "screens/game_wnd.h"

#include <memory>

#include "screens/shared_resources.h"

namespace {

constexpr int kNoTransparentColour = -2;

// Where a frame piece goes: x and y from the screen's size (W, H) and the
// sizes of pieces placed before it.
enum class At { PanelX, Ten, Zero, TopLeftHeight, TopLeftWidth, BottomLeftFromH, BottomLeftWidth, BottomStripFromH };

// The frame of the game screen, in the order it is laid out. The backdrop
// lies behind everything else (depth 3000).
//
//   piece              background clip  x                  y                        depth  transparent
//   right panel        2                W - w(panel)       0                        0      0x000000
//   field backdrop     1                10                 10                       3000   none
//   top-left piece     9                0                  0                        0      0x000000
//   left piece         6                0                  h(top-left piece)        0      0x000000
//   top strip          8                w(top-left piece)  0                        0      0x000000
//   bottom-left piece  4                0                  H - h(bottom-left)       0      0x000A00
//   bottom strip       3                w(bottom-left)     H - h(bottom strip)      0      0x000000
struct FramePiece {
    int clip;
    At x, y;
    double depth;
    int transparentColour;
};
constexpr FramePiece kFrame[] = {
    {2, At::PanelX, At::Zero, 0, 0x000000},
    {1, At::Ten, At::Ten, 3000, kNoTransparentColour},
    {9, At::Zero, At::Zero, 0, 0x000000},
    {6, At::Zero, At::TopLeftHeight, 0, 0x000000},
    {8, At::TopLeftWidth, At::Zero, 0, 0x000000},
    {4, At::Zero, At::BottomLeftFromH, 0, 0x000A00},
    {3, At::BottomLeftWidth, At::BottomStripFromH, 0, 0x000000},
};

}  // namespace

AGameWnd::AGameWnd(OWindow* window, int x, int y, int width, int height) : OEngine(window, x, y, width, height) {}

void AGameWnd::Init() { BuildLayout(); }

bool AGameWnd::BuildLayout() {
    const OClip* topLeft = BackgroundClip(9);
    const OClip* bottomLeft = BackgroundClip(4);
    for (const FramePiece& piece : kFrame) {
        auto clip = std::make_unique<OClip>();
        clip->CopyFrom(BackgroundClip(piece.clip));
        auto place = [&](At at) -> int {
            switch (at) {
            case At::PanelX: return width - clip->width;
            case At::Ten: return 10;
            case At::Zero: return 0;
            case At::TopLeftHeight: return topLeft ? topLeft->height : 0;
            case At::TopLeftWidth: return topLeft ? topLeft->width : 0;
            case At::BottomLeftFromH: return height - (bottomLeft ? bottomLeft->height : 0);
            case At::BottomLeftWidth: return bottomLeft ? bottomLeft->width : 0;
            case At::BottomStripFromH: return height - clip->height;
            }
            return 0;
        };
        clip->SetPosition(place(piece.x), place(piece.y), piece.depth);
        if (piece.transparentColour != kNoTransparentColour)
            for (auto& frame : clip->frames) frame->SetTransparentColour(piece.transparentColour);
        if (AddClip(clip.get())) clip.release();
    }
    SortByDepth();
    return true;
}
