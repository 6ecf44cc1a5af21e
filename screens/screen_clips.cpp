/*
 * Gives a screen its own pictures and buttons: a shared clip is looked up by number, copied into a
 * new object, placed, and handed to the screen. The shared sets have to be loaded first, or the
 * copies have nothing to show.
 */
#include "screens/screen_clips.h"

#include "screens/shared_resources.h"

std::unique_ptr<OClip> CopyBackground(int number) {
    auto clip = std::make_unique<OClip>();
    clip->CopyFrom(BackgroundClip(number));
    return clip;
}

std::unique_ptr<OClipButton> CopyButton(int number, bool pixelExact) {
    auto button = std::make_unique<OClipButton>();
    button->CopyFrom(ButtonClip(number));
    button->pixelExact = pixelExact;
    return button;
}

void SetFramesTransparentColour(OClip& clip, int colour) {
    for (auto& frame : clip.frames) frame->SetTransparentColour(colour);
    // Sub-clips hold frames of their own, so the call repeats down through every nested level.
    for (auto& subClip : clip.subClips) SetFramesTransparentColour(*subClip, colour);
}

OClip* AddPicture(OEngine& screen, int number, double x, double y, double depth) {
    auto clip = CopyBackground(number);
    // Placed before the hand-over, because AddToScreen may destroy the clip and return null.
    clip->SetPosition(x, y, depth);
    return AddToScreen(screen, std::move(clip));
}

void AlignButtonRow(std::initializer_list<ButtonWithCaption> row, double middleY, double captionY) {
    for (const ButtonWithCaption& item : row) {
        // A missing button leaves its caption where it was.
        if (!item.button) continue;
        item.button->y = middleY - item.button->height / 2;
        if (item.caption) {
            // A button at x 100, 80 wide, puts a caption 40 wide at x 120.
            item.caption->x = item.button->x + (item.button->width - item.caption->width) / 2;
            item.caption->y = captionY;
        }
    }
}

OClipButton* AddButton(OEngine& screen, int number, double x, double y, double depth, bool pixelExact) {
    auto button = CopyButton(number, pixelExact);
    button->SetPosition(x, y, depth);
    return AddControlToScreen(screen, std::move(button));
}

void PlayInterfaceSound(int id) { InterfaceSounds().Play(id, false); }
