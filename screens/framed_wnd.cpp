#include "screens/framed_wnd.h"

#include <algorithm>

#include "platform/events.h"
#include "screens/screen_clips.h"
#include "screens/shared_resources.h"

namespace {

// How each frame piece is made and placed. W and H are the dialog's size,
// w and h the piece's own; the corners lie over the ends of the edges.
struct PieceLayout {
    AFramedWnd::Piece piece;
    int backgroundClip;
    double depth;
    int transparentColour;  // kNoKey: the clip's own
};
constexpr int kNoKey = -2;
constexpr PieceLayout kPieces[] = {
    // In the order they join the draw list.
    {AFramedWnd::kRightEdge, 36, 2, kNoKey},    {AFramedWnd::kLeftEdge, 34, 2, kNoKey},
    {AFramedWnd::kTopEdge, 35, 2, kNoKey},      {AFramedWnd::kBottomEdge, 37, 3, 0x000000},
    {AFramedWnd::kTopRight, 31, 0, 0xFF00FF},   {AFramedWnd::kTopLeft, 30, 0, 0x003300},
    {AFramedWnd::kBottomLeft, 32, 0, 0xFF00FF}, {AFramedWnd::kBottomRight, 33, -3, 0xFF00FF},
};

// A clip with one frame of the given size, for a shadow strip.
std::unique_ptr<OClip> StripClip(int width, int height) {
    auto clip = std::make_unique<OClip>();
    clip->AddFrame(std::make_unique<OBitmap>(std::max(width, 1), std::max(height, 1)));
    clip->moving = false;
    return clip;
}

}  // namespace

AFramedWnd::AFramedWnd(OWindow* owner, int left, int top, int w, int h, OClip* title, OClipButton* accept,
                       OClipButton* cancel)
    : OEngine(owner, left, top, w, h), titleClip(title), acceptControl(accept), cancelControl(cancel) {}

// The title and buttons belong to the draw list once BuildLayout placed
// them; ones it never placed are still this screen's to delete.
AFramedWnd::~AFramedWnd() {
    if (titleClip && !InDrawList(titleClip)) delete titleClip;
    if (acceptControl && !InDrawList(acceptControl)) delete acceptControl;
    if (cancelControl && !InDrawList(cancelControl)) delete cancelControl;
}

bool AFramedWnd::InDrawList(const OClip* clip) const {
    return std::any_of(drawList.begin(), drawList.end(), [clip](const auto& c) { return c.get() == clip; });
}

void AFramedWnd::PlaceFrame() {
    std::array<std::unique_ptr<OClip>, 8> pieces;
    for (const PieceLayout& layout : kPieces) {
        pieces[layout.piece] = CopyBackground(layout.backgroundClip);
        if (layout.transparentColour != kNoKey)
            SetFramesTransparentColour(*pieces[layout.piece], layout.transparentColour);
    }
    auto w = [&](Piece p) { return pieces[p]->width; };
    auto h = [&](Piece p) { return pieces[p]->height; };
    const int right = width - kShadowSize, bottom = height - kShadowSize;
    pieces[kTopLeft]->SetPosition(0, 0);
    pieces[kTopRight]->SetPosition(right - w(kTopRight), 0);
    pieces[kBottomLeft]->SetPosition(0, bottom - h(kBottomLeft));
    pieces[kBottomRight]->SetPosition(right - w(kBottomRight), bottom - h(kBottomRight));
    pieces[kRightEdge]->SetPosition(right - w(kRightEdge), h(kTopRight));
    pieces[kLeftEdge]->SetPosition(0, h(kTopLeft));
    pieces[kTopEdge]->SetPosition(w(kBottomLeft), 0);
    pieces[kBottomEdge]->SetPosition(w(kBottomLeft), bottom - h(kBottomEdge));
    for (const PieceLayout& layout : kPieces) {
        pieces[layout.piece]->depth = layout.depth;
        framePieces[layout.piece] = AddToScreen(*this, std::move(pieces[layout.piece]));
    }
}

