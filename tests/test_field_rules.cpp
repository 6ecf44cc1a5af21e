// The tick's rules: shot and timed waves, colour removal, winning and losing,
// the final phase and its message, new games and demo play, options, keys.
#include <gtest/gtest.h>

#include "field_builder.h"
#include "field_fixtures.h"

// Drives whole ticks and inputs and checks what they do to the score, the colours, the waves and
// the end of a field. Most tests place atoms by hand, set the counters through FieldBuilder to
// just before a limit, and let one Tick cross it. Results are read both from the field's own state
// and from the headless host, which records messages, sounds, the attempts display and game-overs.
// Where a test needs a second, untouched field, it builds one with its own host, so that the
// recorded counts do not mix.
class RulesTest : public FieldTest {
protected:
    // Two far atoms of every colour, so that the census finds all six.
    void PutAllColours() {
        // x runs from -120 to 120 in steps of 48, once at the back and once in front, so
        // neighbours in a row differ in colour and no group can form by itself.
        for (int c = 0; c < 6; ++c) {
            Put({-120.0 + 48 * c, 120, -120}, c);
            Put({-120.0 + 48 * c, -120, 120}, c);
        }
    }
    int Appearing() const {
        int n = 0;
        // The launcher grows in with the same flag, so it is left out; each true condition adds 1.
        for (const auto& a : FieldBuilder::World(*field_).atoms) n += a->isAppearEffect && !a->isFireBall;
        return n;
    }
    void SetUp() override { field_ = &Field(); }
    CField* field_ = nullptr;
};

TEST_F(RulesTest, AShotWaveComesAfterMoreShotsThanAllowedAndTheAllowanceShrinks) {
    CField& field = *field_;
    PutAllColours();
    FieldBuilder::Global(field).Nbad = 7;
    FieldBuilder::World(field).badShoots = 7;
    field.Tick(30);
    EXPECT_EQ(Appearing(), 0);  // seven shots are allowed
    FieldBuilder::World(field).badShoots = 8;
    field.Tick(30);
    EXPECT_EQ(Appearing(), 6);  // add[5]
    EXPECT_EQ(FieldBuilder::Global(field).Nbad, 6);
    EXPECT_EQ(FieldBuilder::World(field).badShoots, 0);

    FieldBuilder::Global(field).Nbad = 0;
    // One unsuccessful shot with none allowed makes a wave due at once, so only the fragment can
    // hold it back. Its huge Vsize keeps it from shrinking away during the tick.
    FieldBuilder::World(field).badShoots = 1;
    auto fragment = std::make_unique<CMolecule>();
    fragment->Vsize = 1e9;
    fragment->sprite.Show(30);
    FieldBuilder::World(field).debris.push_back(std::move(fragment));
    field.Tick(30);
    EXPECT_EQ(FieldBuilder::Global(field).Nbad, 0);  // not while a fragment flies
    // Nothing else changes: with the fragment gone, the same counters bring the wave on the next
    // tick.
    FieldBuilder::World(field).debris.clear();
    field.Tick(30);
    EXPECT_EQ(FieldBuilder::Global(field).Nbad, 7);  // below 0: back to steps[5]
}

TEST_F(RulesTest, TimedWavesComeSooner5SecondsEachUntilTheFullTimeReturns) {
    CField& field = *field_;
    field.Apply(field_input::SetOptions{{kNovice, 1, false, true}});
    // With all six colours in play the last entry counts, so the first interval is 30 seconds, as
    // the display confirms below.
    FieldBuilder::Global(field).Mode().timelimit = {10, 15, 20, 25, 30, 30};
    PutAllColours();
    FieldBuilder::ResetCounters(field);
    EXPECT_EQ(host.attempts, 30);
    std::vector<int> intervals;
    int last = 0, before = AtomsCount(field);
    // The seven intervals add up to 277 ticks; the bound of 400 only ends the loop when waves fail
    // to come.
    for (int tick = 1; tick <= 400 && intervals.size() < 7; ++tick) {
        field.Tick(500);
        // A full wave adds six atoms, while a new launcher adds just one and so is not taken for a
        // wave.
        if (AtomsCount(field) >= before + 6) intervals.push_back(tick - last), last = tick;
        before = AtomsCount(field);
    }
    // In half-second ticks, each wave on the first tick past the limit.
    EXPECT_EQ(intervals, (std::vector<int>{61, 51, 41, 31, 21, 11, 61}));
}

TEST_F(RulesTest, TheSecondsLeftCountDownOnTheDisplay) {
    CField& field = *field_;
    field.Apply(field_input::SetOptions{{kNovice, 1, false, true}});
    PutAllColours();
    FieldBuilder::ResetCounters(field);
    EXPECT_EQ(host.attempts, 35);
    // Five ticks of 1000 milliseconds take 5 off the 35 seconds, on the host's display and in
    // time_on_scr alike.
    for (int i = 0; i < 5; ++i) field.Tick(1000);
    EXPECT_EQ(host.attempts, 30);
    EXPECT_EQ(FieldBuilder::Global(field).time_on_scr, 30);
}

