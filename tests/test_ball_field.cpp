// The game screen with its field: start-up and its failures, the field's
// sprites mirrored into clips, the panel displays, the message and the 3D
// cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/container.h"
#include "data/data_files.h"
#include "field_builder.h"
#include "field_screen_fixture.h"
#include "game/field_bot.h"

namespace {

using field_screen::FieldScreenTest;
using field_screen::SpriteColour;

// What a start with a missing or bad file shows, and how it ends.
TEST_F(FieldScreenTest, StartUpFailuresShowTheirMessageAndEndTheProcess) {
    auto refuse = [] {
        // A readable configuration the simulation cannot run on: no velocity range.
        std::string text;
        ASSERT_TRUE(ReadEncryptedFile("quarkfall.cfg", text, kResourceKeyText));
        OConfig store;
        store.Parse(text);
        store.SetInt("vx", 0);
        ASSERT_TRUE(WriteEncryptedFile("quarkfall.cfg", store.ToText(), kResourceKeyText));
    };
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* message;
        int exitCode;
    };
    const Case cases[] = {
        {"no configuration", [] { std::filesystem::remove("quarkfall.cfg"); }, CBallField::kResourcesMessage,
         kExitResourcesUnreadable},
        {"damaged configuration", [] { std::ofstream("quarkfall.cfg", std::ios::binary) << "not a container"; },
         CBallField::kResourcesMessage, kExitResourcesUnreadable},
        {"refused configuration", refuse, CBallField::kResourcesMessage, kExitResourcesUnreadable},
        {"no clp/3.clp", [] { std::filesystem::remove("clp/3.clp"); }, CBallField::kFilesMissingMessage,
         kExitFileMissing},
        {"no clp/7.clp (the cursor)", [] { std::filesystem::remove("clp/7.clp"); }, CBallField::kFilesMissingMessage,
         kExitFileMissing},
    };
    for (const Case& c : cases) {
        field_screen::WriteFieldFiles();
        c.spoil();
        fake.video->messageBoxes.clear();
        int exitCode = -1;
        try {
            CBallField screen(&window, 0, 0, 800, 600, &dialogs);
            screen.Init();
        } catch (const FatalExitCalled& e) {
            exitCode = e.exitCode;
        }
        EXPECT_EQ(exitCode, c.exitCode) << c.what;
        ASSERT_EQ(fake.video->messageBoxes.size(), 1u) << c.what;
        EXPECT_EQ(fake.video->messageBoxes[0].text, c.message) << c.what;
    }
    EXPECT_EQ(std::string(CBallField::kResourcesMessage),
              "Unable loading game resources! (\"quarkfall.cfg\")\n Please reinstall.");
    EXPECT_EQ(std::string(CBallField::kFilesMissingMessage), "Some files was not found. Please reinstall.");
}

TEST_F(FieldScreenTest, StartsANewGameWithItsSpriteSetsDisplaysAndSounds) {
    Start();
    for (int set = 0; set < 7; ++set) {
        ASSERT_NE(game->SpriteSet(set), nullptr);
        EXPECT_EQ(game->SpriteSet(set)->frameCount, CSprite::kFrameCount) << set;
        // Frame k is k + 1 pixels wide (scaled with a 1-pixel border), centred in the box.
        EXPECT_EQ(game->SpriteSet(set)->frames[40]->xOffset, (CSprite::kBox - 43) / 2) << set;
    }
    // A new field: Ndop atoms flying in and the launcher atom.
    const int atoms = AtomsCount(Field());
    EXPECT_EQ(atoms, FieldBuilder::Global(Field()).cfg.Ndop + 1);
    // The field judges presses by the screen's own top strip.
    ASSERT_NE(game->Frame().topStrip, nullptr);
    EXPECT_EQ(Field().Global().topStrip, game->Frame().topStrip->height);
    EXPECT_TRUE(FieldBuilder::World(Field()).waveAppear);
    // The atoms display shows their number on its three digits.
    ASSERT_EQ(game->atomsDisplay()->digits.size(), 3u);
    EXPECT_EQ(game->atomsDisplay()->digits[0]->x, 642);
    EXPECT_EQ(game->atomsDisplay()->digits[0]->y, 537);
    for (int p = 0, rest = atoms; p < 3; ++p, rest /= 10)
        EXPECT_EQ(game->atomsDisplay()->digits[2 - p]->subClip, rest % 10) << p;
    ASSERT_EQ(game->attemptsDisplay()->digits.size(), 2u);
    EXPECT_EQ(game->attemptsDisplay()->digits[0]->x, 742);
    struct Place {
        const OClip* clip;
        double x, y, depth;
    };
    for (const Place& p : {Place{game->levelIndicator(), 603, 10, -5}, Place{game->dangerIndicator(), 625, 527, -5},
                           Place{game->message(), 30, 40, -50}}) {
        ASSERT_NE(p.clip, nullptr);
        EXPECT_EQ(p.clip->x, p.x);
        EXPECT_EQ(p.clip->y, p.y);
        EXPECT_EQ(p.clip->depth, p.depth);
    }
    EXPECT_FALSE(game->message()->visible);
    EXPECT_EQ(game->backdropLayer(), nullptr) << "the shipped configuration has no backdrop layer";
    EXPECT_EQ(game->gameSounds().waves().size(), 6u);
    EXPECT_EQ(game->gameSounds().waves().count(2), 0u);
}

