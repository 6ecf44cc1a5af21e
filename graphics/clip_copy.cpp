#include "graphics/clip.h"

// True when `clip` is `ancestor` or lies somewhere below it.
static bool IsWithin(const OClip* clip, const OClip* ancestor) {
    for (; clip; clip = clip->parentClip) {
        if (clip == ancestor) return true;
    }
    return false;
}

// The copy shares every frame's pixels and is independent in everything
// else: its position, velocity, depth and flags start fresh rather than
// being copied, so a set loaded once can be dealt out to many screens.
void OClip::CopyFrom(const OClip* source) {
    if (!source) return;
    if (!source->frames.empty() && !source->subClips.empty()) return;
    // Releasing this clip would destroy a source that it owns.
    if (IsWithin(source, this)) return;

    Release();
    Reinitialise();
    width = source->width;
    height = source->height;

    for (const auto& sourceFrame : source->frames) {
        auto copy = std::make_unique<OBitmap>(*sourceFrame);
        copy->frameCommand = sourceFrame->frameCommand;
        copy->argument1 = sourceFrame->argument1;
        copy->argument2 = sourceFrame->argument2;
        frames.push_back(std::move(copy));
    }
    frameCount = static_cast<int>(frames.size());
    if (!frames.empty()) layers[0] = frames[0].get();

    for (const auto& sourceSubClip : source->subClips) {
        auto copy = std::make_unique<OClip>(*sourceSubClip);
        copy->parentClip = this;
        subClips.push_back(std::move(copy));
    }
    subClipCount = static_cast<int>(subClips.size());

    if (frames.empty() && !subClips.empty()) {
        const OClip& first = *subClips[0];
        frameCount = first.frameCount;
        layers[0] = first.frames.empty() ? nullptr : first.frames[0].get();
    }
}
