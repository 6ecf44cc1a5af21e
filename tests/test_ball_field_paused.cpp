// A paused game's ticks leave the field's clips as the last mirroring made
// them, unless something has changed since: what the screen shows after
// each tick must be what a mirroring made then would show.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "field_builder.h"
#include "field_screen_fixture.h"
#include "platform/events.h"

namespace {

using field_screen::FieldScreenTest;

// What the screen's draw list shows: each clip in drawing order, with its
// place, depth, frame and visibility.
using Shown = std::vector<std::tuple<const OClip*, double, double, double, int, bool>>;
Shown ShownBy(const OEngine& screen) {
    Shown shown;
    for (const auto& clip : screen.drawList)
        shown.emplace_back(clip.get(), clip->x, clip->y, clip->depth, clip->frame, clip->visible);
    return shown;
}

// Ticks, and after each compares what the screen shows with what it shows
// once the sprites are mirrored again (saving the field's settings mirrors
// them and changes nothing).
void ExpectTicksShowTheField(CBallField& game, const char* after) {
    for (int i = 0; i < 3; ++i) {
        game.Tick(30);
        const Shown ticked = ShownBy(game);
        OConfig scratch;
        game.SaveFieldSettings(scratch);
        EXPECT_EQ(ticked, ShownBy(game)) << "tick " << i << " after " << after;
    }
}

TEST_F(FieldScreenTest, APausedGameShowsWhatAFreshMirroringShows) {
    Start();
    CField& field = Field();
    ASSERT_TRUE(TickUntil([&] { return field_screen::LauncherReady(field); }));
    fake.video->cursorX = fake.video->cursorY = 300;
    game->OnMouseMove(300, 300);
    Ticks(5);
    game->Pause();

    struct Event {
        const char* name;
        std::function<void()> act;
        bool pausedAfter;
    };
    const Event events[] = {
        {"the pause", [] {}, true},
        {"a mouse move", [&] { game->OnMouseMove(200, 250); }, true},
        {"a dialog opened and closed",
         [&] {
             dialogs.Open(DialogId::Help);
             ASSERT_STREQ(OpenDialog(), "help");
             Ticks(2);
             CloseDialog();
         },
         true},
        // A change of the field the screen did not ask for (arranged here):
        // the field's change count tells.
        {"an atom moved",
         [&] {
             CMolecule& atom = *FieldBuilder::World(field).atoms.front();
             atom.sprite.x += 7;
             atom.sprite.depth -= 0.5;
         },
         true},
        {"F5 (the field lost, the game resumed)", [&] { game->OnKeyDown(plat::vk::F5, 0); }, false},
        {"playing again", [] {}, false},
    };
    for (const Event& event : events) {
        event.act();
        EXPECT_EQ(game->session.paused(), event.pausedAfter) << event.name;
        ExpectTicksShowTheField(*game, event.name);
    }
}

// The pause's two overlays share a depth; the line that says how to go on
// lies over the veil at every tick.
TEST_F(FieldScreenTest, ThePausesLineLiesOverItsVeilAtEveryTick) {
    Start();
    ASSERT_TRUE(TickUntil([&] { return field_screen::LauncherReady(Field()); }));
    game->Pause();
    const OClip* veil = game->PauseOverlays()[0];
    const OClip* line = game->PauseOverlays()[1];
    ASSERT_TRUE(veil && line);
    auto place = [&](const OClip* clip) {
        for (std::size_t i = 0; i < game->drawList.size(); ++i)
            if (game->drawList[i].get() == clip) return i;
        return game->drawList.size();
    };
    for (int i = 0; i < 40; ++i) {
        game->Tick(kTick);
        EXPECT_LT(place(veil), place(line)) << "tick " << i;
    }
}

}  // namespace
