/*
 * Pins how OClip keeps its frames, sub-clips, layers and box in step as they are added, selected,
 * released and copied. A clip holds either frames or sub-clips that hold them, and its first layer
 * points at the frame being shown. Most clips here are built from 1 x 1 bitmaps of different
 * colours, so a single pixel tells which frame is up. The copy tests then check what a copy shares
 * with its source and what starts afresh.
 */
#include <gtest/gtest.h>

#include "clip_fixtures.h"

using namespace clip_fixtures;

namespace {

std::unique_ptr<OBitmap> Solid(int width, int height, int colour) {
    auto bitmap = std::make_unique<OBitmap>();
    bitmap->Create(width, height, colour);
    return bitmap;
}

// A clip of `count` 1 x 1 frames of colours 1, 2, 3, ...
void AddFrames(OClip& clip, int count) {
    for (int i = 0; i < count; ++i) clip.AddFrame(Solid(1, 1, i + 1));
}

// A clip with two sub-clips of 2 and 3 frames (colours 1, 2 and 3, 4, 5).
void AddTwoSubClips(OClip& clip) {
    AddFrames(*clip.AddSubClip(), 2);
    OClip* second = clip.AddSubClip();
    // Colours go on from 3, so a colour names one frame across both sub-clips.
    for (int i = 0; i < 3; ++i) second->AddFrame(Solid(1, 1, 3 + i));
}

}  // namespace

TEST(Clip, AFreshClipIsEmptyVisibleMovingAndUnlimited) {
    OClip clip;
    EXPECT_TRUE(clip.frames.empty());
    EXPECT_TRUE(clip.subClips.empty());
    EXPECT_EQ(clip.layers, std::vector<OBitmap*>{nullptr});
    EXPECT_EQ(clip.lifetime, -1);
    EXPECT_EQ(clip.frameDuration, 100);
    EXPECT_TRUE(clip.visible);
    EXPECT_TRUE(clip.moving);
    EXPECT_FALSE(clip.stopped);
    EXPECT_FALSE(clip.subPixel);
    EXPECT_EQ(clip.x, 0);
    EXPECT_EQ(clip.y, 0);
    EXPECT_EQ(clip.depth, 0);
    EXPECT_EQ(clip.vx, 0);
    EXPECT_EQ(clip.vy, 0);
    EXPECT_EQ(clip.vdepth, 0);
    EXPECT_EQ(clip.parentClip, nullptr);
    EXPECT_EQ(clip.FrameKey(), 0);
    clip.Update(500);
    EXPECT_EQ(clip.lifetime, -1);

    OClipControl control;
    EXPECT_FALSE(control.pressed);
    EXPECT_FALSE(control.focused);
}

TEST(Clip, AddFrameGrowsTheBoxAndShowsFrameZero) {
    OClip clip;
    clip.AddFrame(nullptr);
    EXPECT_EQ(clip.frameCount, 0);
    clip.AddFrame(Solid(4, 2, 1));
    clip.AddFrame(Solid(3, 7, 2));
    EXPECT_EQ(clip.frameCount, 2);
    // Width and height grow separately: max(4, 3) by max(2, 7), a box that neither frame has on
    // its own.
    EXPECT_EQ(clip.width, 4);
    EXPECT_EQ(clip.height, 7);
    EXPECT_EQ(clip.layers[0], clip.frames[0].get());
}

TEST(Clip, FramesAndSubClipsReplaceEachOther) {
    OClip clip;
    AddTwoSubClips(clip);
    clip.SetPosition(5, 6);
    clip.AddFrame(Solid(1, 1, 9));
    EXPECT_TRUE(clip.subClips.empty());
    EXPECT_EQ(clip.subClipCount, 0);
    EXPECT_EQ(clip.frameCount, 1);
    EXPECT_EQ(clip.x, 0) << "replacing the sub-clips re-initialises the clip";

    OClip* child = clip.AddSubClip();
    EXPECT_TRUE(clip.frames.empty());
    EXPECT_EQ(clip.subClipCount, 1);
    EXPECT_EQ(child->parentClip, &clip);
    // The frame goes to the child only, yet the parent's box and first layer follow it.
    child->AddFrame(Solid(8, 3, 4));
    EXPECT_EQ(clip.width, 8);
    EXPECT_EQ(clip.height, 3);
    EXPECT_EQ(clip.layers[0], child->frames[0].get());
}