// Both sound sets are read while the screen is built, but the sound device
// (slow to probe when there is none) opens only once the screen has ticked,
// its first frame shown, and then serves both sets.
TEST_F(FieldScreenTest, TheSoundDeviceOpensAtTheFirstTickAfterTheFirstFrame) {
    Start();
    EXPECT_FALSE(fake.audio->opened);
    EXPECT_EQ(game->gameSounds().waves().size(), 6u);
    EXPECT_TRUE(fake.audio->samples.empty());
    Ticks(1);
    EXPECT_TRUE(fake.audio->opened);
    for (const OSound* sounds : {&InterfaceSounds(), &game->gameSounds()}) {
        EXPECT_FALSE(sounds->directSoundPending());
        EXPECT_EQ(sounds->directSoundOn(), 1);
        for (const auto& [id, wave] : sounds->waves()) EXPECT_NE(wave.soundData, nullptr) << id;
    }
}

// The configuration's "cube" asks for a flat layer over the field backdrop
// picture, behind every atom.
TEST_F(FieldScreenTest, TheCubeKeyBuildsTheBackdropLayerBehindTheAtoms) {
    std::string text;
    ASSERT_TRUE(ReadEncryptedFile("quarkfall.cfg", text, kResourceKeyText));
    OConfig store;
    store.Parse(text);
    store.SetInt("cube", 1);
    ASSERT_TRUE(WriteEncryptedFile("quarkfall.cfg", store.ToText(), kResourceKeyText));
    Start();
    const OClip* layer = game->backdropLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->width, 600);
    EXPECT_EQ(layer->height, 600);
    EXPECT_EQ(screen_fixtures::ShownColour(layer), CBallField::kBackgroundColour);
    EXPECT_LT(layer->depth, game->Frame().fieldBackdrop->depth);
    Field().VisitSprites([&](const CSprite& s) { EXPECT_LT(s.depth, layer->depth); });
}

