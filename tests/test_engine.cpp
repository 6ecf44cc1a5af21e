// The screen engine: motion, dirty rectangles, depth order, stacking and
// input dispatch, on the fake platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/events.h"
#include "shell/engine.h"
#include "shell/window.h"
#include "test_support.h"

namespace {

// A control that records what the screen hands it. It claims the points of
// its box; SetFocus sets the focused flag as a text field does.
class ProbeControl : public OClipControl {
public:
    std::string chars;
    std::vector<int> keys;
    int moves = 0;
    bool Over(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool OnMouseMove(int px, int py, bool) override {
        ++moves;
        return Over(px, py);
    }
    bool OnLButtonDown(int px, int py) override {
        pressed = Over(px, py);
        return pressed;
    }
    bool OnLButtonUp(int px, int py) override { return Over(px, py); }
    int OnKeyDown(int key, int) override {
        keys.push_back(key);
        return 0;
    }
    void OnChar(unsigned char c, int) override { chars += static_cast<char>(c); }
    void SetFocus(bool focus) override { focused = focus; }
};

// A 10 x 10 probe at (x, y), added to the screen's draw and control lists.
ProbeControl* AddProbe(OEngine& screen, int x, int y) {
    auto* control = new ProbeControl;
    control->AddFrame(SolidBitmap(10, 10, 0x112233));
    control->SetPosition(x, y);
    screen.AddControl(control);
    return control;
}

class RecordingScreen : public OEngine {
public:
    using OEngine::OEngine;
    std::vector<OClipControl*> clicked;
    std::vector<std::pair<OEngine*, int>> closed;
    std::vector<OClip*> removed;
    void OnControl(OClipControl* control) override { clicked.push_back(control); }
    void OnChildClosed(OEngine* child, int result) override { closed.emplace_back(child, result); }
    void OnClipRemoved(OClip* clip) override { removed.push_back(clip); }
};

struct EngineTest : ::testing::Test {
    plat::FakePlatform fake = UseFakePlatform();
    OWindow window;
    void SetUp() override {
        window.SetFrameInterval(30);
        ASSERT_TRUE(fake.video->CreateWindow({"t", 800, 600, true, 0}));
    }
    // Opens a blue dirty-redraw screen with a red 20 x 20 clip at (10, 10),
    // and ticks once so that the clip is on the window.
    OEngine* current = nullptr;
    OClip* OpenWithRedClip(OEngine& screen) {
        screen.redrawMode = OEngine::kDirtyRedraw;
        screen.backgroundColour = 0x0000FF;
        OClip* clip = SolidClip(20, 20, 0xFF0000);
        clip->SetPosition(10, 10);
        screen.AddClip(clip);
        screen.Open(&current);
        screen.Tick(30);
        return clip;
    }
};

}  // namespace

TEST_F(EngineTest, MotionIsScaledByWholeFrameIntervalsCappedAtFive) {
    struct Case {
        int elapsed;
        double moved;
    };
    for (Case c : {Case{29, 0}, {30, 2}, {59, 2}, {60, 4}, {149, 8}, {150, 10}, {200, 10}, {5000, 10}}) {
        OEngine screen(&window, 0, 0, 100, 100);
        OClip* clip = SolidClip(5, 5, 0xFF0000);
        clip->vx = 2;
        screen.AddClip(clip);
        screen.Tick(c.elapsed);
        EXPECT_DOUBLE_EQ(clip->x, c.moved) << c.elapsed << " ms";
    }
}

TEST_F(EngineTest, AddRejectsClipsWithoutFrames) {
    OEngine screen(&window, 0, 0, 100, 100);
    OClip empty;
    EXPECT_FALSE(screen.AddClip(&empty));
    EXPECT_TRUE(screen.drawList.empty());
}

TEST_F(EngineTest, DeadClipsLeaveTheDrawListAfterTheScreenIsTold) {
    RecordingScreen screen(&window, 0, 0, 100, 100);
    OClip* dying = SolidClip(5, 5, 0xFF0000);
    OClip* staying = SolidClip(5, 5, 0x00FF00);
    dying->lifetime = 40;
    screen.AddClip(dying);
    screen.AddClip(staying);
    screen.Tick(30);
    EXPECT_EQ(screen.drawList.size(), 2u);
    screen.Tick(30);
    ASSERT_EQ(screen.drawList.size(), 1u);
    EXPECT_EQ(screen.drawList[0].get(), staying);
    EXPECT_EQ(screen.removed, (std::vector<OClip*>{dying}));
}

// A control whose clip file ends its animation with a die command (a damaged
// button picture, say) leaves the screen altogether: input after that must not
// reach the destroyed control.
TEST_F(EngineTest, ADyingControlAlsoLeavesTheControlList) {
    RecordingScreen screen(&window, 0, 0, 100, 100);
    ProbeControl* dying = AddProbe(screen, 0, 0);
    dying->SetFrameCommand(OClip::kDie, 0, 0, 0);
    ProbeControl* staying = AddProbe(screen, 20, 0);
    screen.Tick(150);
    EXPECT_EQ(screen.removed, (std::vector<OClip*>{dying}));
    EXPECT_EQ(screen.controlList, (std::vector<OClipControl*>{staying}));
    EXPECT_EQ(screen.OnMouseMove(25, 5), staying);
}

// The area a dirty redraw draws for a set of changed boxes: every pixel of
// every box (inside the screen) and nothing twice; strips of rows, close
// spans joined, far ones apart. Checked pixel by pixel on a grid.
TEST_F(EngineTest, TheDirtyRegionCoversEveryChangedBoxOnceAndLittleElse) {
    struct Case {
        const char* name;
        std::vector<ORect> boxes;
        std::size_t rectangles;  // how many the region has
        int extraPixels;         // drawn that no box holds
    };
    const Case cases[] = {
        {"one box within a strip", {{10, 3, 30, 12}}, 1, 0},
        {"one box over three strips, joined", {{10, 10, 30, 40}}, 1, 0},
        {"boxes that touch stay exact", {{10, 0, 30, 16}, {30, 0, 50, 16}}, 1, 0},
        {"a gap narrower than the join", {{10, 0, 30, 16}, {40, 0, 60, 16}}, 1, 10 * 16},
        {"a gap as wide as the join", {{10, 0, 30, 16}, {46, 0, 66, 16}}, 2, 0},
        {"a diagonal pair leaves out the empty corners", {{0, 0, 64, 64}, {48, 48, 112, 112}}, 3, 0},
        {"empty and outside boxes add nothing", {{5, 5, 5, 9}, {-50, -50, -10, -10}, {200, 10, 300, 20}}, 0, 0},
        {"boxes reaching outside are cut to the screen", {{-10, -10, 10, 10}, {190, 190, 230, 230}}, 2, 0},
        // Joining the first span to the box above would widen it over the
        // strip's second span: the first stays apart.
        {"a join that would cover a later span of its strip",
         {{0, 12, 40, 16}, {0, 16, 8, 18}, {24, 16, 32, 18}},
         3,
         0},
    };
    const ORect screen{0, 0, 200, 200};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ORect> region = OEngine::DirtyRegion(c.boxes, screen);
        EXPECT_EQ(region.size(), c.rectangles);
        std::vector<int> drawn(200 * 200, 0);
        for (const ORect& r : region) {
            ASSERT_FALSE(r.Empty());
            ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 200 && r.bottom <= 200);
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) ++drawn[y * 200 + x];
        }
        int extra = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const int times = drawn[y * 200 + x];
                EXPECT_LE(times, 1) << x << "," << y;
                const bool changed = std::any_of(c.boxes.begin(), c.boxes.end(), [&](const ORect& b) {
                    return x >= b.left && x < b.right && y >= b.top && y < b.bottom;
                });
                if (changed) {
                    EXPECT_EQ(times, 1) << x << "," << y;
                }
                extra += times == 1 && !changed;
            }
        EXPECT_EQ(extra, c.extraPixels);
    }
}

