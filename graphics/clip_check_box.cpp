/*
 * Maps the checked flag and the mouse position to a look, using the box test alone; a point
 * outside puts the plain state look back.
 */
#include "graphics/clip_check_box.h"

#include "graphics/clip_button.h"

// Layer 0 is the shown frame, so the mark becomes layer 1 and is drawn over it.
OClipCheckBox::OClipCheckBox() { layers.push_back(&markImage); }

void OClipCheckBox::Check() {
    checked = true;
    SetFrame(0, 1);
}

void OClipCheckBox::Uncheck() {
    checked = false;
    SetFrame(0, 0);
}

bool OClipCheckBox::OnMouseMove(int px, int py, bool leftButtonHeld) {
    if (!IsInsideClip(*this, px, py)) {
        SetFrame(0, StateLook());
        return false;
    }
    if (!HasSixLooks())
        SetFrame(0, StateLook());
    else if (!leftButtonHeld)
        SetFrame(0, checked ? 5 : 4);
    return true;
}

bool OClipCheckBox::OnLButtonDown(int px, int py) {
    if (!IsInsideClip(*this, px, py)) {
        SetFrame(0, StateLook());
        return false;
    }
    SetFrame(0, PressedLook());
    return true;
}

bool OClipCheckBox::OnLButtonUp(int px, int py) {
    if (!IsInsideClip(*this, px, py)) {
        SetFrame(0, StateLook());
        return false;
    }
    // Toggled before the look is chosen, since PressedLook reads the flag: unchecking a six-look
    // box shows 2.
    checked = !checked;
    SetFrame(0, PressedLook());
    return true;
}