// Every sprite record has one clip that shows it; clips follow their records
// and go with them.
TEST_F(FieldScreenTest, MirrorsEverySpriteRecordIntoAClip) {
    Start();
    CField& field = Field();
    auto expectMirrored = [&](const char* when) {
        int records = 0;
        field.VisitSprites([&](const CSprite& s) {
            ++records;
            const OClip* clip = game->ClipOf(s.id);
            ASSERT_NE(clip, nullptr) << when << " sprite " << s.id;
            EXPECT_EQ(clip->frame, s.frame) << when;
            EXPECT_EQ(clip->x, s.x) << when;
            EXPECT_EQ(clip->y, s.y) << when;
            EXPECT_EQ(clip->depth, s.depth) << when;
            EXPECT_EQ(clip->visible, s.visible) << when;
            EXPECT_TRUE(clip->stopped) << when;
            EXPECT_FALSE(clip->moving) << when;
        });
        // Nothing else of the field is in the draw list.
        int mirrored = 0;
        for (const auto& clip : game->drawList)
            field.VisitSprites([&](const CSprite& s) { mirrored += game->ClipOf(s.id) == clip.get(); });
        EXPECT_EQ(mirrored, records) << when;
        EXPECT_TRUE(std::is_sorted(game->drawList.begin(), game->drawList.end(), [](const auto& a, const auto& b) {
            return a->depth > b->depth;
        })) << when;
    };
    expectMirrored("at the start");
    ASSERT_TRUE(TickUntil([&] { return field_screen::LauncherReady(field); }));
    expectMirrored("in play");

    // A new atom gets a clip of its colour's set, drawn sub-pixel.
    FieldBuilder::AddAtom(field, false);
    CMolecule& atom = *FieldBuilder::World(field).atoms.back();
    game->Tick(kTick);
    OClip* clip = game->ClipOf(atom.sprite.id);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->subPixel);
    EXPECT_EQ(clip->frames[atom.sprite.frame]->store, game->SpriteSet(atom.m_color)->frames[atom.sprite.frame]->store);
    expectMirrored("after an atom came");

    // Moved and re-framed with its atom: the frontmost atom shows its colour
    // at its projected centre on the window.
    atom.isAppearEffect = false;
    atom.pos = {0, 0, 230};
    atom.vel = {};
    Ticks(2);  // the size follows the depth of the placement before
    expectMirrored("after it moved");
    EXPECT_GT(clip->frame, 40) << "near the viewer it is drawn large";
    game->Redraw();
    const OVector centre = Project(field, atom.pos);
    EXPECT_TRUE(field_screen::Near(fake.video->PixelAt(static_cast<int>(centre.x), static_cast<int>(centre.y)),
                                   SpriteColour(atom.m_color)));

    // Removed with its atom.
    const std::uint32_t id = atom.sprite.id;
    FieldBuilder::DeleteAtomAt(field, FieldBuilder::World(field).IndexOf(&atom));
    game->Tick(kTick);
    EXPECT_EQ(game->ClipOf(id), nullptr);
    EXPECT_TRUE(
        std::none_of(game->drawList.begin(), game->drawList.end(), [&](const auto& c) { return c.get() == clip; }));
    expectMirrored("after it was removed");

    // The preview atom on the panel stands still: drawn whole-pixel.
    ASSERT_TRUE(TickUntil([&] { return field.Preview() != nullptr; }));
    EXPECT_FALSE(game->ClipOf(field.Preview()->sprite.id)->subPixel);
}

// The 3D cursor follows the mouse over the field while playing.
TEST_F(FieldScreenTest, TheThreeDCursorShowsOverTheFieldWhilePlaying) {
    Start();
    CField& field = Field();
    ASSERT_TRUE(TickUntil([&] { return field_screen::LauncherReady(field); }));
    struct Case {
        const char* what;
        int x, y;
        bool cursor3d, pause, demo;
        bool shown;
    };
    const Case cases[] = {
        {"over the field", 300, 200, true, false, false, true},
        {"at the field's edge", 595, 200, true, false, false, false},
        {"option off", 300, 200, false, false, false, false},
        {"paused", 300, 200, true, true, false, false},
        {"demo mode", 300, 200, true, false, true, false},
    };
    for (const Case& c : cases) {
        game->session.SetCursor3d(c.cursor3d);
        fake.video->cursorX = c.x;
        fake.video->cursorY = c.y;
        game->OnMouseMove(c.x, c.y);
        if (c.pause) game->Pause();
        if (c.demo) game->StartDemo();
        game->Tick(kTick);
        const OClip* cursor = game->ClipOf(FieldBuilder::Cursor(field).id);
        ASSERT_NE(cursor, nullptr) << c.what;
        EXPECT_EQ(cursor->visible, c.shown) << c.what;
        if (c.shown) {
            EXPECT_EQ(cursor->x, c.x - CSprite::kHalfBox) << c.what;
            EXPECT_EQ(cursor->y, c.y - CSprite::kHalfBox) << c.what << ": centred on the point";
            EXPECT_EQ(cursor->depth, 1.0) << c.what << ": in front of every atom";
            EXPECT_TRUE(field_screen::Near(field_screen::CentreColour(cursor), SpriteColour(CSprite::kCursorSet)))
                << c.what;
        }
        if (c.pause) game->Resume();
        if (c.demo) game->StopDemo();
    }
}

// A one-frame background clip of one colour in place of a generated picture.
void InstallBackground(int number, int width, int height, int colour) {
    auto clip = std::make_unique<OClip>();
    clip->AddFrame(SolidBitmap(width, height, colour));
    SharedResources().backgroundClips[number - kFirstBackgroundClip] = std::move(clip);
}

