/*
 * Holds a clip as either a list of frames or a list of sub-clips; adding one kind first empties a
 * clip that holds the other. The lists own their contents, while layer 0 only points at the bitmap
 * on show. AddFrame and SetFrame on a clip with frames also pass that pointer to its direct
 * parent, so the parent shows its child's frame.
 */
#include "graphics/clip.h"

#include <algorithm>

OClip::OClip() = default;

OClip::OClip(const OClip& source) { CopyFrom(&source); }

OClip::~OClip() { Release(); }

void OClip::Reinitialise() {
    width = 0;
    height = 0;
    x = y = depth = 0;
    vx = vy = vdepth = 0;
    frame = 0;
    frameCount = 0;
    subClip = 0;
    subClipCount = 0;
    visible = true;
    stopped = false;
    moving = true;
    subPixel = false;
    frames.clear();
    subClips.clear();
    parentClip = nullptr;
    layers.assign(1, nullptr);
    lifetime = -1;
    frameDuration = 100;
    lastDrawnX = lastDrawnY = 0;
    drawnVisible = false;
    drawnX = drawnY = 0;
    lastFrameKey = 0;
    frameTime = 0;
}

// Sub-clips and frames go last first; the counts follow the emptied lists so
// that nothing indexes what is gone.
void OClip::Release() {
    while (!subClips.empty()) subClips.pop_back();
    while (!frames.empty()) frames.pop_back();
    // The layers point into the frames just destroyed, so they are dropped too.
    layers.clear();
    frameCount = 0;
    subClipCount = 0;
}

// Layer 0 is the shown frame. A released clip has no layer entries at all, so
// the entry is made again when something is shown.
static void SetShownLayer(OClip& clip, OBitmap* shown) {
    if (clip.layers.empty()) clip.layers.push_back(nullptr);
    clip.layers[0] = shown;
}

void OClip::AddFrame(std::unique_ptr<OBitmap> bitmap) {
    if (!bitmap) return;
    if (!subClips.empty()) {
        Release();
        // This also clears parentClip, so the parent's update at the end is skipped for a clip
        // that held sub-clips.
        Reinitialise();
    }
    // The size only grows: frames of 40x10 and 20x30 give 40x30.
    width = std::max(width, bitmap->Width());
    height = std::max(height, bitmap->Height());
    frames.push_back(std::move(bitmap));
    frameCount = static_cast<int>(frames.size());
    SetShownLayer(*this, frames[0].get());
    if (parentClip) {
        parentClip->width = std::max(parentClip->width, width);
        parentClip->height = std::max(parentClip->height, height);
        SetShownLayer(*parentClip, layers[0]);
    }
}

OClip* OClip::AddSubClip() {
    if (!frames.empty()) {
        Release();
        Reinitialise();
    }
    auto child = std::make_unique<OClip>();
    child->parentClip = this;
    subClips.push_back(std::move(child));
    subClipCount = static_cast<int>(subClips.size());
    return subClips.back().get();
}

void OClip::SetFrameCommand(int command, int argument1, int argument2, int frameIndex, int subClipIndex) {
    if (!frames.empty()) {
        int count = static_cast<int>(frames.size());
        // Out of range, such as -1, means the last frame, whereas a bad sub-clip index below means
        // the first.
        if (frameIndex < 0 || frameIndex >= count) frameIndex = count - 1;
        OBitmap& target = *frames[frameIndex];
        target.frameCommand = command;
        target.argument1 = argument1;
        target.argument2 = argument2;
    } else if (!subClips.empty()) {
        int count = static_cast<int>(subClips.size());
        if (subClipIndex < 0 || subClipIndex >= count) subClipIndex = 0;
        subClips[subClipIndex]->SetFrameCommand(command, argument1, argument2, frameIndex, subClipIndex);
    }
}

void OClip::SetFrame(int newFrame, int newSubClip) {
    if (!frames.empty()) {
        frameTime = 0;
        // Stepping past the end starts again: with 5 frames, 5 becomes 0. Negative numbers also
        // give 0, not the last frame.
        if (newFrame < 0 || newFrame >= static_cast<int>(frames.size())) newFrame = 0;
        frame = newFrame;
        OnFrameChanged();
        OBitmap* shown = frames[frame].get();
        SetShownLayer(*this, shown);
        if (parentClip) {
            SetShownLayer(*parentClip, shown);
            parentClip->OnFrameChanged();
        }
    } else if (!subClips.empty()) {
        // -1 keeps the current sub-clip.
        if (newSubClip != -1) {
            bool inRange = newSubClip >= 0 && newSubClip < static_cast<int>(subClips.size());
            subClip = inRange ? newSubClip : 0;
        }
        if (subClip < 0 || subClip >= static_cast<int>(subClips.size())) subClip = 0;
        OClip& current = *subClips[subClip];
        frameCount = current.frameCount;
        // A child with frames sets this clip's layer 0 and calls its OnFrameChanged here, before
        // frame is updated below.
        current.SetFrame(newFrame, -1);
        // Read back from the child, which may have replaced an out-of-range number.
        frame = current.frame;
        OnFrameChanged();
    }
}

int OClip::FrameKey() const {
    if (subClips.empty()) return frame;
    if (subClip < 0 || subClip >= static_cast<int>(subClips.size())) return frame;
    // Sub-clip 2 at frame 7 gives 2007; keys stay distinct while frame numbers are below 1000.
    return subClips[subClip]->frame + 1000 * subClip;
}