TEST_F(EngineTest, AMovingClipMakesOneDirtyRectangleCoveringBothPlaces) {
    OEngine screen(&window, 0, 0, 200, 200);
    screen.redrawMode = OEngine::kDirtyRedraw;
    OClip* clip = SolidClip(20, 20, 0xFF0000);
    clip->SetPosition(10, 10);
    screen.AddClip(clip);
    OEngine* current = nullptr;
    screen.Open(&current);  // full redraw: the clip's last drawn place is (10, 10)
    clip->drawnVisible = true;
    clip->lastFrameKey = clip->FrameKey();
    clip->SetPosition(14, 10);
    screen.CollectDirty(clip);
    ASSERT_EQ(screen.dirtyList.size(), 1u);
    const ORect r = screen.dirtyList[0];
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{10, 10, 34, 30}));
}

// Positions become pixels by truncation toward zero, also left of and above
// the screen's origin, where rounding down would differ by one.
TEST_F(EngineTest, DirtyRectanglesTruncateNegativePositionsTowardZero) {
    OEngine screen(&window, 0, 0, 200, 200);
    OClip* clip = SolidClip(10, 10, 0xFF0000);
    screen.AddClip(clip);
    clip->SetPosition(-0.5, -1.5);
    screen.CollectDirty(clip);
    ASSERT_EQ(screen.dirtyList.size(), 1u);
    ORect r = screen.dirtyList[0];
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{0, -1, 10, 9}));
    EXPECT_EQ(clip->drawnX, 0);
    EXPECT_EQ(clip->drawnY, -1);
    screen.dirtyList.clear();

    // Removal covers the last drawn place (offset + last drawn position) and
    // the current one (offset + position, truncated).
    clip->frames[0]->xOffset = -3;
    clip->frames[0]->yOffset = 2;
    clip->SetPosition(-7.9, -4.5);
    screen.RemoveClip(clip);
    ASSERT_EQ(screen.dirtyList.size(), 1u);
    r = screen.dirtyList[0];
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{-10, -2, 7, 11}));
}