// While a press would not fire (the shot still out, the next launcher atom
// still growing) a ring stands round the launcher; it goes when a press
// fires again. A press while it shows fires nothing.
TEST_F(FieldScreenTest, ARingRoundTheLauncherShowsWhileAPressWouldNotFire) {
    InstallBackground(23, 20, 20, 0xFFB43C);
    Start();
    CField& field = Field();
    ASSERT_TRUE(TickUntil([&] { return field.LauncherReady(); }));
    game->Tick(kTick);
    const OClip* cue = game->launcherCue();
    ASSERT_NE(cue, nullptr);
    EXPECT_FALSE(cue->visible) << "ready: no ring";
    const CSprite& launcher = FieldBuilder::World(field).fireBall->sprite;
    EXPECT_NEAR(cue->x + cue->width / 2.0, launcher.x + CSprite::kHalfBox, 1) << "centred on the launcher";
    EXPECT_NEAR(cue->y + cue->height / 2.0, launcher.y + CSprite::kHalfBox, 1) << "centred on the launcher";
    const double cueX = cue->x, cueY = cue->y;
    Click(300, 200);
    ASSERT_TRUE(field_screen::ShotFlying(field));
    Ticks(3);
    EXPECT_EQ(cue->x, cueX) << "the ring stays at the launcher while the shot flies";
    EXPECT_EQ(cue->y, cueY);
    int refused = 0, shownTicks = 0;
    while (!field.LauncherReady() && shownTicks < 1000) {
        game->Tick(kTick);
        EXPECT_EQ(cue->visible, !field.LauncherReady()) << "tick " << shownTicks;
        // A press now is refused, and the ring stays.
        if (cue->visible && shownTicks % 10 == 5) {
            const CMolecule* before = FieldBuilder::World(field).fireBall;
            const OVector velocity = before ? before->vel : OVector{};
            ASSERT_FALSE(field.LauncherReady());
            Click(300, 200);
            const CMolecule* after = FieldBuilder::World(field).fireBall;
            const bool fired = after && (after == before ? !(after->vel == velocity) : !(after->vel == OVector{}));
            EXPECT_FALSE(fired) << "a refused press fires nothing";
            ++refused;
        }
        ++shownTicks;
    }
    EXPECT_TRUE(field.LauncherReady());
    EXPECT_GT(refused, 0) << "the ring was seen while presses were refused";
    game->Tick(kTick);
    EXPECT_FALSE(cue->visible) << "ready again: the ring goes";
    game->Pause();
    game->Tick(kTick);
    EXPECT_FALSE(cue->visible) << "paused: the veil covers the field, no ring";
    game->Resume();
}

// When a colour goes (the score doubles) a banner shows over the field for
// a moment and removes itself; more colours (a new field) show none.
TEST_F(FieldScreenTest, AColourClearedBannerShowsForAMoment) {
    InstallBackground(26, 40, 20, 0xFFD25A);
    Start();
    CField& field = Field();
    ASSERT_TRUE(TickUntil([&] { return field_screen::LauncherReady(field); }));
    EXPECT_EQ(game->colourClearedCue(), nullptr) << "no colour gone yet";
    const int colours = FieldBuilder::Global(field).Mode().gm_color;
    ASSERT_GT(colours, 1);
    FieldBuilder::Global(field).Mode().gm_color = colours - 1;  // as when the field finds a colour gone
    game->Tick(kTick);
    const OClip* cue = game->colourClearedCue();
    ASSERT_NE(cue, nullptr);
    EXPECT_TRUE(cue->visible);
    EXPECT_EQ(cue->x + cue->width / 2, 292) << "centred over the field";
    Ticks(1000 / kTick);
    EXPECT_NE(game->colourClearedCue(), nullptr) << "still there after a second";
    Ticks(1000 / kTick);
    EXPECT_EQ(game->colourClearedCue(), nullptr) << "gone after two";
    FieldBuilder::Global(field).Mode().gm_color = colours;
    game->Tick(kTick);
    EXPECT_EQ(game->colourClearedCue(), nullptr) << "more colours: no banner";
}