TEST(Clip, SetFrameOutOfRangeShowsFrameZero) {
    RecordingClip clip;
    AddFrames(clip, 3);
    for (int wanted : {2, 3, -1, 1}) {
        // A time other than 0 shows that SetFrame restarts the frame's clock even when it falls
        // back to frame 0.
        clip.frameTime = 70;
        clip.SetFrame(wanted);
        int expected = wanted >= 0 && wanted < 3 ? wanted : 0;
        EXPECT_EQ(clip.frame, expected) << wanted;
        EXPECT_EQ(Shown(clip), expected + 1) << wanted;
        EXPECT_EQ(clip.frameTime, 0) << wanted;
    }
    EXPECT_EQ(clip.frameChanges, 4);
}

TEST(Clip, SetFrameOnSubClipsKeepsOrSwitchesTheCurrentOne) {
    RecordingClip clip;
    AddTwoSubClips(clip);
    clip.SetFrame(2, 1);
    EXPECT_EQ(clip.subClip, 1);
    EXPECT_EQ(clip.frame, 2);
    EXPECT_EQ(clip.frameCount, 3);
    EXPECT_EQ(Shown(clip), 5);
    // The key is 1000 times the sub-clip plus the frame inside it: 1 * 1000 + 2.
    EXPECT_EQ(clip.FrameKey(), 1002);

    // -1 keeps the current sub-clip, whose frame 1 has colour 4; the unknown 2 in the next call
    // selects sub-clip 0 instead.
    clip.SetFrame(1, -1);
    EXPECT_EQ(clip.subClip, 1);
    EXPECT_EQ(Shown(clip), 4);

    clip.SetFrame(1, 2);
    EXPECT_EQ(clip.subClip, 0);
    EXPECT_EQ(clip.frameCount, 2);
    EXPECT_EQ(Shown(clip), 2);
    EXPECT_EQ(clip.FrameKey(), 1);
    // Each call reports twice: the sub-clip tells its parent, then the parent itself.
    EXPECT_EQ(clip.frameChanges, 6);

    OClip empty;
    empty.SetFrame(3, 3);
    EXPECT_EQ(empty.frame, 0);
}

TEST(Clip, FrameKeyOfASubClipChangedByItsOwnAnimation) {
    OClip clip;
    AddTwoSubClips(clip);
    clip.SetFrame(0, 1);
    // One full frame duration moves sub-clip 1 from frame 0 to 1 while the parent's frame stays 0,
    // so the key has to come from the sub-clip: 1000 + 1.
    clip.Update(100);
    EXPECT_EQ(clip.FrameKey(), 1001);
    EXPECT_EQ(clip.frame, 0) << "the parent's own frame field is not the key";
}

TEST(Clip, SetFrameCommandReplacesOutOfRangeIndexes) {
    OClip clip;
    AddFrames(clip, 3);
    clip.SetFrameCommand(OClip::kStop, 1, 2, 1);
    clip.SetFrameCommand(OClip::kDie, 3, 4, 9);
    EXPECT_EQ(clip.frames[1]->frameCommand, OClip::kStop);
    EXPECT_EQ(clip.frames[1]->argument2, 2);
    EXPECT_EQ(clip.frames[2]->frameCommand, OClip::kDie) << "past the end means the last frame";
    EXPECT_EQ(clip.frames[2]->argument1, 3);
    // -1 also means the last frame, so this overwrites the kDie just set there. SetFrame differs:
    // it sends a bad index to frame 0.
    clip.SetFrameCommand(OClip::kEvent, 5, 6, -1);
    EXPECT_EQ(clip.frames[2]->frameCommand, OClip::kEvent);

    OClip parent;
    AddTwoSubClips(parent);
    parent.SetFrameCommand(OClip::kGoTo, 0, 0, 0, 1);
    parent.SetFrameCommand(OClip::kStop, 0, 0, 0, 5);
    EXPECT_EQ(parent.subClips[1]->frames[0]->frameCommand, OClip::kGoTo);
    EXPECT_EQ(parent.subClips[0]->frames[0]->frameCommand, OClip::kStop) << "an unknown sub-clip means sub-clip 0";
}

TEST(Clip, ReleaseEmptiesFramesSubClipsAndLayers) {
    OClip clip;
    AddTwoSubClips(clip);
    clip.Release();
    EXPECT_TRUE(clip.subClips.empty());
    EXPECT_TRUE(clip.layers.empty());
    EXPECT_EQ(clip.subClipCount, 0);
    // Without layers, frames or sub-clips these calls have nothing to work on and must simply
    // return; the AddFrame after them has to bring the layer slot back.
    clip.Update(200);
    clip.SetFrame(1, 1);
    EXPECT_EQ(clip.FrameKey(), 0);
    clip.AddFrame(Solid(1, 1, 7));
    EXPECT_EQ(Shown(clip), 7);
}

