#include "graphics/clip.h"

// Frame commands, run when the shown frame's time is up. "Owner" is the
// parent clip for a sub-clip and the clip itself otherwise.
//
//   command            effect
//   0 advance          unless stopped, with 2 frames or more: next frame, wrapping to 0
//   1 stop             stopped := true
//   2 die              owner's lifetime := 0, then owner's OnRemove
//   3 go to            unless stopped: a sub-clip with argument 2 != -1 makes its
//                      parent show frame argument 1 of sub-clip argument 2;
//                      otherwise this clip shows frame argument 1
//   4 go to and stop   as go to, but the in-place marker is 1000 and it acts even
//                      when stopped; then stopped := true
//   5 event            owner's OnFrameEvent(argument 1, argument 2), then advance
//   other              nothing
//
// Go to and go to-and-stop keep the jump inside the sub-clip with different
// markers (-1 and 1000); clip files rely on both.

namespace {

constexpr int kStayInSubClipForGoTo = -1;
constexpr int kStayInSubClipForGoToAndStop = 1000;

void Advance(OClip& clip) {
    int count = static_cast<int>(clip.frames.size());
    if (clip.stopped || count < 2) return;
    clip.SetFrame(clip.frame + 1 < count ? clip.frame + 1 : 0);
}

void Jump(OClip& clip, int argument1, int argument2, int stayMarker) {
    if (clip.parentClip && argument2 != stayMarker) {
        clip.parentClip->SetFrame(argument1, argument2);
    } else {
        clip.SetFrame(argument1);
    }
}

}  // namespace

void OClip::Update(int elapsed) {
    if (lifetime > 0) {
        lifetime -= elapsed;
        if (lifetime < 0) lifetime = 0;
    }
    if (frames.empty()) {
        if (subClip >= 0 && subClip < static_cast<int>(subClips.size())) subClips[subClip]->Update(elapsed);
        return;
    }

    frameTime += elapsed;
    if (frameTime < frameDuration) return;
    if (parentClip) stopped = parentClip->stopped;

    if (frame >= 0 && frame < static_cast<int>(frames.size())) {
        const OBitmap& shown = *frames[frame];
        int argument1 = shown.argument1;
        int argument2 = shown.argument2;
        OClip& owner = parentClip ? *parentClip : *this;
        switch (shown.frameCommand) {
        case kAdvance: Advance(*this); break;
        case kStop: stopped = true; break;
        case kDie:
            owner.lifetime = 0;
            owner.OnRemove();
            break;
        case kGoTo:
            if (!stopped) Jump(*this, argument1, argument2, kStayInSubClipForGoTo);
            break;
        case kGoToAndStop:
            Jump(*this, argument1, argument2, kStayInSubClipForGoToAndStop);
            stopped = true;
            break;
        case kEvent:
            owner.OnFrameEvent(argument1, argument2);
            Advance(*this);
            break;
        default: break;
        }
    }

    if (parentClip) parentClip->stopped = stopped;
    // The remainder is dropped: with 30 ms ticks a 100 ms frame lasts 120 ms.
    frameTime = 0;
}