TEST_F(EngineTest, VisibilityChangesDirtyOldAndNewPlaces) {
    OEngine screen(&window, 0, 0, 200, 200);
    OClip* clip = SolidClip(10, 10, 0xFF0000);
    screen.AddClip(clip);
    // Becoming visible: only the new box.
    clip->SetPosition(50, 50);
    screen.CollectDirty(clip);
    ASSERT_EQ(screen.dirtyList.size(), 1u);
    EXPECT_EQ(screen.dirtyList[0].left, 50);
    screen.dirtyList.clear();
    // Becoming invisible while moving away: the old box and the new one.
    clip->visible = false;
    clip->SetPosition(100, 100);
    screen.CollectDirty(clip);
    ASSERT_EQ(screen.dirtyList.size(), 2u);
    EXPECT_EQ(screen.dirtyList[0].left, 50);
    EXPECT_EQ(screen.dirtyList[1].left, 100);
    screen.dirtyList.clear();
    // Unchanged: nothing.
    screen.CollectDirty(clip);
    EXPECT_TRUE(screen.dirtyList.empty());
}

TEST_F(EngineTest, DirtyRedrawDrawsAndPresentsOnlyWhatChanged) {
    OEngine screen(&window, 100, 50, 200, 200);
    OClip* clip = OpenWithRedClip(screen);
    fake.video->presents.clear();
    clip->vx = 4;
    screen.Tick(30);  // moves to (14, 10)
    ASSERT_EQ(fake.video->presents.size(), 1u);
    const auto& p = fake.video->presents[0];
    EXPECT_EQ((std::vector<int>{p.x, p.y, p.part.left, p.part.top, p.part.right, p.part.bottom}),
              (std::vector<int>{100, 50, 10, 10, 34, 30}));
    // Window pixels: the uncovered strip shows the background, the clip its colour.
    EXPECT_EQ(fake.video->PixelAt(100 + 12, 50 + 15), 0x0000FFu);
    EXPECT_EQ(fake.video->PixelAt(100 + 14, 50 + 15), 0xFF0000u);
    EXPECT_EQ(fake.video->PixelAt(100 + 33, 50 + 29), 0xFF0000u);
    EXPECT_TRUE(screen.dirtyList.empty());
}

// A picture whose pixels differ, so that a shift by one shows, with every
// other pixel of the colour kChecker.
constexpr int kChecker = 0x123456;
std::unique_ptr<OBitmap> PatternBitmap(int width, int height) {
    auto bitmap = SolidBitmap(width, height, kChecker);
    for (int y = 0; y < height; ++y)
        for (int x = (y + 1) % 2; x < width; x += 2) {
            std::uint8_t* p = bitmap->PixelAddress(x, y);
            p[0] = static_cast<std::uint8_t>(x * 5);
            p[1] = static_cast<std::uint8_t>(y * 7);
            p[2] = 0x40;
        }
    return bitmap;
}

