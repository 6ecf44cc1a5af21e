// The simulation keeps what the player sees of each atom, fragment, the
// preview atom and the 3D cursor as plain sprite records (CSprite); this
// screen shows each record with a clip of its draw list:
//
//   record                       clip
//   an id not seen before        a new copy of the record's sprite set (colour
//                                0 .. 5 or the cursor), held, not moving, drawn
//                                sub-pixel (the preview atom, which stands
//                                still on the panel, whole-pixel)
//   every record                 frame, x, y, depth and visibility copied
//   another sprite set           the clip copies the new set's frames
//   an id no longer listed       the clip leaves the draw list
//   no sprite set yet            no clip
//   a place that is not a number no clip shown
//
// Then the draw list is sorted by depth, so that the new depths count in the
// same tick's redraw.
#include <cmath>

#include "screens/ball_field.h"

namespace {
constexpr double kFarAway = 1e6;  // pixels: farther than anything drawn
}

OClip* CBallField::ClipOf(std::uint32_t spriteId) const {
    const auto found = mirrors_.find(spriteId);
    return found == mirrors_.end() ? nullptr : found->second.clip;
}

void CBallField::MirrorSprites() {
    if (!field_) return;
    ++mirrorPass_;
    const std::uint32_t previewId = field_->Preview() ? field_->Preview()->sprite.id : 0;
    field_->VisitSprites([&](const CSprite& sprite) { MirrorOne(sprite, previewId); });
    for (auto it = mirrors_.begin(); it != mirrors_.end();) {
        if (it->second.pass == mirrorPass_) {
            ++it;
            continue;
        }
        RemoveClip(it->second.clip);
        it = mirrors_.erase(it);
    }
    SortByDepth();
}

void CBallField::MirrorOne(const CSprite& sprite, std::uint32_t previewId) {
    const OClip* set = SpriteSet(sprite.colourSet);
    if (!set) return;
    auto found = mirrors_.find(sprite.id);
    if (found != mirrors_.end() && found->second.set != sprite.colourSet) {
        RemoveClip(found->second.clip);
        mirrors_.erase(found);
        found = mirrors_.end();
    }
    if (found == mirrors_.end()) {
        auto clip = std::make_unique<OClip>();
        clip->CopyFrom(set);
        clip->moving = false;
        clip->subPixel = sprite.id != previewId;
        clip->SetFrame(sprite.frame);
        clip->stopped = true;
        OClip* added = clip.get();
        if (!AddClip(added)) return;
        clip.release();
        found = mirrors_.emplace(sprite.id, Mirror{added, sprite.colourSet, 0}).first;
    }
    Mirror& mirror = found->second;
    mirror.pass = mirrorPass_;
    OClip& clip = *mirror.clip;
    if (clip.frame != sprite.frame) clip.SetFrame(sprite.frame);
    clip.stopped = true;
    // A place no screen could show (a damaged saved field) hides the clip
    // rather than reach the drawing's integer arithmetic.
    const bool placeable = std::isfinite(sprite.x) && std::isfinite(sprite.y) && std::isfinite(sprite.depth) &&
                           std::fabs(sprite.x) < kFarAway && std::fabs(sprite.y) < kFarAway;
    clip.x = placeable ? sprite.x : -kFarAway;
    clip.y = placeable ? sprite.y : -kFarAway;
    clip.depth = placeable ? sprite.depth : 0;
    clip.visible = sprite.visible && placeable;
}
