// The launcher and the preview, aiming, the group search, explosions and
// fragments, and the computer player.
#include <gtest/gtest.h>

#include "field_builder.h"
#include "field_fixtures.h"

// Follows a shot from the growing launcher to the last fragment. The launcher and its preview grow
// step by step, a press gives the launcher a velocity, and contact starts GroupSearch, which flags
// a large enough group and sets explodeCount. ExplosionProcessing then turns flagged atoms into
// fragments and score, and FragmentStep shrinks the fragments until they go. The computer player
// enters by the same launcher, picking its aim from Targets and the line test. The tests call
// these steps singly where the exact numbers matter and through WorldStep or Tick where their
// order does.
class ShootingTest : public FieldTest {};

TEST_F(ShootingTest, TheLauncherGrowsTwentyTimesAndIsReadyAtTheNext) {
    CField& field = Field();
    // An atom of colour 1 limits the colours in play to that one and the launcher's own, which the
    // preview is checked against.
    Put({0, 0, 0}, 1);
    FieldBuilder::AddAtom(field, true);
    CMolecule& launcher = *FieldBuilder::World(field).fireBall;
    // The launcher starts at frame 2, and twenty steps of 3 bring it to 62. Reaching that size
    // does not make it ready yet; the call after it does, and it also brings the new preview.
    for (int i = 0; i < 20; ++i) FieldBuilder::GrowLauncher(field, launcher, 3);
    EXPECT_EQ(launcher.sprite.frame, 62);
    EXPECT_TRUE(launcher.isAppearEffect);
    EXPECT_FALSE(field.Preview());
    FieldBuilder::GrowLauncher(field, launcher, 3);
    EXPECT_FALSE(launcher.isAppearEffect);
    // A new preview of a colour in play grows in from frame 1.
    ASSERT_TRUE(field.Preview());
    EXPECT_TRUE(field.Preview()->m_color == 1 || field.Preview()->m_color == launcher.m_color);
    EXPECT_EQ(field.Preview()->sprite.frame, 1);
    EXPECT_EQ(field.Preview()->sprite.x, 592);
    EXPECT_EQ(field.Preview()->sprite.y, 392);
    EXPECT_EQ(field.Preview()->sprite.depth, -10);
    for (int i = 0; i < 10; ++i) FieldBuilder::GrowPreview(field, 4);
    // From frame 1, ten steps of 4 give 41. As with the launcher, the end of the growth is noticed
    // one call later.
    EXPECT_EQ(field.Preview()->sprite.frame, 41);
    EXPECT_TRUE(FieldBuilder::World(field).previewGrowing);
    FieldBuilder::GrowPreview(field, 4);
    EXPECT_FALSE(FieldBuilder::World(field).previewGrowing);
    // It shrinks away while the next launcher grows, then is gone.
    for (int i = 0; i < 19; ++i) FieldBuilder::ShrinkPreview(field, 2);
    // 41 less nineteen steps of 2 is 3.
    EXPECT_EQ(field.Preview()->sprite.frame, 3);
    // This call reaches frame 1; the next would go below 0 and removes the preview instead.
    // previewGrowing is set again by then, ready for the next one.
    FieldBuilder::ShrinkPreview(field, 2);
    FieldBuilder::ShrinkPreview(field, 2);
    EXPECT_FALSE(field.Preview());
    EXPECT_TRUE(FieldBuilder::World(field).previewGrowing);
}

TEST_F(ShootingTest, APressOnAnAtomAimsAtItsCentreAndOnSpaceAtTheBack) {
    CField& field = Field();
    CMolecule& target = Put({0, 0, 0}, 1);
    target.sprite.Show(40);
    CMolecule& launcher = PutLauncher(1);
    // The press is two pixels off the centre in x and y, yet the shot has to go to the exact
    // centre of the atom.
    field.Apply(field_input::Press{302, 298});
    const OVector toTarget = target.pos - launcher.pos;
    EXPECT_NEAR(Length(launcher.vel - toTarget / Length(toTarget) * config.fireV), 0, 1e-12);
    EXPECT_EQ(host.soundCount[kSoundShot], 1);
    EXPECT_EQ(host.attempts, 0);

    // A launcher that already has a velocity ignores presses, so it is stopped before the second
    // one.
    launcher.vel = {};
    field.Apply(field_input::Press{400, 200});  // no atom there: a point of the back plane, 650 deep
    // The press lies 100 pixels right of and above the screen centre. At 650 from the eye that is
    // 100 * 650 / 500 = 130 in the world; the aim keeps z at 0.
    const OVector aim{100 * 650 / 500.0, 100 * 650 / 500.0, 0};
    EXPECT_NEAR(Length(launcher.vel - (aim - launcher.pos) / Length(aim - launcher.pos) * config.fireV), 0, 1e-12);
}