// Where a picture covers the changed area with pixels of its own, the dirty
// redraw may leave out the background and whatever lies behind it; the
// window must still show exactly what a full redraw of the same screen
// shows, for every kind of picture behind the moving clip and places that
// cover the change, cover it in part or not at all.
TEST_F(EngineTest, ADirtyRedrawShowsWhatAFullRedrawShows) {
    struct Case {
        const char* name;
        double x, y;  // the backdrop's place
        int key = -1, extra = 0;
        bool masked = false;
    };
    const Case cases[] = {
        {"opaque, covering", 2, 3},
        {"opaque, at a fraction of a pixel", 2.5, 3.75},
        {"opaque, covering part of the change", 12, 3},
        {"keyed", 2, 3, kChecker},
        {"half transparent", 2, 3, -1, 128},
        {"masked", 2, 3, -1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OEngine screen(&window, 0, 0, 60, 60);
        screen.redrawMode = OEngine::kDirtyRedraw;
        screen.backgroundColour = 0x0000FF;
        OClip* behind = SolidClip(30, 30, 0xFF0000);
        behind->SetPosition(0, 0, 10);
        screen.AddClip(behind);
        auto* backdrop = new OClip;
        auto picture = PatternBitmap(50, 50);
        picture->transparentColour = c.key;
        picture->extraTransparency = c.extra;
        if (c.masked) {
            picture->CreateMask();
            for (int y = 0; y < 50; ++y)
                for (int x = 0; x < 50; ++x) picture->MaskAt(x, y) = static_cast<std::uint8_t>((x + y) % 3 * 127);
        }
        backdrop->AddFrame(std::move(picture));
        backdrop->SetPosition(c.x, c.y, 5);
        screen.AddClip(backdrop);
        OClip* mover = SolidClip(6, 6, 0x00FF00);
        mover->SetPosition(10, 12, 0);
        screen.AddClip(mover);
        OEngine* top = nullptr;
        screen.Open(&top);
        screen.Tick(30);
        mover->vx = 3;
        screen.Tick(30);  // the mover's old and new places only
        const std::vector<std::uint32_t> dirty = fake.video->framebuffer;
        screen.Redraw();
        EXPECT_EQ(dirty, fake.video->framebuffer);
        screen.Close(0);
    }
}

// A cluster of round, soft-edged sprites drawn at fractions of a pixel, each
// in front of others, drifting at different speeds over a backdrop, with
// a few far from the rest: after every tick the dirty redraw's window must
// show exactly what a full redraw shows, however the changed area is cut up.
TEST_F(EngineTest, ADirtyRedrawOfAMovingClusterShowsWhatAFullRedrawShows) {
    OEngine screen(&window, 0, 0, 240, 200);
    screen.redrawMode = OEngine::kDirtyRedraw;
    screen.backgroundColour = 0x0000FF;
    auto* backdrop = new OClip;
    backdrop->AddFrame(PatternBitmap(220, 180));
    backdrop->SetPosition(5, 5, 100);
    screen.AddClip(backdrop);
    std::vector<OClip*> balls;
    for (int i = 0; i < 14; ++i) {
        const int side = 20 + (i * 7) % 23;
        auto picture = SolidBitmap(side, side, 0x102030 * (i + 1) & 0xFFFFFF);
        picture->CreateMask();
        const double centre = (side - 1) / 2.0, radius = side / 2.0 - 1;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const double d = std::hypot(x - centre, y - centre) - radius;  // soft over two pixels
                picture->MaskAt(x, y) = static_cast<std::uint8_t>(std::clamp(d * 127.0 + 127.0, 0.0, 255.0));
            }
        auto* ball = new OClip;
        ball->AddFrame(std::move(picture));
        ball->subPixel = true;
        const bool far = i >= 11;
        ball->SetPosition(far ? 170 + (i - 11) * 3.3 : 60 + (i % 4) * 13.7,
                          far ? 20 + (i - 11) * 55.1 : 50 + (i / 4) * 17.3, i % 5);
        ball->vx = 0.37 * ((i % 3) - 1) + 0.11 * i;
        ball->vy = 0.29 * ((i % 4) - 1.5);
        screen.AddClip(ball);
        balls.push_back(ball);
    }
    OEngine* top = nullptr;
    screen.Open(&top);
    for (int tick = 0; tick < 40; ++tick) {
        SCOPED_TRACE(tick);
        screen.Tick(30);
        const std::vector<std::uint32_t> dirty = fake.video->framebuffer;
        screen.Redraw();
        ASSERT_EQ(dirty, fake.video->framebuffer);
    }
}