// --- Copies ------------------------------------------------------------------

TEST(ClipCopy, StartsFreshAndSharesPixels) {
    OClip source;
    AddFrames(source, 2);
    source.frames[1]->xOffset = 3;
    source.frames[1]->transparentColour = 2;
    source.SetFrameCommand(OClip::kGoTo, 7, 8, 1);
    // From here on each value is moved off its default, so one carried over into the copy would
    // show.
    source.SetPosition(100, 50, 4);
    source.vx = 1;
    source.moving = false;
    source.visible = false;
    source.stopped = true;
    source.lifetime = 300;
    source.SetFrame(1);

    OClip copy;
    copy.CopyFrom(&source);
    EXPECT_EQ(copy.x, 0);
    EXPECT_EQ(copy.y, 0);
    EXPECT_EQ(copy.depth, 0);
    EXPECT_EQ(copy.vx, 0);
    EXPECT_TRUE(copy.visible);
    EXPECT_TRUE(copy.moving);
    EXPECT_FALSE(copy.stopped);
    EXPECT_EQ(copy.lifetime, -1);
    EXPECT_EQ(copy.frame, 0);
    ASSERT_EQ(copy.frameCount, 2);
    EXPECT_EQ(copy.layers[0], copy.frames[0].get());
    EXPECT_EQ(copy.width, source.width);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(copy.frames[i].get(), source.frames[i].get());
        // The bitmap objects are separate, so offsets and commands can differ between the clips,
        // while the pixel store is one and the same.
        EXPECT_EQ(copy.frames[i]->store, source.frames[i]->store);
    }
    EXPECT_EQ(copy.frames[1]->xOffset, 3);
    EXPECT_EQ(copy.frames[1]->transparentColour, 2);
    EXPECT_EQ(copy.frames[1]->frameCommand, OClip::kGoTo);
    EXPECT_EQ(copy.frames[1]->argument1, 7);
    EXPECT_EQ(copy.frames[1]->argument2, 8);

    copy.frames[0]->xOffset = 9;
    copy.SetFrame(1);
    EXPECT_EQ(source.frames[0]->xOffset, 0);
    EXPECT_EQ(source.layers[0], source.frames[1].get());
}

TEST(ClipCopy, CopiesSubClipsUnderTheNewParent) {
    OClip source;
    AddTwoSubClips(source);
    source.SetFrame(1, 1);
    OClip copy(source);
    ASSERT_EQ(copy.subClipCount, 2);
    EXPECT_EQ(copy.subClips[0]->parentClip, &copy);
    EXPECT_EQ(copy.subClips[1]->parentClip, &copy);
    // The source stands on sub-clip 1, but a copy starts on sub-clip 0 and takes that one's frame
    // count, 2.
    EXPECT_EQ(copy.subClip, 0);
    EXPECT_EQ(copy.frameCount, 2);
    EXPECT_EQ(copy.layers[0], copy.subClips[0]->frames[0].get());
    EXPECT_EQ(copy.subClips[1]->frames[2]->store, source.subClips[1]->frames[2]->store);

    copy.SetFrame(2, 1);
    // The command goes on the frame the copy is showing, so the next Update runs it. It ends the
    // copy alone, as the source has frames of its own.
    copy.SetFrameCommand(OClip::kDie, 0, 0, 2, 1);
    copy.Update(100);
    EXPECT_EQ(copy.lifetime, 0);
    EXPECT_EQ(source.lifetime, -1);
}

TEST(ClipCopy, IgnoresNoSourceAMixedSourceAndItself) {
    OClip clip;
    AddFrames(clip, 2);
    clip.SetPosition(4, 5);

    clip.CopyFrom(nullptr);
    OClip mixed;
    AddFrames(mixed, 1);
    // Pushing straight into subClips bypasses AddSubClip, which would have dropped the frame, and
    // so gives a clip holding both kinds.
    mixed.subClips.push_back(std::make_unique<OClip>());
    clip.CopyFrom(&mixed);
    clip.CopyFrom(&clip);
    EXPECT_EQ(clip.frameCount, 2);
    EXPECT_EQ(clip.x, 4);

    OClip parent;
    AddTwoSubClips(parent);
    // The source lives in the parent's own list: clearing that list to make room would destroy
    // what is being copied.
    parent.CopyFrom(parent.subClips[1].get());
    EXPECT_EQ(parent.subClipCount, 2) << "a clip cannot copy a source it owns";
}