// The first four the game screen refuses before the field sees them; the
// field refuses them itself only when it replays a record of version 1.
TEST_F(ShootingTest, PressesThatDoNotFire) {
    struct Case {
        const char* name;
        int x, y;
        // Brings the field into the refusing state just before the press. It is a plain function
        // pointer, so the lambdas cannot capture and get all they need as arguments.
        void (*prepare)(CField&, CMolecule&);
    } cases[] = {
        {"on the window strip", 300, 10, [](CField& f, CMolecule&) { FieldBuilder::CheckPressPlace(f); }},
        {"on the panel", 600, 300, [](CField& f, CMolecule&) { FieldBuilder::CheckPressPlace(f); }},
        {"below the field", 300, 600, [](CField& f, CMolecule&) { FieldBuilder::CheckPressPlace(f); }},
        {"while paused", 300, 300,
         [](CField& f, CMolecule&) {
             FieldBuilder::CheckPressPlace(f);
             f.Apply(field_input::Pause{});
         }},
        {"while restoring", 300, 300, [](CField& f, CMolecule&) { FieldBuilder::World(f).restoreAppear = true; }},
        {"once the field is over", 300, 300, [](CField& f, CMolecule&) { FieldBuilder::Global(f).fieldOver = true; }},
        {"while the launcher grows", 300, 300, [](CField&, CMolecule& l) { l.isAppearEffect = true; }},
        {"while the shot flies", 300, 300,
         [](CField&, CMolecule& l) {
             // A velocity other than zero is what marks the shot as flying; its value must outlast
             // the press unchanged.
             l.vel = {0, 0, -1};
         }},
    };
    for (const Case& c : cases) {
        CHeadlessHost other;
        // A new field for each case keeps the state set by one prepare from causing the refusal in
        // the next.
        CField field(config, other, 1);
        auto atom = std::make_unique<CMolecule>();
        atom->pos = {0, config.fballY, config.fballZ};
        atom->isFireBall = true;
        atom->isNormal = false;
        CMolecule& launcher = *atom;
        FieldBuilder::World(field).atoms.push_back(std::move(atom));
        FieldBuilder::World(field).fireBall = &launcher;
        c.prepare(field, launcher);
        const OVector before = launcher.vel;
        field.Apply(field_input::Press{c.x, c.y});
        EXPECT_EQ(launcher.vel, before) << c.name;
        EXPECT_EQ(other.soundCount[kSoundShot], 0) << c.name;
    }
}

