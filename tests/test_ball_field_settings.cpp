// The field in the settings file, end to end through the main window: a game
// left with autosave on flies back at the next start and plays on; a game
// that had ended when the program was closed gives a new game; a pause, the
// gravity and the speed survive a start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "field_screen_fixture.h"
#include "platform/events.h"
#include "program/main_window.h"

namespace {

using field_screen::LauncherReady;

class FieldSettingsTest : public screen_fixtures::ScreenTest {
protected:
    static constexpr int kTick = 30;
    std::unique_ptr<OMainWindow> main;

    void SetUp() override {
        ScreenTest::SetUp();
        field_screen::WriteFieldFiles();
    }
    void TearDown() override {
        if (main) Quit();
        ScreenTest::TearDown();
    }
    // A start of the program on the test's folder (the shared clips come from
    // memory, as the shutdown before released them), the intro ended at once
    // by a key.
    void StartProgram() {
        screen_fixtures::InstallSharedClips();
        field_screen::InstallIndicatorClips();
        main = std::make_unique<OMainWindow>();
        ASSERT_TRUE(main->Create("3D Quarkfall", 800, 600, 1));
        main->OnKeyDown(plat::vk::Space, 0);
        ASSERT_EQ(main->currentScreen, main->GameScreen());
    }
    // Closing the window: demo mode left, the settings saved, screens gone.
    void Quit() {
        main->OnDestroy();
        main.reset();
    }
    CBallField& Game() { return *static_cast<CBallField*>(main->GameScreen()); }
    CField& Field() { return *Game().Field(); }
    bool TickUntil(const std::function<bool()>& until, int limit = 400) {
        for (int i = 0; i < limit && !until(); ++i) main->OnTick(kTick);
        return until();
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) main->OnTick(kTick);
    }
};

// What identifies the atoms of a field: each atom's colour and place, and
// the sizes of its molecules.
struct Atoms {
    std::vector<std::tuple<int, double, double, double>> atoms;  // colour, x, y, z
    std::vector<std::size_t> molecules;
};

// The saved field keeps places to six decimals, so two fields match when their
// atoms agree in colour and lie within a hundred-thousandth of each other.
// (Rounding both sides instead would not do: a place near a rounding step
// rounds apart.)
::testing::AssertionResult SameAtoms(const Atoms& a, const Atoms& b) {
    if (a.atoms.size() != b.atoms.size())
        return ::testing::AssertionFailure() << a.atoms.size() << " atoms against " << b.atoms.size();
    for (std::size_t i = 0; i < a.atoms.size(); ++i) {
        const auto& [ca, xa, ya, za] = a.atoms[i];
        const auto& [cb, xb, yb, zb] = b.atoms[i];
        if (ca != cb || std::fabs(xa - xb) > 1e-5 || std::fabs(ya - yb) > 1e-5 || std::fabs(za - zb) > 1e-5)
            return ::testing::AssertionFailure()
                   << "atom " << i << ": colour " << ca << " at (" << xa << ", " << ya << ", " << za
                   << ") against colour " << cb << " at (" << xb << ", " << yb << ", " << zb << ")";
    }
    if (a.molecules != b.molecules) return ::testing::AssertionFailure() << "the molecules differ";
    return ::testing::AssertionSuccess();
}
Atoms AtomsOf(const CField& field, bool restored) {
    Atoms a;
    for (const auto& atom : FieldBuilder::World(field).atoms) {
        if (atom.get() == FieldBuilder::World(field).fireBall) continue;
        const OVector p = restored ? atom->endPoint : atom->pos;
        a.atoms.emplace_back(atom->m_color, p.x, p.y, p.z);
        if (atom->isMain) a.molecules.push_back(atom->members.size());
    }
    std::sort(a.atoms.begin(), a.atoms.end());
    std::sort(a.molecules.begin(), a.molecules.end());
    return a;
}

TEST_F(FieldSettingsTest, AGameLeftWithAutosaveFliesBackAtTheNextStartAndPlaysOn) {
    StartProgram();
    Game().session.autosave = true;
    ASSERT_TRUE(TickUntil([&] { return LauncherReady(Field()); }));
    // Two shots, so that atoms have joined molecules.
    for (int shot = 0; shot < 2; ++shot) {
        main->OnMouseMove(300, 300);
        main->OnLButtonDown(300, 300);
        main->OnLButtonUp(300, 300);
        ASSERT_TRUE(TickUntil([&] { return LauncherReady(Field()) && Field().Preview(); }));
    }
    FieldBuilder::Global(Field()).score = 120;
    Game().session.SetScore(120);
    const Atoms before = AtomsOf(Field(), false);
    const int count = AtomsCount(Field());
    const int nextColour = Field().Preview()->m_color;
    const double kv = FieldBuilder::Global(Field()).kv;
    Quit();

    StartProgram();
    CField& field = Field();
    EXPECT_TRUE(FieldBuilder::World(field).restoreAppear) << "the atoms fly back to their places";
    EXPECT_EQ(AtomsCount(field), count);
    const Atoms restored = AtomsOf(field, true);
    EXPECT_TRUE(SameAtoms(restored, before));
    EXPECT_EQ(field.Preview()->m_color, nextColour);
    EXPECT_EQ(Game().session.score(), 120);
    EXPECT_EQ(FieldBuilder::Global(field).score, 120);
    EXPECT_DOUBLE_EQ(FieldBuilder::Global(field).kv, kv);
    // Every atom is shown, and the field plays on.
    field.VisitSprites([&](const CSprite& s) { EXPECT_NE(Game().ClipOf(s.id), nullptr); });
    ASSERT_TRUE(TickUntil([&] { return !FieldBuilder::World(field).restoreAppear; }));
    EXPECT_EQ(AtomsCount(field), count);
    ASSERT_TRUE(TickUntil([&] { return LauncherReady(field); }));
    main->OnLButtonDown(300, 300);
    EXPECT_TRUE(field_screen::ShotFlying(field));
    EXPECT_EQ(Game().session.score(), 120);
    EXPECT_FALSE(Game().session.gameOverShown());
}

