// How often screens update the window: at most once a tick, however many
// places changed, and not at all while nothing on the screen changed (a
// paused game between two blinks of its line, a dialog standing still).
// Each update waits for the display, so these are the costs of every tick.
#include <gtest/gtest.h>

#include <vector>

#include "field_builder.h"
#include "field_screen_fixture.h"
#include "shell/engine.h"
#include "shell/window.h"
#include "test_support.h"

namespace {

using field_screen::FieldScreenTest;

struct RedrawPolicyTest : ::testing::Test {
    plat::FakePlatform fake = UseFakePlatform();
    OWindow window;
    void SetUp() override {
        window.SetFrameInterval(30);
        ASSERT_TRUE(fake.video->CreateWindow({"t", 800, 600, true, 0}));
    }
};

// Both redraw modes: a screen with two clips far apart. Ticks that change
// nothing update nothing; moving both updates once (the dirty redraw with
// both places as parts of the one update).
TEST_F(RedrawPolicyTest, OneUpdateATickAndNoneWhileNothingChanges) {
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

// The game screen while its atoms move: never more than one update a tick.
// Paused, the field stands still under its veil: of the field's square only
// the line that says how to go on is drawn again, when it blinks (the panel
// may still animate).
TEST_F(FieldScreenTest, TheGameUpdatesTheWindowOnceATickAndWhilePausedRedrawsOnlyTheBlinkingLine) {
    Start();
    CField& field = Field();
    ASSERT_TRUE(TickUntil([&] { return field_screen::LauncherReady(field); }));
    ASSERT_FALSE(FieldBuilder::World(field).atoms.empty());
    int updatingTicks = 0;
    for (int i = 0; i < 60; ++i) {
        const int before = fake.video->updates;
        current->Tick(kTick);
        EXPECT_LE(fake.video->updates - before, 1) << "tick " << i;
        updatingTicks += fake.video->updates - before;
    }
    EXPECT_GT(updatingTicks, 0) << "the field's cursor and atoms were drawn";

    game->Pause();
    Ticks(2);  // the veil comes
    const OClip* line = game->pauseOverlays[1];
    ASSERT_NE(line, nullptr);
    const ORect lineBox{static_cast<int>(line->x), static_cast<int>(line->y), static_cast<int>(line->x) + line->width,
                        static_cast<int>(line->y) + line->height};
    constexpr ORect kField{10, 10, 590, 590};
    int blinks = 0, lineRedraws = 0;
    for (int i = 0; i < 200; ++i) {
        const bool shown = line->visible;
        const int before = fake.video->updates;
        fake.video->presents.clear();
        current->Tick(kTick);
        EXPECT_LE(fake.video->updates - before, 1) << "paused tick " << i;
        blinks += line->visible != shown;
        bool lineRedrawn = false;
        for (const auto& p : fake.video->presents) {
            const ORect part{p.x + p.part.left, p.y + p.part.top, p.x + p.part.right, p.y + p.part.bottom};
            const bool inField = part.left < kField.right && kField.left < part.right && part.top < kField.bottom &&
                                 kField.top < part.bottom;
            const bool inLine = part.left >= lineBox.left && part.top >= lineBox.top && part.right <= lineBox.right &&
                                part.bottom <= lineBox.bottom;
            EXPECT_TRUE(!inField || inLine) << "paused tick " << i << ": part " << part.left << "," << part.top
                                            << " to " << part.right << "," << part.bottom;
            lineRedrawn = lineRedrawn || inLine;
        }
        lineRedraws += lineRedrawn;
    }
    EXPECT_GT(blinks, 1);
    EXPECT_EQ(lineRedraws, blinks);
    game->Resume();
}

}  // namespace
