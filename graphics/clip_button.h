#pragma once
#include "graphics/clip.h"

// True when (x, y), in screen coordinates like the clip's position, lies in
// the clip's box, right and bottom edges included.
bool IsInsideClip(const OClip& clip, int x, int y);

// A push button whose looks are the sub-clips of its clip file. A screen
// fires OnControl for a button that was pressed and is released over itself.
//
//   event       a hit                                 elsewhere
//   mouse move  look pressed while pressed and held,  look normal (through SetFocus(false)),
//               else hover; true if the look changed  false
//   left down   look pressed (with fewer than 2       frame 0 of the current look, false;
//               looks: frame 0 of the current one),   pressed is left as it was
//               pressed set, true
//   left up     as a mouse move with the button up: after a press on the button the
//               look goes from pressed to hover, which returns true
//
// A hit is a point inside the clip while it is visible, and with pixelExact
// set also over a pixel of the shown frame that is not transparent.
class OClipButton : public OClipControl {
public:
    enum Look { kNormal = 0, kPressed = 1, kHover = 2 };

    bool OnMouseMove(int x, int y, bool leftButtonHeld) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnLButtonUp(int x, int y) override;
    // Only the look changes (hover when on, normal when off); buttons never
    // hold the focus.
    void SetFocus(bool focus) override;

    // True when (x, y) is off the shown frame or over its transparent colour.
    bool IsTransparentAt(int x, int y) const;

protected:
    bool IsHit(int x, int y) const;
    int LookCount() const { return subClipCount; }
    int CurrentLook() const { return subClip; }
};