bool AFramedWnd::BuildLayout() {
    PlaceFrame();
    auto bottom = StripClip(width, kShadowSize);
    bottom->SetPosition(0, height - kShadowSize, kShadowDepth);
    bottomShadow = AddToScreen(*this, std::move(bottom));
    auto right = StripClip(kShadowSize, height);
    right->SetPosition(width - kShadowSize, 0, kShadowDepth);
    rightShadow = AddToScreen(*this, std::move(right));
    acceptControl = AddControlToScreen(*this, std::unique_ptr<OClipButton>(acceptControl));
    cancelControl = AddControlToScreen(*this, std::unique_ptr<OClipButton>(cancelControl));
    SortByDepth();
    OClip* title = titleClip;
    titleClip = nullptr;
    SetTitle(title);
    return true;
}

void AFramedWnd::SetTitle(OClip* clip) {
    if (titleClip && titleClip != clip) {
        if (InDrawList(titleClip))
            RemoveClip(titleClip);
        else
            delete titleClip;
    }
    titleClip = nullptr;
    if (!clip) return;
    clip->SetPosition((width - clip->width) / 2, 0, 0);
    titleClip = InDrawList(clip) ? clip : AddToScreen(*this, std::unique_ptr<OClip>(clip));
}

// The shadow shows what lies under the dialog's last five rows and columns
// on the parent's picture, darkened; the first five pixels of each strip
// show the parent unchanged, so the shadow seems offset from the corner.
void AFramedWnd::BuildShadows(const OEngine* parent) {
    const OBitmap* below = parent && parent->backBuffer ? parent->backBuffer.get() : nullptr;
    const int left = x - (parent ? parent->x : 0), top = y - (parent ? parent->y : 0);
    auto rebuild = [&](OClip* strip, int stripX, int stripY, int stripW, int stripH, int darkX, int darkY, int darkW,
                       int darkH, int darkKey) {
        if (!strip || strip->frames.empty()) return;
        OBitmap& image = *strip->frames[0];
        image.Create(stripW, stripH, backgroundColour);
        // The parent's pixels at the strip's place land at the image's origin.
        if (below) image.Draw(below, -(left + stripX), -(top + stripY));
        OBitmap dark;
        dark.Create(std::max(darkW, 1), std::max(darkH, 1), kShadowColour);
        dark.extraTransparency = kShadowTransparency;
        dark.transparentColour = darkKey;
        image.Draw(&dark, darkX, darkY);
    };
    rebuild(bottomShadow, 0, height - kShadowSize, width, kShadowSize, kShadowSize, 0, width - kShadowSize, kShadowSize,
            -1);
    // A key colour no shadow pixel has: the strip is drawn whole.
    rebuild(rightShadow, width - kShadowSize, 0, kShadowSize, height, 0, kShadowSize, kShadowSize, height - kShadowSize,
            0x0B0A0A);
}

void AFramedWnd::Open(OEngine** currentScreen) {
    BuildShadows(currentScreen ? *currentScreen : nullptr);
    PlayInterfaceSound(kSoundDialogOpen);
    OEngine::Open(currentScreen);
}

void AFramedWnd::Close(int result) {
    PlayInterfaceSound(kSoundDialogClose);
    OEngine::Close(result);
}

void AFramedWnd::OnControl(OClipControl* control) {
    if (!control) return;
    if (control == acceptControl)
        OnAccept();
    else if (control == cancelControl)
        OnCancel();
}

void AFramedWnd::OnKeyDown(int key, int modifiers) {
    if (key == plat::vk::Return)
        OnAccept();
    else if (key == plat::vk::Escape)
        OnCancel();
    else
        OEngine::OnKeyDown(key, modifiers);
}

OClipControl* AFramedWnd::OnLButtonUp(int mouseX, int mouseY) {
    OClipControl* control = OEngine::OnLButtonUp(mouseX, mouseY);
    if (control) PlayInterfaceSound(kSoundClick);
    return control;
}
