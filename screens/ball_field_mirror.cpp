// The simulation keeps what the player sees of each atom, fragment, the
// preview atom and the 3D cursor as plain sprite records (CSprite); this
// screen shows each record with a clip of its draw list:
//
//   record                       clip
//   an id not seen before        a new copy of the record's sprite set (colour
//                                0 .. 5 or the cursor), held, not moving, drawn
//                                sub-pixel (the preview atom, which stands
//                                still on the panel, whole-pixel)
//   every record                 frame, x, y, depth and visibility copied (a
//                                fragment's frame drawn larger, FragmentFrame)
//   another sprite set           the clip copies the new set's frames
//   an id no longer listed       the clip leaves the draw list
//   no sprite set yet            no clip
//   a place that is not a number no clip shown
//
// Then the draw list is sorted by depth, so that the new depths count in the
// same tick's redraw.
#include <algorithm>
#include <cmath>

#include "screens/ball_field.h"
#include "screens/screen_clips.h"

namespace {
constexpr double kFarAway = 1e6;  // pixels: farther than anything drawn
constexpr int kLauncherCueClip = 23;
constexpr double kLauncherCueDepth = 0.5;  // in front of every atom and the 3D cursor
constexpr int kColourClearedClip = 26;
constexpr int kFieldColumns = 584;  // the banner is centred over them, like the pause overlays
constexpr double kColourClearedY = 100, kColourClearedDepth = -20;
constexpr int kColourClearedMilliseconds = 1800;
constexpr int kFlashClip = 41;
constexpr double kFlashDepth = 0.75;  // in front of the atoms, behind the 3D cursor's ring cue
constexpr int kFlashMilliseconds = 240;
// Fragments are drawn half as large again as the simulation's frame, plus a
// few pixels, so that a burst has body; the largest frame of a set bounds it.
constexpr int kLargestSpriteFrame = 68;
int FragmentFrame(int frame) { return std::min(kLargestSpriteFrame, frame + frame / 2 + 6); }
}  // namespace

OClip* CBallField::ClipOf(std::uint32_t spriteId) const {
    const auto found = mirrors_.find(spriteId);
    return found == mirrors_.end() ? nullptr : found->second.clip;
}

void CBallField::MirrorSprites() {
    if (!field_) return;
    ++mirrorPass_;
    const std::uint32_t previewId = field_->Preview() ? field_->Preview()->sprite.id : 0;
    fragmentIds_.clear();
    for (const auto& fragment : field_->World().debris) fragmentIds_.insert(fragment->sprite.id);
    field_->VisitSprites([&](const CSprite& sprite) { MirrorOne(sprite, previewId); });
    for (auto it = mirrors_.begin(); it != mirrors_.end();) {
        if (it->second.pass == mirrorPass_) {
            ++it;
            continue;
        }
        RemoveClip(it->second.clip);
        it = mirrors_.erase(it);
    }
    ShowLauncherCue();
    ShowColourCleared();
    ShowExplosionFlash();
    ShowPanelKeys();
    SortByDepth();
    mirroredChanges_ = field_->ChangeCount();
    mirrorCurrent_ = true;
}

// A colour is in play while an atom of the field or the next atom has it,
// the rule by which the field takes colours out; while the field is over
// (its atoms flying out) the legend keeps what it showed. The display counts
// seconds in time-limited play and shots otherwise (the demo plays by shots).
void CBallField::ShowPanelKeys() {
    if (!field_->Global().fieldOver) {
        std::array<bool, 6> inPlay{};
        auto note = [&](const CMolecule& atom) {
            if (atom.m_color >= 0 && atom.m_color < 6) inPlay[atom.m_color] = true;
        };
        for (const auto& atom : field_->World().atoms) note(*atom);
        if (field_->Preview()) note(*field_->Preview());
        for (int colour = 0; colour < 6; ++colour) {
            OClip* socket = legendSockets_[colour];
            if (socket && socket->visible == inPlay[colour]) ShowClip(socket, !inPlay[colour]);
        }
    }
    const int unit = session.gameKind() == 1 && !field_->Global().demoPlay ? 1 : 0;
    if (waveUnit_ && waveUnit_->frame != unit) {
        waveUnit_->SetFrame(unit);
        waveUnit_->stopped = true;
    }
}

