#pragma once
#include "graphics/clip.h"

// An on/off box that toggles on every left-button release inside it,
// wherever the press began. It never sets pressed, so screens learn of a
// toggle from the control OEngine::OnLButtonUp returns, not from OnControl.
//
// Looks (sub-clips) with fewer than 6:  0 unchecked, 1 checked.
// With 6 or more:                       0 unchecked, 1 checked,
//                                       2 pressed unchecked, 3 pressed checked,
//                                       4 hover unchecked,   5 hover checked.
//
//   event       inside                                  outside
//   mouse move  state look (< 6 looks); hover look, or  state look, false
//               nothing while held (6 looks); true
//   left down   state look (< 6); pressed look (6); true state look, false
//   left up     toggles; the new state's look (< 6) or  state look, false
//               its pressed look (6); true
//
// Visibility is not tested here: the screen only hands input to visible
// controls. Check boxes never take the focus.
class OClipCheckBox : public OClipControl {
public:
    bool checked = false;
    OBitmap markImage;  // drawn over the box; screens may draw into it

    OClipCheckBox();
    OClipCheckBox(const OClipCheckBox&) = delete;
    OClipCheckBox& operator=(const OClipCheckBox&) = delete;

    bool OnMouseMove(int x, int y, bool leftButtonHeld) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnLButtonUp(int x, int y) override;

    void Check();
    void Uncheck();
    bool IsChecked() const { return checked; }

private:
    bool HasSixLooks() const { return subClipCount >= 6; }
    int StateLook() const { return checked ? 1 : 0; }
    int PressedLook() const { return HasSixLooks() ? (checked ? 3 : 2) : StateLook(); }
};
