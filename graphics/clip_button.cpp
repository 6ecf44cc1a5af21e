/*
 * Turns mouse input into a choice of look after a hit test on the box and, with pixelExact, on the
 * shown frame's pixels. A press that hits sets pressed, and later moves read it to choose between
 * the pressed and hover looks.
 */
#include "graphics/clip_button.h"

bool IsInsideClip(const OClip& clip, int x, int y) {
    return x >= clip.x && x <= clip.x + clip.width && y >= clip.y && y <= clip.y + clip.height;
}

bool OClipButton::IsTransparentAt(int px, int py) const {
    const OBitmap* shown = layers.empty() ? nullptr : layers[0];
    if (!shown || !shown->HasImage()) return true;
    const double u = px - x - shown->xOffset;
    // Tested before the cast, which truncates toward zero: u = -0.5 would otherwise become column
    // 0. With a 20-pixel frame at offset 0, the point x + 20 passes IsInsideClip but is
    // transparent here.
    if (u < 0 || u >= shown->Width()) return true;
    const double v = py - y - shown->yOffset;
    if (v < 0 || v >= shown->Height()) return true;
    return shown->GetPixel(static_cast<int>(u), static_cast<int>(v)) == shown->transparentColour;
}

bool OClipButton::IsHit(int px, int py) const {
    return IsInsideClip(*this, px, py) && visible && (!pixelExact || !IsTransparentAt(px, py));
}

bool OClipButton::OnMouseMove(int px, int py, bool leftButtonHeld) {
    if (!IsHit(px, py)) {
        SetFocus(false);
        return false;
    }
    const int wanted = pressed && leftButtonHeld ? kPressed : kHover;
    if (CurrentLook() == wanted) return false;
    SetFrame(0, wanted);
    return true;
}

bool OClipButton::OnLButtonDown(int px, int py) {
    if (!IsHit(px, py)) {
        SetFrame(0, -1);
        return false;
    }
    SetFrame(0, LookCount() >= 2 ? kPressed : -1);
    pressed = true;
    return true;
}

bool OClipButton::OnLButtonUp(int px, int py) { return OnMouseMove(px, py, false); }

void OClipButton::SetFocus(bool focus) {
    const int wanted = focus ? kHover : kNormal;
    if (CurrentLook() != wanted) SetFrame(0, wanted);
}
