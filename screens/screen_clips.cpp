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
    for (auto& subClip : clip.subClips) SetFramesTransparentColour(*subClip, colour);
}

OClip* AddPicture(OEngine& screen, int number, double x, double y, double depth) {
    auto clip = CopyBackground(number);
    clip->SetPosition(x, y, depth);
    return AddToScreen(screen, std::move(clip));
}

OClipButton* AddButton(OEngine& screen, int number, double x, double y, double depth, bool pixelExact) {
    auto button = CopyButton(number, pixelExact);
    button->SetPosition(x, y, depth);
    return AddControlToScreen(screen, std::move(button));
}

void PlayInterfaceSound(int id) { InterfaceSounds().Play(id, false); }
