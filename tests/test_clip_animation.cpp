/*
 * Runs clips through time and checks what the command on the current frame does once that frame's
 * duration is over. Each test writes a small clip file, loads it into a recording clip and calls
 * Update; the recorder then tells which events, removals and frame changes came through. The first
 * half uses plain frames. The second half puts the commands in sub-clips, where stopping, dying
 * and events act on the parent and jumps may change the parent's current sub-clip.
 */
#include <gtest/gtest.h>

#include "clip_fixtures.h"

using namespace clip_fixtures;

namespace {

// Frames show the 1 x 1 colours 1, 2, 3, ...: Shown() is the image number + 1.
class ClipAnimation : public ::testing::Test {
protected:
    ClipFiles files;
    RecordingClip clip;

    // Writes the clip to a file and loads it over the previous content, so a test can call this
    // repeatedly. One sequence gives plain frames, several give sub-clips, and none gives the
    // images in order. A failed ASSERT leaves only this helper, not the calling test.
    void LoadSequences(int imageCount, std::vector<std::vector<ClipFileFrame>> sequences) {
        ClipFileData data;
        data.images = NumberedImages(imageCount);
        data.sequences = std::move(sequences);
        ASSERT_TRUE(clip.Load(files.Write(data)));
    }
    // One frame duration, so every call runs exactly one frame command.
    void Step() { clip.Update(100); }
};

}  // namespace

TEST_F(ClipAnimation, ThreeFramesAdvanceEveryFourTicksOf30ms) {
    LoadSequences(3, {});
    std::vector<int> shown;
    for (int tick = 0; tick < 12; ++tick) {
        clip.Update(30);
        shown.push_back(Shown(clip));
    }
    // The remainder past 100 ms is dropped, so each frame lasts 120 ms.
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 1}));
    EXPECT_EQ(clip.frame, 0);
    // The 20 ms left over at the twelfth tick (4 * 30 - 100) are gone, not carried.
    EXPECT_EQ(clip.frameTime, 0);
}

TEST_F(ClipAnimation, ASingleFrameNeverChanges) {
    LoadSequences(1, {});
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(clip.frame, 0);
    // Going round from the last frame to the first is not reported when they are the same frame.
    EXPECT_EQ(clip.frameChanges, 0);
}

TEST_F(ClipAnimation, StopHoldsTheFrameUntilSomethingSetsIt) {
    LoadSequences(2, {{Frame(0, OClip::kStop), Frame(1)}});
    Step();
    EXPECT_TRUE(clip.stopped);
    Step();
    EXPECT_EQ(Shown(clip), 1);
    // SetFrame moves a stopped clip but leaves the flag set, so the next step holds frame 1 rather
    // than wrapping to 0.
    clip.SetFrame(1);
    Step();
    EXPECT_EQ(Shown(clip), 2) << "advance does nothing while stopped";
}

TEST_F(ClipAnimation, DieEndsTheLifetimeAndCallsOnRemove) {
    LoadSequences(2, {{Frame(0, OClip::kDie), Frame(1)}});
    Step();
    EXPECT_EQ(clip.lifetime, 0);
    EXPECT_EQ(clip.removals, 1);
    EXPECT_EQ(clip.frame, 0);
}

TEST_F(ClipAnimation, GoToJumpsUnlessStopped) {
    // The second argument means nothing outside a sub-clip.
    LoadSequences(3, {{Frame(0), Frame(1), Frame(2, OClip::kGoTo, 1, 5)}});
    // Two steps reach frame 2, and the third runs its jump back to frame 1, colour 2.
    Step();
    Step();
    Step();
    EXPECT_EQ(Shown(clip), 2);
    Step();
    EXPECT_EQ(Shown(clip), 3);
    clip.stopped = true;
    Step();
    EXPECT_EQ(Shown(clip), 3);
}

TEST_F(ClipAnimation, GoToAndStopJumpsEvenWhenStopped) {
    LoadSequences(3, {{Frame(0, OClip::kGoToAndStop, 2, 0), Frame(1), Frame(2)}});
    clip.stopped = true;
    Step();
    EXPECT_EQ(Shown(clip), 3);
    EXPECT_TRUE(clip.stopped);
}

TEST_F(ClipAnimation, EventReportsItsArgumentsThenAdvances) {
    LoadSequences(2, {{Frame(0, OClip::kEvent, 11, 22), Frame(1)}});
    Step();
    EXPECT_EQ(clip.events, (std::vector<std::pair<int, int>>{{11, 22}}));
    EXPECT_EQ(Shown(clip), 2);
}

TEST_F(ClipAnimation, AnUnknownCommandDoesNothing) {
    LoadSequences(2, {{Frame(0, 9, 1, 1), Frame(1)}});
    Step();
    EXPECT_EQ(clip.frame, 0);
    EXPECT_FALSE(clip.stopped);
    // The step still used up the frame's time; only the command had no effect.
    EXPECT_EQ(clip.frameTime, 0);
}