// A field that had ended is saved empty; the next start begins a new game:
// its score starts from 0, nothing is doubled and no game over follows.
TEST_F(FieldSettingsTest, AGameThatHadEndedGivesANewGameAtTheNextStart) {
    struct Case {
        const char* what;
        bool demoBefore;     // a demo was watched, and the game came back, before it ended
        bool untilGameOver;  // closed with the game-over screen open, else during the fly-out
    };
    const Case cases[] = {
        {"during the fly-out", false, false},
        {"with the game-over screen open", false, true},
        {"during the fly-out of a game that came back after a demo", true, false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("quarkfall.dat");
        StartProgram();
        Game().session.autosave = true;
        ASSERT_TRUE(TickUntil([&] { return LauncherReady(Field()); })) << c.what;
        if (c.demoBefore) {
            Game().StartDemo();
            Ticks(5);
            main->OnKeyDown('X', 0);
            ASSERT_FALSE(Game().session.demo) << c.what;
            ASSERT_TRUE(TickUntil([&] { return LauncherReady(Field()); })) << c.what;
        }
        FieldBuilder::Global(Field()).score = 50;
        Game().session.SetScore(50);
        main->OnKeyDown(plat::vk::F5, 0);  // given up: lost, the atoms fly away
        ASSERT_TRUE(FieldBuilder::Global(Field()).fieldOver) << c.what;
        if (c.untilGameOver)
            ASSERT_TRUE(TickUntil([&] { return Game().session.gameOverShown(); })) << c.what;
        else
            Ticks(3);
        EXPECT_EQ(Game().session.score(), 50) << c.what;
        Quit();

        StartProgram();
        CField& field = Field();
        EXPECT_TRUE(FieldBuilder::World(field).waveAppear) << c.what << ": a new field flies in";
        EXPECT_FALSE(FieldBuilder::World(field).restoreAppear) << c.what;
        EXPECT_EQ(AtomsCount(field), FieldBuilder::Global(field).cfg.Ndop + 1) << c.what;
        EXPECT_EQ(Game().session.score(), 0) << c.what;
        Ticks(120);
        EXPECT_TRUE(LauncherReady(field)) << c.what;
        EXPECT_EQ(Game().session.score(), 0) << c.what << ": nothing doubled";
        EXPECT_EQ(FieldBuilder::Global(field).score, 0) << c.what;
        EXPECT_EQ(field.Global().result, 0) << c.what;
        EXPECT_FALSE(Game().session.gameOverShown()) << c.what;
        Quit();
    }
}

// A pause survives a start with the field it froze; a new game is not paused.
TEST_F(FieldSettingsTest, APauseComesBackWithItsFieldOnly) {
    for (const bool autosave : {true, false}) {
        std::filesystem::remove("quarkfall.dat");
        StartProgram();
        Game().session.autosave = autosave;
        ASSERT_TRUE(TickUntil([&] { return LauncherReady(Field()); }));
        main->OnKeyDown(plat::vk::Escape, 0);
        ASSERT_TRUE(Game().session.paused());
        Quit();

        StartProgram();
        EXPECT_EQ(Game().session.paused(), autosave) << autosave;
        EXPECT_EQ(Field().Session().paused(), autosave) << autosave;
        EXPECT_EQ(Game().PauseOverlays()[0] != nullptr, autosave) << autosave;
        EXPECT_EQ(FieldBuilder::World(Field()).restoreAppear, autosave) << autosave;
        // Each atom is shown where it stands (far out, about to fly back), not
        // piled up in a corner of the window.
        for (const auto& atom : FieldBuilder::World(Field()).atoms) {
            if (!autosave) break;
            const OClip* clip = Game().ClipOf(atom->sprite.id);
            ASSERT_NE(clip, nullptr);
            const OVector at = Project(Field(), atom->pos);
            EXPECT_NEAR(clip->x, at.x - CSprite::kHalfBox, 1e-9) << autosave;
            EXPECT_NEAR(clip->y, at.y - CSprite::kHalfBox, 1e-9) << autosave;
            EXPECT_NEAR(clip->depth, 1000 - atom->pos.z, 1e-9) << autosave;
        }
        Ticks(10);
        EXPECT_EQ(FieldBuilder::World(Field()).restoreAppear, autosave) << autosave << ": a paused field waits";
        Quit();
    }
}

// The gravity and speed the player chose are kept whether or not the game is.
TEST_F(FieldSettingsTest, GravityAndSpeedSurviveAStartWithoutAutosave) {
    StartProgram();
    CGlobal& g = FieldBuilder::Global(Field());
    const double gravity = g.cfg.gmin, speed = g.cfg.kvmin;
    ASSERT_NE(g.kv, speed);
    g.gravity = gravity;
    g.kv = speed;
    Quit();
    StartProgram();
    EXPECT_DOUBLE_EQ(FieldBuilder::Global(Field()).gravity, gravity);
    EXPECT_DOUBLE_EQ(FieldBuilder::Global(Field()).kv, speed);
}

}  // namespace