TEST_F(ShootingTest, AGroupOfThreeExplodesThroughANeighbour) {
    // 80 lies between the distances below: a is within reach of the shot at 50, b is not at 120,
    // but b is within reach of a at 70. So b can only be found through a.
    config.modes[kNovice].wave = 80;
    for (bool withSecond : {true, false}) {
        CHeadlessHost other;
        CField field(config, other, 1);
        auto put = [&](OVector pos, int colour) -> CMolecule& {
            auto atom = std::make_unique<CMolecule>();
            atom->pos = pos;
            atom->m_color = colour;
            CMolecule& ref = *atom;
            FieldBuilder::World(field).atoms.push_back(std::move(atom));
            return ref;
        };
        CMolecule& a = put({0, 0, 0}, 1);                    // 50 from the shot
        CMolecule& b = put({70, 0, 0}, withSecond ? 1 : 3);  // 120 from the shot, 70 from a
        CMolecule& c = put({0, 60, 0}, 2);
        CMolecule& shot = put({-50, 0, 0}, 1);
        shot.isFireBall = true;
        FieldBuilder::JoinMolecules(field, a, b);
        FieldBuilder::JoinMolecules(field, a, c);
        FieldBuilder::JoinMolecules(field, a, shot);
        // The shot itself is the first of the group, so the count starts at 1 and reaches 3 with a
        // and b.
        int count = 1;
        FieldBuilder::GroupSearch(field, shot, a, count);
        EXPECT_EQ(count, withSecond ? 3 : 2);
        // Two of a colour are too few: nothing is flagged and the count of explosions stays 0.
        EXPECT_EQ(FieldBuilder::World(field).explodeCount, withSecond ? 3 : 0);
        EXPECT_EQ(a.neededDelete, withSecond);
        EXPECT_EQ(b.neededDelete, withSecond);
        EXPECT_EQ(shot.neededDelete, withSecond);
        EXPECT_FALSE(c.neededDelete);
        // The shot stops being the fire ball whether or not a group was found.
        for (CMolecule* m : {&a, &b, &c, &shot}) EXPECT_FALSE(m->isFireBall);
        if (withSecond) {
            // The molecule has broken into lone atoms flying from its centre.
            for (CMolecule* m : {&a, &b, &c, &shot}) {
                EXPECT_EQ(m->main, m);
                EXPECT_NEAR(Length(m->vel), config.Ke, 1e-12);
            }
        } else {
            // Without an explosion the shot simply stays as the fourth atom of the molecule.
            EXPECT_EQ(a.members.size(), 4u);
        }
    }
}

TEST_F(ShootingTest, AShotThatSticksWithoutAGroupPlaysTheStuckSound) {
    CField& field = Field();
    Put({0, 0, 0}, 2);
    CMolecule& shot = PutLauncher(4);
    // 30 apart and moving together, the two atoms touch in the next step; their different colours
    // rule out a group.
    shot.pos = {30, 0, 0};
    shot.vel = {-1, 0, 0};
    FieldBuilder::WorldStep(field);
    EXPECT_EQ(host.soundCount[kSoundStuck], 1);
    EXPECT_EQ(FieldBuilder::World(field).explodeCount, 0);
    EXPECT_EQ(shot.main->members.size(), 2u);
    EXPECT_FALSE(shot.isFireBall);
}

TEST_F(ShootingTest, AGroupScoresTwiceTheCountStillToExplodePerAtom) {
    struct Case {
        int group, score;
    } cases[] = {{3, 12}, {4, 20}, {5, 30}};
    for (const Case& c : cases) {
        CHeadlessHost other;
        CField field(config, other, 3);
        // One atom of each colour stays behind, colour 0 included. Otherwise the group would take
        // its colour off the field, and the score would be doubled.
        for (int colour = 0; colour < 6; ++colour) PutAtom(field, {-120.0 + 48 * colour, 120, -120}, colour);
        for (int i = 0; i < c.group; ++i) PutAtom(field, {-100.0 + 50 * i, -60, 60}, 0).neededDelete = true;
        FieldBuilder::World(field).explodeCount = c.group;
        // Larger groups may need several steps, because explosions wait while too many fragments
        // fly.
        for (int step = 0; step < 50 && FieldBuilder::World(field).explodeCount > 0; ++step)
            FieldBuilder::WorldStep(field);
        // Each atom earns twice the number still to explode, itself included: four atoms give 8 +
        // 6 + 4 + 2 = 20.
        EXPECT_EQ(FieldBuilder::Global(field).score, c.score) << c.group;
        EXPECT_EQ(field.Session().score(), c.score);
        EXPECT_EQ(AtomsCount(field), 6);
        EXPECT_EQ(other.soundCount[kSoundExplode], c.group);
    }
}