TEST_F(RulesTest, ClearingAColourDoublesTheScoreAndBringsAWaveUnlessThePreviewKeepsIt) {
    for (int previewColour : {0, 5}) {
        CHeadlessHost other;
        CField field(config, other, 1);
        for (int c = 0; c < 5; ++c) PutAtom(field, {-120.0 + 60 * c, 120, -120}, c);
        for (int i = 0; i < 3; ++i) PutAtom(field, {-60.0 + 60 * i, -60, 60}, 5).neededDelete = true;
        // The count must agree with the number of atoms flagged above: it drives the explosions
        // and sets the points for each atom.
        FieldBuilder::World(field).explodeCount = 3;
        auto next = std::make_unique<CMolecule>();
        next->m_color = previewColour;
        FieldBuilder::SetPreview(field, std::move(next));
        // One step is enough for all three: an atom gives at most three fragments, so fewer than
        // nine fly before the last one explodes.
        FieldBuilder::WorldStep(field);
        const bool gone = previewColour != 5;
        // The three atoms score 6 + 4 + 2 = 12, and the loss of the colour doubles that to 24. A
        // preview of colour 5 keeps the colour in play, and the 12 stay.
        EXPECT_EQ(FieldBuilder::Global(field).score, gone ? 24 : 12) << previewColour;
        // gm_color is one less than the number of colours in play: 5 for six colours, 4 once one
        // has gone.
        EXPECT_EQ(FieldBuilder::Global(field).Mode().gm_color, gone ? 4 : 5);
        EXPECT_EQ(AtomsCount(field), gone ? 5 + 5 : 5);  // add[4] new atoms
        EXPECT_EQ(other.soundCount[kSoundColourGone], gone ? 1 : 0);
    }
}

TEST_F(RulesTest, LeavingOnlyTheLauncherWinsAndDoublesTheScore) {
    CField& field = *field_;
    PutLauncher(0);
    FieldBuilder::Global(field).score = 50;
    // The score is held in Global and in Session. Both start at 50 here, so that both can be
    // checked for the doubling.
    FieldBuilder::Session(field).SetScore(50);
    field.Tick(30);
    // A result of 0 means still playing, 1 lost and 2 won.
    EXPECT_EQ(field.Global().result, 2);
    EXPECT_EQ(FieldBuilder::Global(field).score, 100);
    EXPECT_EQ(field.Session().score(), 100);
    // The launcher leaves with the field, so the fly-out is over at once.
    EXPECT_TRUE(FieldBuilder::Global(field).fieldOver);
    EXPECT_FALSE(FieldBuilder::World(field).flyOut);
    EXPECT_EQ(host.gameOvers, 1);
    EXPECT_TRUE(field.Session().gameOverShown());
    field.Tick(30);  // nothing runs once the game-over screen is shown
    EXPECT_EQ(host.gameOvers, 1);
}

TEST_F(RulesTest, MoreAtomsThanNmaxLoseAtTheNextTick) {
    for (int atoms : {100, 101}) {
        CHeadlessHost other;
        CField field(config, other, 1);
        for (int i = 0; i < atoms; ++i) {
            auto atom = std::make_unique<CMolecule>();
            atom->pos = {-100.0 + (i % 10) * 22, -100.0 + (i / 10) * 22, 0};
            atom->m_color = i % 6;
            FieldBuilder::World(field).atoms.push_back(std::move(atom));
        }
        field.Tick(30);
        EXPECT_EQ(field.Global().result, atoms > 100 ? 1 : 0) << atoms;
    }
}

TEST_F(RulesTest, FiveGivesUpAPlayedFieldButNotAWonOne) {
    CField& field = *field_;
    PutAllColours();
    // The key takes effect although the call returns false: true stands for a request to pause, as
    // the test of Escape shows, and not for a key that was used.
    EXPECT_FALSE(field.OnKeyDown(kKeyF5));
    EXPECT_EQ(field.Global().result, 1);
    EXPECT_TRUE(FieldBuilder::World(field).flyOut);

    CHeadlessHost other;
    CField won(config, other, 1);
    FieldBuilder::Global(won).fieldOver = true;
    FieldBuilder::SetResult(won, 2);
    won.OnKeyDown(kKeyF5);
    EXPECT_EQ(won.Global().result, 2);
}