// The legend lists the colours in play: over the legend's atom of each
// colour that neither an atom of the field nor the next atom has, its empty
// socket (frame c of background 46) shows; while the field is over the
// legend keeps what it showed.
TEST_F(FieldScreenTest, TheLegendShowsOnlyTheColoursInPlay) {
    auto sockets = std::make_unique<OClip>();
    for (int colour = 0; colour < 6; ++colour) sockets->AddFrame(SolidBitmap(34, 34, 0x101010 + colour));
    SharedResources().backgroundClips[46 - kFirstBackgroundClip] = std::move(sockets);
    Start();
    CField& field = Field();
    ASSERT_TRUE(TickUntil([&] { return field.Preview() != nullptr && field_screen::LauncherReady(field); }));
    ASSERT_GE(FieldBuilder::World(field).atoms.size(), 6u);
    // Gives the atoms in turn, then the next atom, the colours of `kept`.
    auto keepOnly = [&](const std::vector<int>& kept) {
        std::size_t i = 0;
        for (auto& atom : FieldBuilder::World(field).atoms) atom->m_color = kept[i++ % kept.size()];
        FieldBuilder::PreviewAtom(field)->m_color = kept[i % kept.size()];
    };
    struct Case {
        std::vector<int> gone;
    };
    const Case cases[] = {{{}}, {{0}}, {{2, 5}}, {{1, 3, 4}}, {{0, 1, 2, 3, 4}}, {{}}};
    for (const Case& c : cases) {
        std::vector<int> kept;
        for (int colour = 0; colour < 6; ++colour)
            if (std::find(c.gone.begin(), c.gone.end(), colour) == c.gone.end()) kept.push_back(colour);
        keepOnly(kept);
        game->Tick(kTick);
        for (int colour = 0; colour < 6; ++colour) {
            const OClip* socket = game->legendSocket(colour);
            ASSERT_NE(socket, nullptr);
            const bool gone = std::find(c.gone.begin(), c.gone.end(), colour) != c.gone.end();
            EXPECT_EQ(socket->visible, gone) << "colour " << colour << " with " << c.gone.size() << " gone";
            EXPECT_EQ(socket->frame, colour);
        }
    }
    // Only the next atom keeps a colour in play.
    keepOnly({0, 1, 2, 3, 4});
    FieldBuilder::PreviewAtom(field)->m_color = 5;
    game->Tick(kTick);
    EXPECT_FALSE(game->legendSocket(5)->visible) << "the next atom's colour is in play";
    // The field over: its atoms fly out, the legend stays.
    FieldBuilder::Global(field).fieldOver = true;
    keepOnly({0});
    game->Tick(kTick);
    for (int colour = 0; colour < 6; ++colour) EXPECT_FALSE(game->legendSocket(colour)->visible) << colour;
}

// Under the next-wave display its unit: seconds in time-limited play, shots
// in strategy and in the demo (which waves by shots).
TEST_F(FieldScreenTest, TheNextWaveDisplaySaysWhatItCounts) {
    auto units = std::make_unique<OClip>();
    for (int frame = 0; frame < 2; ++frame) units->AddFrame(SolidBitmap(64, 12, 0x202020 + frame));
    SharedResources().backgroundClips[47 - kFirstBackgroundClip] = std::move(units);
    Start();
    struct Case {
        int gameKind;
        bool demo;
        int unit;  // 0 shots, 1 seconds
    };
    const Case cases[] = {{1, false, 1}, {0, false, 0}, {1, true, 0}, {0, true, 0}, {1, false, 1}};
    for (const Case& c : cases) {
        if (c.demo && !FieldBuilder::Global(Field()).demoPlay) game->StartDemo();
        if (!c.demo && FieldBuilder::Global(Field()).demoPlay) game->StopDemo();
        game->session.SetGameKind(c.gameKind);
        Ticks(2);
        ASSERT_NE(game->waveUnit(), nullptr);
        EXPECT_EQ(game->waveUnit()->frame, c.unit) << "kind " << c.gameKind << (c.demo ? ", demo" : "");
        EXPECT_TRUE(game->waveUnit()->visible);
    }
}