// New fragments mean a group has just exploded: a short flash of light at
// their middle, in front of the atoms, gone after a moment.
void CBallField::ShowExplosionFlash() {
    if (field_->World().debris.empty()) {
        fragmentsSeen_.clear();
        return;
    }
    double sumX = 0, sumY = 0;
    int fresh = 0;
    for (const auto& fragment : field_->World().debris) {
        if (!fragmentsSeen_.insert(fragment->sprite.id).second) continue;
        if (!std::isfinite(fragment->sprite.x) || !std::isfinite(fragment->sprite.y)) continue;
        sumX += fragment->sprite.x + CSprite::kHalfBox;
        sumY += fragment->sprite.y + CSprite::kHalfBox;
        ++fresh;
    }
    if (fresh == 0 || field_->Global().demoPlay) return;
    OClip* flash = AddPicture(*this, kFlashClip, 0, 0, kFlashDepth);
    if (!flash) return;
    flash->x = std::floor(sumX / fresh - flash->width / 2.0);
    flash->y = std::floor(sumY / fresh - flash->height / 2.0);
    flash->lifetime = kFlashMilliseconds;
}

// The banner lives for a moment and removes itself; a new field (more
// colours) shows none.
void CBallField::ShowColourCleared() {
    const int colours = field_->Global().Mode().gm_color;
    if (coloursSeen_ >= 0 && colours < coloursSeen_ && !field_->Global().demoPlay) {
        if (colourClearedCue_) RemoveClip(colourClearedCue_);
        colourClearedCue_ = AddPicture(*this, kColourClearedClip, 0, kColourClearedY, kColourClearedDepth);
        if (colourClearedCue_) {
            colourClearedCue_->x = (kFieldColumns - colourClearedCue_->width) / 2;
            colourClearedCue_->lifetime = kColourClearedMilliseconds;
        }
    }
    coloursSeen_ = colours;
}

void CBallField::OnClipRemoved(OClip* clip) {
    mirrorCurrent_ = false;
    if (clip == colourClearedCue_) colourClearedCue_ = nullptr;
    AGameWnd::OnClipRemoved(clip);
}

// The ring stays where the launcher atom last stood while the shot flies,
// and goes once a press would fire again.
void CBallField::ShowLauncherCue() {
    if (!launcherCue_ && !launcherCueTried_) {
        launcherCueTried_ = true;  // a clip that is not loaded is not asked for again
        launcherCue_ = AddPicture(*this, kLauncherCueClip, 0, 0, kLauncherCueDepth);
        if (launcherCue_) launcherCue_->visible = false;
    }
    if (!launcherCue_) return;
    const CMolecule* launcher = field_->World().fireBall;
    if (launcher && launcher->vel == OVector{} && std::isfinite(launcher->sprite.x) &&
        std::isfinite(launcher->sprite.y)) {
        launcherCue_->x = std::floor(launcher->sprite.x + CSprite::kHalfBox - launcherCue_->width / 2.0);
        launcherCue_->y = std::floor(launcher->sprite.y + CSprite::kHalfBox - launcherCue_->height / 2.0);
        launcherCuePlaced_ = true;
    }
    const bool show = launcherCuePlaced_ && !field_->LauncherReady() && !field_->Global().demoPlay &&
                      !session.paused() && !field_->Global().fieldOver;
    if (launcherCue_->visible != show) ShowClip(launcherCue_, show);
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
    const int frame = fragmentIds_.count(sprite.id) ? FragmentFrame(sprite.frame) : sprite.frame;
    if (found == mirrors_.end()) {
        auto clip = std::make_unique<OClip>();
        clip->CopyFrom(set);
        clip->moving = false;
        clip->subPixel = sprite.id != previewId;
        clip->SetFrame(frame);
        clip->stopped = true;
        OClip* added = clip.get();
        if (!AddClip(added)) return;
        clip.release();
        found = mirrors_.emplace(sprite.id, Mirror{added, sprite.colourSet, 0}).first;
    }
    Mirror& mirror = found->second;
    mirror.pass = mirrorPass_;
    OClip& clip = *mirror.clip;
    if (clip.frame != frame) clip.SetFrame(frame);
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