TEST_F(ShootingTest, NoAtomExplodesWhileNineFragmentsFly) {
    // Emin 2, Emax 3, Debris 0: at most 11 fragments; three to five atoms
    // explode at once from none.
    for (std::uint32_t s = 1; s <= 20; ++s) {
        CHeadlessHost other;
        CField field(config, other, s);
        for (int i = 0; i < 12; ++i) {
            auto atom = std::make_unique<CMolecule>();
            atom->pos = {-110.0 + 20 * i, 0, 0};
            atom->neededDelete = true;
            FieldBuilder::World(field).atoms.push_back(std::move(atom));
        }
        FieldBuilder::World(field).explodeCount = 12;
        FieldBuilder::ExplosionProcessing(field, 12);
        const int exploded = 12 - AtomsCount(field);
        // Explosions go on while fewer than nine fragments fly. At three fragments each, three
        // atoms reach nine; at two each, four give only eight, so a fifth follows. The last atom
        // can start from eight and add three, hence at most 11.
        EXPECT_GE(exploded, 3) << s;
        EXPECT_LE(exploded, 5) << s;
        EXPECT_GE(FieldBuilder::DebrisCount(field), 9) << s;
        EXPECT_LE(FieldBuilder::DebrisCount(field), 11) << s;
        // A second call changes nothing, since no fragment has moved or gone and at least nine
        // still fly.
        FieldBuilder::ExplosionProcessing(field, AtomsCount(field));
        EXPECT_EQ(AtomsCount(field), 12 - exploded) << s;
    }
}

TEST_F(ShootingTest, AFragmentShrinksFasterTheFurtherItHasFlown) {
    CField& field = Field();
    auto fragment = std::make_unique<CMolecule>();
    fragment->vel = {4, 0, 0};
    fragment->Vsize = 10;
    fragment->sprite.Show(20);
    FieldBuilder::World(field).debris.push_back(std::move(fragment));
    const CMolecule& f = *FieldBuilder::World(field).debris[0];
    // Each step takes the distance flown over Vsize, cut to a whole number, off the frame. At 4 a
    // step and Vsize 10, the third step has flown 12 and takes 1, the fifth 20 and takes 2, the
    // tenth 40 and takes 4.
    for (int expected : {20, 20, 19, 18, 16, 14, 12, 9, 6, 2}) {
        FieldBuilder::FragmentStep(field, 1);
        ASSERT_EQ(FieldBuilder::DebrisCount(field), 1);
        EXPECT_EQ(f.sprite.frame, expected);
    }
    EXPECT_EQ(f.sprite.x, 300 + 40 - 35);
    EXPECT_EQ(f.sprite.depth, 1000);
    // The next step takes 4 from frame 2, which falls below 0, so the fragment is removed.
    FieldBuilder::FragmentStep(field, 1);
    EXPECT_EQ(FieldBuilder::DebrisCount(field), 0);
}

TEST_F(ShootingTest, TheLineTestSeesObstaclesAndTakesTheLaunchersDepthAsBlocked) {
    CField& field = Field();
    PutLauncher(0);
    CMolecule& target = Put({0, 0, -100}, 0);
    // LineClear takes an index into the list. The blocker is added behind the target, so k stays
    // valid for all checks below.
    const int k = FieldBuilder::World(field).IndexOf(&target);
    EXPECT_TRUE(LineClear(field, k));
    CMolecule& blocker = Put({0, -50, 50}, 3);  // on the way, after the target in the list
    EXPECT_FALSE(LineClear(field, k));
    // Same depth, but 150 to the side: only an atom close to the line blocks it.
    blocker.pos = {150, 0, 50};
    EXPECT_TRUE(LineClear(field, k));
    target.pos = {0, 0, 300};  // behind the launcher
    EXPECT_FALSE(LineClear(field, k));
    target.pos = {100, 0, config.fballZ};  // at its depth, with an atom nearer the back after it
    EXPECT_FALSE(LineClear(field, k));
}

TEST_F(ShootingTest, TheComputerFiresAtAGroupOfFiveAsSoonAsTheLauncherIsReady) {
    CField& field = Field();
    FieldBuilder::Global(field).demoPlay = true;
    CMolecule* group[5];
    for (int i = 0; i < 5; ++i) group[i] = &Put({-80.0 + 38 * i, 0, 0}, 2);
    Bind({group[0], group[1], group[2], group[3], group[4]});
    PutPreview(2);
    FieldBuilder::AddAtom(field, true);
    CMolecule& launcher = *FieldBuilder::World(field).fireBall;
    int ticks = 0;
    while (launcher.isAppearEffect && ++ticks < 50) field.Tick(30);
    // The launcher becomes ready in the last tick of the loop, and the computer does not use it in
    // that same tick but in the next.
    EXPECT_EQ(launcher.vel, OVector{});
    field.Tick(30);
    EXPECT_GT(Length(launcher.vel), 0);
    ASSERT_FALSE(FieldBuilder::Targets(field).empty());
    // The first atom of the group is counted again through its neighbour.
    EXPECT_EQ(FieldBuilder::Targets(field)[0].count, 6);
}

