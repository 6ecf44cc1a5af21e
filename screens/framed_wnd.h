#pragma once
#include <array>

#include "graphics/clip.h"
#include "graphics/clip_button.h"
#include "shell/engine.h"

// The base of every dialog screen: a frame of eight pictures placed once, a
// title centred at the top, optional accept and cancel buttons, and a drop
// shadow five pixels wide along the right and bottom edges made at each
// opening from the picture of the screen below. A dialog is its layout (its
// BuildLayout override) and its reactions (OnAccept, OnCancel and its own
// controls); everything else is here.
//
//   input / event                    reaction
//   accept button, Enter (13)        OnAccept (empty here; as a rule close with 0)
//   cancel button, Escape (27)       OnCancel (empty here; as a rule close with 1)
//   left-button release on a control interface sound 0 (click)
//   Open                             shadow rebuilt, interface sound 1
//   Close                            interface sound 2, then the parent gets the result
//
// The dialog's box is (width - 5) x (height - 5); the last five columns and
// rows of its rectangle are the shadow.
class AFramedWnd : public OEngine {
public:
    static constexpr int kShadowSize = 5;            // pixels of shadow right and below
    static constexpr int kShadowColour = 0x0A0A0A;   // laid over the parent's pixels ...
    static constexpr int kShadowTransparency = 128;  // ... at half strength
    static constexpr double kShadowDepth = -10;

    // The title picture and the two buttons: a dialog sets them (new clips)
    // before calling this BuildLayout, which puts them on the screen; the
    // screen owns them from then on. Null: none.
    OClip* titleClip = nullptr;
    OClipButton* acceptControl = nullptr;
    OClipButton* cancelControl = nullptr;

    // Frame pieces, in the screen's draw list (null when not loaded).
    enum Piece { kRightEdge, kLeftEdge, kTopEdge, kBottomEdge, kTopRight, kTopLeft, kBottomLeft, kBottomRight };
    std::array<OClip*, 8> framePieces{};
    OClip* bottomShadow = nullptr;
    OClip* rightShadow = nullptr;

    AFramedWnd(OWindow* window, int x, int y, int width, int height, OClip* title = nullptr,
               OClipButton* accept = nullptr, OClipButton* cancel = nullptr);
    ~AFramedWnd() override;

    OClipControl* OnLButtonUp(int mouseX, int mouseY) override;
    void OnKeyDown(int key, int modifiers) override;
    void OnControl(OClipControl* control) override;
    void Open(OEngine** currentScreen) override;
    void Close(int result) override;

    // Places the frame, the shadow strips, the buttons and the title. A dialog
    // overrides it: sets its members, calls this, then places its content.
    virtual bool BuildLayout();
    // Makes `clip` (a new clip, or null) the title, centred at the top.
    virtual void SetTitle(OClip* clip);
    virtual void OnAccept() {}
    virtual void OnCancel() {}

private:
    void PlaceFrame();
    void BuildShadows(const OEngine* parent);
    bool InDrawList(const OClip* clip) const;
};