TEST_F(RulesTest, EscapeAsksForAPauseOnlyInTimeLimitedPlay) {
    CField& field = *field_;
    EXPECT_FALSE(field.OnKeyDown(kKeyEscape));
    field.Apply(field_input::SetOptions{{kNovice, 1, true, true}});
    EXPECT_TRUE(field.OnKeyDown(kKeyEscape));
    field.Apply(field_input::Pause{});
    EXPECT_FALSE(field.OnKeyDown(kKeyEscape));
    // Play is resumed before demo play is set, so that the pause cannot be the reason for the
    // refusal.
    field.Apply(field_input::Resume{});
    FieldBuilder::Global(field).demoPlay = true;
    EXPECT_FALSE(field.OnKeyDown(kKeyEscape));
}

TEST_F(RulesTest, TheFinalPhaseMessagesFollowTheCount) {
    CField& field = *field_;
    PutAllColours();
    FieldBuilder::Global(field).Mode().gm_color = 0;
    FieldBuilder::Global(field).Nbad = 5;
    // The message gives what is left: 5 allowed less 2 used makes 3.
    FieldBuilder::World(field).badShoots = 2;
    field.Tick(30);
    EXPECT_TRUE(host.messageShown);
    EXPECT_EQ(host.message, "You have 3 unsuccessful attemps to explode all atoms");
    // Six is the first count above the five allowed; five itself would not lose yet.
    FieldBuilder::World(field).badShoots = 6;
    field.Tick(30);
    EXPECT_EQ(field.Global().result, 1);  // out of shots

    CHeadlessHost other;
    CField timed(config, other, 1);
    timed.Apply(field_input::SetOptions{{kNovice, 1, true, true}});
    FieldBuilder::World(timed).isFinalCount = true;
    FieldBuilder::Global(timed).time_on_scr = 20;
    auto atom = std::make_unique<CMolecule>();
    FieldBuilder::World(timed).atoms.push_back(std::move(atom));
    FieldBuilder::World(timed).atoms.push_back(std::make_unique<CMolecule>());
    FieldBuilder::World(timed).atoms[1]->pos = {50, 0, 0};
    timed.Tick(2500);
    EXPECT_EQ(other.message, "You have 20 seconds to explode all atoms");  // shown before the count
    // 20 less 2.5 seconds is 17.5, shown as 17. The message of a tick is written before its time
    // is taken off, so it lags one tick behind this display.
    EXPECT_EQ(other.attempts, 17);
    timed.Tick(2500);
    EXPECT_EQ(other.message, "You have 17 seconds to explode all atoms");
    EXPECT_EQ(other.soundCount[kSoundFinal], 2);
    // With the two ticks above these make eight, and 8 * 2.5 is exactly 20 seconds. The limit must
    // be passed, not just reached, so the loss comes one tick later.
    for (int i = 0; i < 6; ++i) timed.Tick(2500);
    EXPECT_EQ(timed.Global().result, 0);  // 20 seconds exactly
    timed.Tick(2500);
    EXPECT_EQ(timed.Global().result, 1);  // timelimit[2] of 20 seconds has run out
}

TEST_F(RulesTest, TheDangerIndicatorFollowsThirdsOfNmax) {
    CField& field = *field_;
    struct Case {
        int atoms, frame;
    } cases[] = {{34, 0}, {35, 1}, {67, 1}, {68, 2}};
    for (const Case& c : cases) {
        FieldBuilder::World(field).atoms.clear();
        // All atoms may share one point, because only their number matters and no tick runs to
        // move or join them.
        for (int i = 0; i < c.atoms; ++i) Put({0, 0, 0}, 0);
        FieldBuilder::UpdateDangerIndicator(field);
        // The frame changes one atom later than the bare thirds of 100 would suggest: 34 atoms are
        // above 33.3 and still show frame 0, and 67 are above 66.7 and still show frame 1.
        EXPECT_EQ(host.danger, c.frame) << c.atoms;
    }
}

TEST_F(RulesTest, ANewGameLetsTheOldFieldFlyOutWithoutAGameOver) {
    CField& field = *field_;
    field.Apply(field_input::NewGame{});
    for (int i = 0; i < 60; ++i) field.Tick(30);
    // A fragment that outlives the fly-out.
    auto fragment = std::make_unique<CMolecule>();
    fragment->Vsize = 1e9;
    fragment->sprite.Show(60);
    FieldBuilder::World(field).debris.push_back(std::move(fragment));
    FieldBuilder::World(field).atoms[0]->neededDelete = true;  // an atom waiting to explode when the field ends
    FieldBuilder::World(field).explodeCount = 1;
    field.Apply(field_input::SetOptions{{kMaster, 0, true, true}});
    field.Apply(field_input::NewGame{});
    // NewGame does not replace the field at once: the new one is only noted as pending while the
    // old atoms fly out.
    EXPECT_TRUE(FieldBuilder::NewFieldPending(field) && FieldBuilder::World(field).flyOut);
    int ticks = 0;
    while (FieldBuilder::World(field).flyOut && ++ticks < 200) field.Tick(30);
    EXPECT_EQ(host.gameOvers, 0);
    // With the last fragment removed by hand, a single tick is enough for the new field to be on
    // its way in.
    FieldBuilder::World(field).debris.clear();
    field.Tick(30);
    EXPECT_TRUE(FieldBuilder::World(field).waveAppear);
    EXPECT_EQ(FieldBuilder::Global(field).current_gm, kMaster);
    EXPECT_EQ(FieldBuilder::World(field).explodeCount, 0);  // the new field's own count
    // The launcher is one of the atoms, hence one more than Ndop.
    EXPECT_EQ(AtomsCount(field), config.Ndop + 1);
    EXPECT_EQ(host.gameOvers, 0);
}