// An atom that bursts gets one short flash at the middle of its new
// fragments, which removes itself.
TEST_F(FieldScreenTest, AnExplosionFlashesAtItsFragmentsForAMoment) {
    InstallBackground(41, 30, 30, 0xFFF6C0);
    Start();
    CField& field = Field();
    auto flashes = [&] {
        int n = 0;
        for (const auto& clip : game->drawList) n += field_screen::CentreColour(clip.get()) == 0xFFF6C0;
        return n;
    };
    CFieldBot bot(7, 30);
    const bool exploded = TickUntil(
        [&] {
            int x = 0, y = 0;
            if (field_screen::LauncherReady(field) && bot.Decide(field, x, y)) Click(x, y);
            return !FieldBuilder::World(field).debris.empty();
        },
        4000);
    ASSERT_TRUE(exploded);
    EXPECT_EQ(flashes(), 1) << "one flash for the burst";
    // Fragments are drawn larger than the simulation's frame, within their set.
    for (const auto& f : FieldBuilder::World(field).debris) {
        const OClip* clip = game->ClipOf(f->sprite.id);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->frame, f->sprite.frame);
        EXPECT_LT(clip->frame, static_cast<int>(clip->frames.size()));
    }
    double sumX = 0, sumY = 0;
    for (const auto& f : FieldBuilder::World(field).debris)
        sumX += f->sprite.x + CSprite::kHalfBox, sumY += f->sprite.y + CSprite::kHalfBox;
    for (const auto& clip : game->drawList)
        if (field_screen::CentreColour(clip.get()) == 0xFFF6C0) {
            EXPECT_NEAR(clip->x + 15, sumX / FieldBuilder::World(field).debris.size(), 1.5)
                << "at the fragments' middle";
            EXPECT_NEAR(clip->y + 15, sumY / FieldBuilder::World(field).debris.size(), 1.5);
        }
    // Atoms of a group burst one after another, each with its flash; every
    // flash goes after a moment, and once the fragments are gone none stays.
    ASSERT_TRUE(TickUntil([&] {
        for (const auto& clip : game->drawList)
            if (field_screen::CentreColour(clip.get()) == 0xFFF6C0) {
                EXPECT_LE(clip->lifetime, 240);
            }
        return FieldBuilder::World(field).debris.empty();
    }));
    Ticks(300 / kTick);
    EXPECT_EQ(flashes(), 0) << "gone after a moment";
}

// The last colour's message follows the count of shots left and goes with
// a new game.
TEST_F(FieldScreenTest, TheFinalPhaseMessageShowsTheShotsLeft) {
    Start();
    CField& field = Field();
    ASSERT_TRUE(TickUntil([&] { return field_screen::LauncherReady(field); }));
    FieldBuilder::Global(field).Mode().gm_color = 0;
    FieldBuilder::Global(field).Nbad = 5;
    FieldBuilder::World(field).badShoots = 2;
    game->Tick(kTick);
    EXPECT_TRUE(game->message()->visible);
    EXPECT_EQ(game->messageText(), "You have 3 unsuccessful attemps to explode all atoms");
    FieldBuilder::World(field).badShoots = 3;
    game->Tick(kTick);
    EXPECT_EQ(game->messageText(), "You have 2 unsuccessful attemps to explode all atoms");
    // The label drawn round the text stands centred over the field (x 300).
    OBitmap& page = *game->message()->frames[0];
    int left = page.Width(), right = -1;
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x)
            if (page.GetPixel(x, y) != 0xFF00FF) left = std::min(left, x), right = std::max(right, x);
    ASSERT_GE(right, left);
    EXPECT_NEAR(game->message()->x + (left + right + 1) / 2.0, 300, 3);
    game->NewGame();
    EXPECT_FALSE(game->message()->visible);
    // Nor does it stay, with its count over, behind the game-over screen.
    ASSERT_TRUE(TickUntil([&] { return field_screen::LauncherReady(field); }));
    FieldBuilder::Global(field).Mode().gm_color = 0;
    FieldBuilder::Global(field).Nbad = 5;
    game->Tick(kTick);
    ASSERT_TRUE(game->message()->visible);
    game->GameOver();
    EXPECT_FALSE(game->message()->visible) << "hidden behind the game-over screen";
}

// The danger indicator shows how full the field is; the level indicator the
// level.
TEST_F(FieldScreenTest, TheIndicatorsShowDangerAndLevel) {
    Start();
    CField& field = Field();
    const int nmax = FieldBuilder::Global(field).cfg.Nmax;
    struct Case {
        int atoms, danger;
    };
    for (const Case& c : {Case{nmax / 3 + 1, 0}, Case{nmax / 3 + 2, 1}, Case{2 * (nmax / 3) + 2, 2}}) {
        while (AtomsCount(field) > c.atoms) FieldBuilder::DeleteAtomAt(field, AtomsCount(field) - 1);
        while (AtomsCount(field) < c.atoms) FieldBuilder::AddAtom(field, false);
        FieldBuilder::UpdateDangerIndicator(field);
        EXPECT_EQ(game->dangerIndicator()->frame, c.danger) << c.atoms;
        EXPECT_TRUE(game->dangerIndicator()->stopped);
    }
    game->session.SetLevel(2);
    game->NewGame();
    EXPECT_EQ(game->levelIndicator()->frame, 2);
    EXPECT_EQ(FieldBuilder::Global(field).current_gm, 2);
}

}  // namespace