TEST_F(ShootingTest, TheComputerHoldsFireWithNoAtomsLeftAndFragmentsFlying) {
    CField& field = Field();
    FieldBuilder::Global(field).demoPlay = true;
    auto fragment = std::make_unique<CMolecule>();
    fragment->Vsize = 1e9;
    fragment->sprite.Show(30);
    FieldBuilder::World(field).debris.push_back(std::move(fragment));
    for (int i = 0; i < 3000; ++i) FieldBuilder::AiTurn(field);  // some draws fall within the idle chance
    // With no atoms and no launcher there is nothing to aim at or fire, and the turn must pass
    // without adding or reading one.
    EXPECT_EQ(AtomsCount(field), 0);
    EXPECT_EQ(host.soundCount[kSoundShot], 0);
}

TEST_F(ShootingTest, AGroupSearchThroughAHugeMoleculeEndsAtItsSize) {
    CField& field = Field();
    std::vector<CMolecule*> atoms;
    // Two layers of a grid 19 apart, a hundred atoms below and ninety above, so each atom has many
    // neighbours of its own colour to lead the search on.
    for (int i = 0; i < 190; ++i)
        atoms.push_back(&Put({(i % 10) * 19.0 - 90, (i / 10 % 10) * 19.0 - 90, (i / 100) * 19.0}, 3));
    for (std::size_t i = 1; i < atoms.size(); ++i) FieldBuilder::JoinMolecules(field, *atoms[0], *atoms[i]);
    CMolecule& shot = *atoms.back();
    shot.isFireBall = true;
    int count = 1;
    FieldBuilder::GroupSearch(field, shot, *shot.main, count);
    // Each atom is reached from many sides, but the count ends at the size of the molecule and
    // does not run past it.
    EXPECT_EQ(count, 190);
    EXPECT_EQ(FieldBuilder::World(field).explodeCount, 190);
    // The depth counter is back at 0 once the nested calls have returned, so the next search
    // starts fresh.
    EXPECT_EQ(FieldBuilder::GroupDepth(field), 0);
}

TEST_F(ShootingTest, AnAtomAtItsMoleculesCentreStaysPutWhenTheMoleculeBreaks) {
    CField& field = Field();
    CMolecule& left = Put({-40, 0, 0}, 1);
    CMolecule& middle = Put({0, 0, 0}, 1);
    CMolecule& right = Put({40, 0, 0}, 1);
    Bind({&left, &middle, &right});
    right.isFireBall = true;
    int count = 1;
    FieldBuilder::GroupSearch(field, right, left, count);
    ASSERT_EQ(FieldBuilder::World(field).explodeCount, 3);
    // The middle atom lies exactly at the centre of the three and has no direction to fly in. Its
    // velocity is zero here, unlike in EndField, which sends such an atom along z.
    EXPECT_EQ(middle.vel, OVector{});
    EXPECT_EQ(middle.pos, OVector{});
    EXPECT_NEAR(left.vel.x, -config.Ke, 1e-12);
    ExpectFieldSound(field);
}

TEST_F(ShootingTest, ALineAlmostAtTheLaunchersDepthIsGivenUpInBoundedTime) {
    CField& field = Field();
    PutLauncher(0);
    // The line covers 400 in x for only 1e-9 in z, so each unit of depth moves it by 4e11 in x.
    // Following it back to the atom at -140 step by step would take practically forever; the test
    // has to answer "blocked" instead.
    CMolecule& target = Put({400, 0, config.fballZ - 1e-9}, 0);
    Put({0, 0, -140}, 2);  // after the target in the list, far behind
    EXPECT_FALSE(LineClear(field, FieldBuilder::World(field).IndexOf(&target)));
}