TEST_F(RulesTest, DemoPlayStartsTheNextFieldItselfAndNeverEndsTheGame) {
    CField& field = *field_;
    field.Apply(field_input::StartDemo{});
    EXPECT_TRUE(FieldBuilder::Global(field).demoPlay);
    EXPECT_EQ(AtomsCount(field), config.Ndop + 1);
    field.OnKeyDown(kKeyF5);
    EXPECT_TRUE(FieldBuilder::World(field).flyOut);
    // The loop sends no input, so a new wave can only come from the field itself.
    int ticks = 0;
    while (!FieldBuilder::World(field).waveAppear && ++ticks < 300) field.Tick(30);
    EXPECT_TRUE(FieldBuilder::World(field).waveAppear);  // a new demo field
    EXPECT_TRUE(FieldBuilder::Global(field).demoPlay);
    EXPECT_EQ(host.gameOvers, 0);
}

TEST_F(RulesTest, AcceptedOptionsSetGravitySpeedLevelAndSound) {
    CField& field = *field_;
    FieldBuilder::Global(field).Mode().gm_color = 5;
    // Each level has a record of its own. Expert gets a different stage from the current level, so
    // that the Nbad below shows which record was read.
    FieldBuilder::Global(field).cfg.modes[kExpert].gm_color = 2;
    field.Apply(field_input::AcceptOptions{{kExpert, 0, true, false}, 4, 2});
    EXPECT_DOUBLE_EQ(FieldBuilder::Global(field).gravity, config.gmax);
    EXPECT_DOUBLE_EQ(FieldBuilder::Global(field).kv, 1.0);
    EXPECT_EQ(FieldBuilder::Global(field).current_gm, kExpert);
    EXPECT_EQ(FieldBuilder::Global(field).Nbad, 4);  // steps[2] of the Expert record
    EXPECT_EQ(host.level, kExpert);
    Put({0, 0, 0}, 1);
    // A launcher normally comes with a sound; the last flag of the options has switched sound off.
    FieldBuilder::AddAtom(field, true);
    EXPECT_EQ(host.soundCount[kSoundLauncher], 0);
    field.Apply(field_input::AcceptOptions{{kNovice, 0, true, true}, 0, 0});
    EXPECT_DOUBLE_EQ(FieldBuilder::Global(field).gravity, config.gmin);
    EXPECT_DOUBLE_EQ(FieldBuilder::Global(field).kv, config.kvmin);
}

TEST_F(RulesTest, AnEndedFieldSendsEveryAtomOutwardsEvenOneAtTheCentre) {
    CField& field = *field_;
    CMolecule& centre = Put({0, 0, 0}, 1);
    CMolecule& side = Put({30, 40, 0}, 2);
    Bind({&centre, &side});
    FieldBuilder::EndField(field);
    // The centre has no outward direction, as its distance is 0, so it is sent straight along z at
    // full speed.
    EXPECT_EQ(centre.vel, (OVector{0, 0, 1.0 * config.Vout}));
    // {30, 40, 0} lies 50 from the centre, which gives the direction {0.6, 0.8, 0}.
    EXPECT_NEAR(Length(side.vel - OVector{0.6, 0.8, 0} * config.Vout), 0, 1e-12);
    EXPECT_TRUE(centre.isMain && side.isMain);
    // The molecule is broken up as well: each atom is its own main atom again and flies alone.
    EXPECT_EQ(side.main, &side);
    EXPECT_EQ(host.attempts, 0);
    ExpectFieldSound(field);
}

TEST_F(RulesTest, DoublingAHugeScoreStopsAtTheLargestScore) {
    CField& field = *field_;
    PutLauncher(0);
    // Twice this is 4000000000, more than a 32-bit int can hold, so the doubling has to stop at
    // 2147483647 instead of wrapping to a wrong score.
    FieldBuilder::Global(field).score = 2000000000;
    FieldBuilder::Session(field).SetScore(2000000000);
    field.Tick(30);
    EXPECT_EQ(field.Global().result, 2);
    EXPECT_EQ(FieldBuilder::Global(field).score, 2147483647);
    EXPECT_EQ(field.Session().score(), 2147483647);
}