TEST_F(ClipAnimation, LifetimeCountsDownToZeroAndNoFurther) {
    LoadSequences(1, {});
    clip.lifetime = 250;
    clip.Update(100);
    EXPECT_EQ(clip.lifetime, 150);
    clip.Update(100);
    // 50 ms are left here, and taking off 100 gives 0, not -50.
    clip.Update(100);
    EXPECT_EQ(clip.lifetime, 0);
    clip.Update(100);
    EXPECT_EQ(clip.lifetime, 0);
}

// --- Commands in sub-clips ---------------------------------------------------

TEST_F(ClipAnimation, OnlyTheCurrentSubClipAnimates) {
    LoadSequences(4, {{Frame(0), Frame(1)}, {Frame(2), Frame(3)}});
    clip.SetFrame(0, 1);
    Step();
    EXPECT_EQ(clip.subClips[1]->frame, 1);
    EXPECT_EQ(clip.subClips[0]->frame, 0);
    EXPECT_EQ(Shown(clip), 4);
}

TEST_F(ClipAnimation, SubClipsShareTheParentsStoppedFlag) {
    LoadSequences(3, {{Frame(0), Frame(1, OClip::kStop), Frame(2)}, {Frame(2)}});
    clip.SetFrame(0, 0);
    clip.stopped = true;
    Step();
    EXPECT_EQ(Shown(clip), 1) << "a stopped parent holds its sub-clip";

    clip.stopped = false;
    Step();
    // The first step only brings up frame 1; its stop command runs on the second.
    Step();
    EXPECT_EQ(Shown(clip), 2);
    EXPECT_TRUE(clip.stopped) << "a stop in the sub-clip stops the parent";

    clip.stopped = false;
    // The frame still showing carries the stop, so clearing the flag alone does not get past it:
    // this step sets the flag again.
    Step();
    EXPECT_EQ(Shown(clip), 2) << "the stop command runs again";
    clip.stopped = false;
    clip.SetFrame(0, 0);
    Step();
    EXPECT_EQ(Shown(clip), 2) << "a parent set going again releases the sub-clip";
}

TEST_F(ClipAnimation, DieInASubClipEndsTheParent) {
    LoadSequences(2, {{Frame(0, OClip::kDie)}, {Frame(1)}});
    clip.SetFrame(0, 0);
    Step();
    EXPECT_EQ(clip.lifetime, 0);
    EXPECT_EQ(clip.removals, 1);
    // The child keeps its own -1: the command acts on the parent alone.
    EXPECT_EQ(clip.subClips[0]->lifetime, -1);
}

TEST_F(ClipAnimation, EventInASubClipGoesToTheParent) {
    LoadSequences(3, {{Frame(0, OClip::kEvent, 3, 4), Frame(1)}, {Frame(2)}});
    clip.SetFrame(0, 0);
    Step();
    EXPECT_EQ(clip.events, (std::vector<std::pair<int, int>>{{3, 4}}));
    EXPECT_EQ(Shown(clip), 2);
}

// Go to keeps the jump inside the sub-clip with -1 as its second argument;
// any other value picks a sub-clip of the parent (an unknown one is 0). The
// commanding frame sits in sub-clip 1 so that staying and switching differ.
TEST_F(ClipAnimation, GoToInASubClip) {
    struct Case {
        int argument2;
        int subClip;
        int shown;
    };
    // The jump goes to frame 2: image 4, colour 5, in sub-clip 1, or image 2, colour 3, in
    // sub-clip 0, which 1000 falls back to.
    for (Case c : {Case{-1, 1, 5}, Case{0, 0, 3}, Case{1000, 0, 3}}) {
        LoadSequences(5,
                      {{Frame(0), Frame(1), Frame(2)}, {Frame(3, OClip::kGoTo, 2, c.argument2), Frame(4), Frame(4)}});
        clip.SetFrame(0, 1);
        Step();
        EXPECT_EQ(clip.subClip, c.subClip) << c.argument2;
        EXPECT_EQ(clip.subClips[c.subClip]->frame, 2) << c.argument2;
        EXPECT_EQ(Shown(clip), c.shown) << c.argument2;
        EXPECT_FALSE(clip.stopped) << c.argument2;
    }
}

// Go to and stop keeps the jump inside the sub-clip with 1000 instead; -1
// asks the parent to keep its current sub-clip, which ends the same way.
TEST_F(ClipAnimation, GoToAndStopInASubClip) {
    struct Case {
        int argument2;
        int subClip;
        int shown;
    };
    // Frame 1 is the target: colour 5 in sub-clip 1, colour 2 in sub-clip 0. 9 names no sub-clip
    // and falls back to 0.
    for (Case c : {Case{1000, 1, 5}, Case{0, 0, 2}, Case{-1, 1, 5}, Case{9, 0, 2}}) {
        LoadSequences(5, {{Frame(0), Frame(1)}, {Frame(3, OClip::kGoToAndStop, 1, c.argument2), Frame(4)}});
        clip.SetFrame(0, 1);
        Step();
        EXPECT_EQ(clip.subClip, c.subClip) << c.argument2;
        EXPECT_EQ(Shown(clip), c.shown) << c.argument2;
        EXPECT_TRUE(clip.stopped) << c.argument2;
        EXPECT_EQ(clip.FrameKey(), 1 + 1000 * c.subClip) << c.argument2;
    }
}