// Both redraw modes: a screen with two clips far apart. Ticks that change
// nothing update nothing; moving both updates once (the dirty redraw with
// both places as parts of the one update).
TEST_F(EngineTest, OneWindowUpdateATickAndNoneWhileNothingChanges) {
    struct Case {
        const char* name;
        int mode;
        std::size_t partsWhenBothMove;
    };
    const Case cases[] = {{"full redraw", OEngine::kFullRedraw, 1}, {"dirty redraw", OEngine::kDirtyRedraw, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OEngine screen(&window, 0, 0, 300, 200);
        screen.redrawMode = c.mode;
        OClip* left = SolidClip(10, 10, 0xFF0000);
        left->SetPosition(10, 10);
        screen.AddClip(left);
        OClip* right = SolidClip(10, 10, 0x00FF00);
        right->SetPosition(200, 150);
        screen.AddClip(right);
        OEngine* top = nullptr;
        screen.Open(&top);
        screen.Tick(30);  // the dirty redraw's first tick draws every clip once
        fake.video->updates = 0;
        for (int i = 0; i < 5; ++i) screen.Tick(30);
        EXPECT_EQ(fake.video->updates, 0) << "nothing changed";
        fake.video->presents.clear();
        left->x += 3;
        right->y += 2;
        screen.Tick(30);
        EXPECT_EQ(fake.video->updates, 1);
        EXPECT_EQ(fake.video->presents.size(), c.partsWhenBothMove);
        EXPECT_EQ(fake.video->PixelAt(13, 15), 0xFF0000u);
        EXPECT_EQ(fake.video->PixelAt(205, 161), 0x00FF00u);
        screen.Tick(30);
        EXPECT_EQ(fake.video->updates, 1) << "still again";
    }
}

TEST_F(EngineTest, RemovedClipsRepaintTheirPlace) {
    OEngine screen(&window, 0, 0, 200, 200);
    OClip* clip = OpenWithRedClip(screen);
    EXPECT_EQ(fake.video->PixelAt(15, 15), 0xFF0000u);
    clip->lifetime = 1;
    screen.Tick(30);
    EXPECT_TRUE(screen.drawList.empty());
    EXPECT_EQ(fake.video->PixelAt(15, 15), 0x0000FFu);
}

TEST_F(EngineTest, FarClipsAreDrawnFirst) {
    OEngine screen(&window, 0, 0, 100, 100);
    OClip* near = SolidClip(10, 10, 0x00FF00);
    OClip* far = SolidClip(10, 10, 0xFF0000);
    near->depth = 1;
    far->depth = 5;
    screen.AddClip(near);
    screen.AddClip(far);
    OEngine* current = nullptr;
    screen.Open(&current);  // sorts by depth and draws
    EXPECT_EQ(screen.drawList[0].get(), far);
    EXPECT_EQ(fake.video->PixelAt(5, 5), 0x00FF00u);
}

// Clips of equal depth are drawn in the order they were added, at every
// sort: a list already in order is left as it is (a game screen sorts each
// tick, and one overlay lies over another of its depth). The list is long
// enough for a sort that is not stable to shuffle its equal depths.
TEST_F(EngineTest, EqualDepthsKeepTheOrderTheyWereAddedInAtEverySort) {
    OEngine screen(&window, 0, 0, 100, 100);
    std::vector<const OClip*> added;
    for (int i = 0; i < 60; ++i) {
        OClip* clip = SolidClip(10, 10, 0x010101 * i);
        clip->depth = (i * 7) % 3;  // 0, 1, 2, 0, ...: far and near clips mixed
        screen.AddClip(clip);
        added.push_back(clip);
    }
    std::vector<const OClip*> expected;
    for (int depth = 2; depth >= 0; --depth)
        for (const OClip* clip : added)
            if (clip->depth == depth) expected.push_back(clip);
    for (int sort = 0; sort < 5; ++sort) {
        screen.SortByDepth();
        std::vector<const OClip*> order;
        for (const auto& clip : screen.drawList) order.push_back(clip.get());
        EXPECT_EQ(order, expected) << "sort " << sort;
    }
}

TEST_F(EngineTest, OpeningAndClosingHandControlAndAResultBack) {
    RecordingScreen game(&window, 0, 0, 800, 600);
    OEngine* current = nullptr;
    game.Open(&current);
    ASSERT_EQ(current, &game);
    EXPECT_EQ(game.parentScreen, nullptr);

    OEngine dialog(&window, 100, 100, 200, 100);
    ProbeControl* button = AddProbe(dialog, 10, 10);
    fake.video->cursorX = 115;
    fake.video->cursorY = 115;
    dialog.Open(&current);
    EXPECT_EQ(current, &dialog);
    EXPECT_EQ(dialog.parentScreen, &game);
    EXPECT_TRUE(game.skipRedraw);  // the game's tick must not draw over the dialog
    EXPECT_EQ(button->moves, 1);   // hover state set at once from the pointer

    const auto presentsBefore = fake.video->presents.size();
    dialog.Close(2);
    EXPECT_EQ(current, &game);
    ASSERT_EQ(game.closed.size(), 1u);
    EXPECT_EQ(game.closed[0], (std::pair<OEngine*, int>{&dialog, 2}));
    EXPECT_GT(fake.video->presents.size(), presentsBefore);  // the game was redrawn
    EXPECT_EQ(dialog.backBuffer, nullptr);
    EXPECT_TRUE(dialog.skipRedraw);
    EXPECT_EQ(dialog.parentScreen, nullptr);

    // A screen opened with nothing below it restores nothing when it closes.
    game.Close(0);
    EXPECT_EQ(current, &game);
}

TEST_F(EngineTest, SkipRedrawSkipsOneEndOfTickDraw) {
    OEngine screen(&window, 0, 0, 100, 100);
    OEngine* current = nullptr;
    screen.Open(&current);
    fake.video->presents.clear();
    screen.skipRedraw = true;
    screen.Tick(30);
    EXPECT_TRUE(fake.video->presents.empty());
    screen.Tick(30);
    EXPECT_EQ(fake.video->presents.size(), 1u);
}

TEST_F(EngineTest, AReleaseOverThePressedControlFiresItOnce) {
    RecordingScreen screen(&window, 100, 100, 200, 200);
    ProbeControl* a = AddProbe(screen, 10, 10);
    ProbeControl* b = AddProbe(screen, 50, 10);
    // Press on a, move off and back, release on a.
    EXPECT_EQ(screen.OnLButtonDown(115, 115), a);
    EXPECT_EQ(screen.OnMouseMove(300, 300), nullptr);
    EXPECT_EQ(screen.OnMouseMove(115, 115), a);
    EXPECT_EQ(screen.OnLButtonUp(115, 115), a);
    EXPECT_EQ(screen.clicked, (std::vector<OClipControl*>{a}));
    // Press on a, release on b: b is over the point but was not pressed.
    screen.OnLButtonDown(115, 115);
    EXPECT_EQ(screen.OnLButtonUp(155, 115), b);
    EXPECT_EQ(screen.clicked.size(), 1u);
    EXPECT_FALSE(a->pressed);
    // Hidden controls get nothing.
    a->visible = false;
    EXPECT_EQ(screen.OnLButtonDown(115, 115), nullptr);
}

TEST_F(EngineTest, TabMovesTheFocusAndWraps) {
    OEngine screen(&window, 0, 0, 200, 200);
    ProbeControl* first = AddProbe(screen, 0, 0);
    ProbeControl* second = AddProbe(screen, 20, 0);
    screen.OnKeyDown(plat::vk::Tab, 0);  // nothing focused: nothing happens
    EXPECT_FALSE(first->focused || second->focused);
    first->focused = true;
    screen.OnKeyDown(plat::vk::Tab, 0);
    EXPECT_FALSE(first->focused);
    EXPECT_TRUE(second->focused);
    screen.OnKeyDown(plat::vk::Tab, 0);
    EXPECT_TRUE(first->focused);
    EXPECT_FALSE(second->focused);
    EXPECT_TRUE(first->keys.empty());  // Tab is not forwarded
}

TEST_F(EngineTest, KeysAndCharactersGoToFocusedControlsAndPasteKeysPaste) {
    OEngine screen(&window, 0, 0, 200, 200);
    ProbeControl* field = AddProbe(screen, 0, 0);
    ProbeControl* other = AddProbe(screen, 20, 0);
    field->focused = true;
    screen.OnKeyDown(plat::vk::Left, 0);
    screen.OnChar(0xE9, 0);
    EXPECT_EQ(field->keys, (std::vector<int>{plat::vk::Left}));
    EXPECT_EQ(field->chars, "\xE9");
    EXPECT_TRUE(other->keys.empty() && other->chars.empty());

    fake.video->clipboard = std::string(150, 'p');
    for (int key : {int('V'), plat::vk::Insert, plat::vk::Numpad0}) {
        field->chars.clear();
        screen.OnKeyDown(key, plat::kModCtrl);
        EXPECT_EQ(field->chars, std::string(100, 'p')) << key;
    }
    field->keys.clear();
    screen.OnKeyDown('V', 0);  // without Ctrl: an ordinary key
    EXPECT_EQ(field->keys, (std::vector<int>{'V'}));
}
