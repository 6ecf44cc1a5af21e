// How often the game screen updates the window, and how much of it: at most
// once a tick, only the changed places rather than one box round them, and
// while paused nothing of the field but its blinking line (the engine's own
// rules are in test_engine.cpp). Each update waits for the display, so these
// are the costs of every tick.
#include <gtest/gtest.h>

#include <algorithm>

#include "field_builder.h"
#include "field_screen_fixture.h"

namespace {

using field_screen::FieldScreenTest;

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
    long long drawnArea = 0, boundingArea = 0;
    for (int i = 0; i < 60; ++i) {
        const int before = fake.video->updates;
        fake.video->presents.clear();
        current->Tick(kTick);
        EXPECT_LE(fake.video->updates - before, 1) << "tick " << i;
        updatingTicks += fake.video->updates - before;
        // The parts of one update never overlap, and together they are
        // smaller than the one box round them all.
        const auto& parts = fake.video->presents;
        if (parts.empty()) continue;
        ORect bounding{parts[0].part.left, parts[0].part.top, parts[0].part.right, parts[0].part.bottom};
        for (std::size_t a = 0; a < parts.size(); ++a) {
            const auto& p = parts[a].part;
            drawnArea += static_cast<long long>(p.right - p.left) * (p.bottom - p.top);
            bounding = {std::min(bounding.left, p.left), std::min(bounding.top, p.top),
                        std::max(bounding.right, p.right), std::max(bounding.bottom, p.bottom)};
            for (std::size_t b = a + 1; b < parts.size(); ++b) {
                const auto& q = parts[b].part;
                EXPECT_FALSE(p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom)
                    << "tick " << i << ": parts " << a << " and " << b << " overlap";
            }
        }
        boundingArea += static_cast<long long>(bounding.right - bounding.left) * (bounding.bottom - bounding.top);
    }
    EXPECT_GT(updatingTicks, 0) << "the field's cursor and atoms were drawn";
    EXPECT_LT(drawnArea, boundingArea * 9 / 10) << "the changed area is drawn as one box";

    game->Pause();
    Ticks(2);  // the veil comes
    const OClip* line = game->PauseOverlays()[1];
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
