#pragma once
#include <initializer_list>
#include <memory>

#include "graphics/clip.h"
#include "graphics/clip_button.h"
#include "shell/engine.h"

// Copies of the shared clips (shared_resources.h), made and placed the way
// every screen makes them: a new clip copies the frames of a shared one, is
// placed with a position and depth, and goes into the screen's draw list,
// which owns it from then on.

// A new clip showing background clip `number`; empty when that clip is not
// loaded.
std::unique_ptr<OClip> CopyBackground(int number);
// A new button with the looks of button clip `number`, optionally hit-tested
// by its pixels; empty when that clip is not loaded.
std::unique_ptr<OClipButton> CopyButton(int number, bool pixelExact = true);

// The transparent colour of every frame of the clip and of its sub-clips.
void SetFramesTransparentColour(OClip& clip, int colour);

// Hand a clip to the screen's draw list (AddClip) or to its draw and control
// lists (AddControl). A clip the screen refuses (no frames: its shared clip
// was never loaded) is destroyed, and the result is null.
template <typename Clip>
Clip* AddToScreen(OEngine& screen, std::unique_ptr<Clip> clip) {
    if (!clip || !screen.AddClip(clip.get())) return nullptr;
    return clip.release();
}
template <typename Control>
Control* AddControlToScreen(OEngine& screen, std::unique_ptr<Control> control) {
    if (!control || !screen.AddControl(control.get())) return nullptr;
    return control.release();
}

// The common case: background clip `number` at (x, y) with a depth, added to
// the draw list. Null when the clip is not loaded.
OClip* AddPicture(OEngine& screen, int number, double x, double y, double depth);
// Button clip `number` at (x, y) with a depth, added as a control.
OClipButton* AddButton(OEngine& screen, int number, double x, double y, double depth, bool pixelExact = true);

// A dialog's row of buttons: every button's middle on the line `middleY`
// (keeping its x and depth), and each caption (may be null) centred under
// its button with its top on the line `captionY`, so that buttons of
// different heights and captions of different widths line up.
struct ButtonWithCaption {
    OClip* button;
    OClip* caption;
};
void AlignButtonRow(std::initializer_list<ButtonWithCaption> row, double middleY, double captionY);

// Plays interface sound `id` (shared_resources.h) without restarting it.
void PlayInterfaceSound(int id);
