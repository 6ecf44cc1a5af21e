// New atoms and molecules: making, placing, releasing, joining, centre, spin.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "field_builder.h"
#include "field_fixtures.h"

TEST_F(FieldTest, ANewAtomIsAMoleculeOfItself) {
    // Fill mode lets AddAtom choose a colour on an empty field; with it off and no atom in play,
    // nothing would be added.
    FieldBuilder::Global(Field()).fillMode = true;
    FieldBuilder::AddAtom(Field(), false);
    ASSERT_EQ(AtomsCount(Field()), 1);
    const CMolecule& a = *FieldBuilder::World(Field()).atoms[0];
    // The member list of a main atom includes the atom itself, so a lone atom has one member,
    // never none. The cast is there because the list holds non-const pointers.
    EXPECT_EQ(a.members, std::vector<CMolecule*>{const_cast<CMolecule*>(&a)});
    EXPECT_EQ(a.main, &a);
    EXPECT_TRUE(a.isMain);
    EXPECT_EQ(a.center, OVector{});
    EXPECT_TRUE(a.isAppearEffect && a.IsEntered && a.isNormal);
    EXPECT_EQ(a.sprite.frame, 10);
    EXPECT_EQ(a.sprite.colourSet, a.m_color);
    // It flies in straight towards the centre from 400 beyond its end point.
    EXPECT_NEAR(Length(a.startPoint - a.endPoint), 400, 1e-9);
    EXPECT_NEAR(Length(a.vel), config.Vin, 1e-9);
    // The cosine between velocity and position is -1, so the atom moves exactly against its own
    // position vector, through the origin.
    EXPECT_NEAR(Dot(a.vel, a.pos) / (Length(a.vel) * Length(a.pos)), -1, 1e-12);
    EXPECT_EQ(host.atoms, 1);
}

TEST_F(FieldTest, EndPointsAreWholeNumbersWithinTheEdgeLessSixty) {
    CField& field = Field();
    FieldBuilder::Global(field).fillMode = true;
    // Since end points are random, the bounds are checked on 1200 coordinates. The range is half
    // open about zero: 240 whole values, with -120 allowed and 120 not.
    for (int i = 0; i < 400; ++i) FieldBuilder::AddAtom(field, false);
    for (const auto& a : FieldBuilder::World(field).atoms) {
        for (double c : {a->endPoint.x, a->endPoint.y, a->endPoint.z}) {
            EXPECT_EQ(c, std::floor(c));
            EXPECT_GE(c, -120);
            EXPECT_LE(c, 119);
        }
        EXPECT_GE(a->AppearRadius, 1);
        EXPECT_LE(a->AppearRadius, 68);
    }
}

TEST_F(FieldTest, AnEndPointAtTheCentreIsDrawnAgain) {
    config.Rebro = 62;  // two values per coordinate: -1 and 0
    CField& field = Field();
    FieldBuilder::Global(field).fillMode = true;
    // Two values on three axes leave only eight possible points, one of them the origin, so 300
    // atoms are practically certain to draw it at least once.
    for (int i = 0; i < 300; ++i) FieldBuilder::AddAtom(field, false);
    for (const auto& a : FieldBuilder::World(field).atoms) {
        EXPECT_NE(a->endPoint, OVector{});
        // An end point at the origin has no direction to fly in from; dividing by its zero length
        // would give a velocity and start point that are not finite.
        EXPECT_TRUE(std::isfinite(a->vel.x) && std::isfinite(a->startPoint.z));
    }
}

TEST_F(FieldTest, ColoursOfNewAtomsFollowFillModeAndThePreview) {
    CField& field = Field();
    FieldBuilder::Global(field).fillMode = true;
    std::set<int> colours;
    for (int i = 0; i < 60; ++i) FieldBuilder::AddAtom(field, false);
    for (const auto& a : FieldBuilder::World(field).atoms) colours.insert(a->m_color);
    EXPECT_EQ(colours.size(), 6u);

    // The sixty atoms hold all six colours, so they must go before the colours in play can be
    // narrowed to 2 and 4.
    FieldBuilder::World(field).atoms.clear();
    FieldBuilder::Global(field).fillMode = false;
    Put({100, 0, 0}, 2);
    Put({-100, 0, 0}, 4);
    for (int i = 0; i < 40; ++i) FieldBuilder::AddAtom(field, false);
    for (const auto& a : FieldBuilder::World(field).atoms) EXPECT_TRUE(a->m_color == 2 || a->m_color == 4);

    // Colour 5 is not on the field, so a launcher that has it can only have taken it from the
    // preview.
    PutPreview(5);
    FieldBuilder::AddAtom(field, true);
    EXPECT_EQ(FieldBuilder::World(field).atoms.back()->m_color, 5);
    EXPECT_EQ(FieldBuilder::World(field).fireBall, FieldBuilder::World(field).atoms.back().get());
    // A hundred ordinary atoms were added before this one, so a count of 1 also shows that they
    // made no sound.
    EXPECT_EQ(host.soundCount[kSoundLauncher], 1);
}

TEST_F(FieldTest, NoAtomWithoutAColourInPlayOrWhileARestoreFliesIn) {
    CField& field = Field();
    FieldBuilder::AddAtom(field, false);
    EXPECT_EQ(AtomsCount(field), 0);
    // With a colour now in play, only the restore flag can be what refuses the next two atoms.
    Put({0, 0, 50}, 1);
    FieldBuilder::World(field).restoreAppear = true;
    FieldBuilder::AddAtom(field, false);
    FieldBuilder::AddAtom(field, true);
    EXPECT_EQ(AtomsCount(field), 1);
}

TEST_F(FieldTest, TheLauncherStandsGrowingAtTheLaunchPoint) {
    CField& field = Field();
    Put({0, 0, 0}, 3);
    host.currentScreen = false;
    FieldBuilder::AddAtom(field, true);
    const CMolecule& launcher = *FieldBuilder::World(field).atoms.back();
    EXPECT_EQ(launcher.pos, (OVector{0, config.fballY, config.fballZ}));
    EXPECT_TRUE(launcher.isFireBall && launcher.isAppearEffect && !launcher.isNormal);
    EXPECT_EQ(launcher.sprite.frame, 2);
    EXPECT_EQ(launcher.endPoint, OVector{});
    EXPECT_EQ(host.soundCount[kSoundLauncher], 0);  // not while a dialog is over the field
    // Two atoms count here, the one put at the centre and the launcher itself.
    EXPECT_DOUBLE_EQ(FieldBuilder::World(field).gravityFactor, 2.0 / config.Nmax);
}

TEST_F(FieldTest, ReleasedAtomsMoveFreelyAtARandomVelocity) {
    CMolecule& a = Put({10, 10, 10}, 0);
    // All three flags start opposite to their released state, so the release has to set each of
    // them.
    a.isAppearEffect = true;
    a.isNormal = false;
    a.IsEntered = false;
    FieldBuilder::ReleaseAtom(Field(), a);
    EXPECT_TRUE(!a.isAppearEffect && a.isNormal && a.IsEntered);
    // Each component within the range of vx, centred on its half.
    for (double c : {a.vel.x, a.vel.y, a.vel.z}) {
        EXPECT_GE(c, -0.5);
        EXPECT_LT(c, 0.5);
    }
}

TEST_F(FieldTest, JoiningTwoLoneAtomsKeepsTheFirstAsMain) {
    CMolecule& x = Put({0, 0, 0}, 0);
    CMolecule& y = Put({40, 0, 0}, 1);
    x.vel = {1, 0, 0};
    FieldBuilder::JoinMolecules(Field(), x, y);
    EXPECT_EQ(y.main, &x);
    EXPECT_TRUE(x.isMain);
    EXPECT_FALSE(y.isMain);
    EXPECT_EQ(x.members.size(), 2u);
    // An absorbed atom keeps only itself in its list; the main atom alone lists the whole
    // molecule.
    EXPECT_EQ(y.members, std::vector<CMolecule*>{&y});
    EXPECT_EQ(y.vel, x.vel);
    // The mean of 0 and 40 is 20, and the main atom stands at 0, so the offset is 20.
    EXPECT_EQ(x.center, (OVector{20, 0, 0}));
}

TEST_F(FieldTest, TheLargerMoleculeAbsorbsTheSmaller) {
    CMolecule* small[2];
    CMolecule* large[5];
    for (int i = 0; i < 2; ++i) small[i] = &Put({0, 40.0 * i, 0}, 0);
    for (int i = 0; i < 5; ++i) large[i] = &Put({100, 40.0 * i, 0}, 1);
    Bind({small[0], small[1]});
    Bind({large[0], large[1], large[2], large[3], large[4]});
    large[0]->vel = {0.3, 0, 0};
    large[0]->angle = {0.01, 0.02, 0.03};
    // Neither atom passed is the main one, and the smaller molecule comes first: the join has to
    // go through to the main atoms, and size outweighs the order of the arguments.
    FieldBuilder::JoinMolecules(Field(), *small[1], *large[2]);
    EXPECT_EQ(large[0]->members.size(), 7u);
    for (CMolecule* a : small) {
        EXPECT_EQ(a->main, large[0]);
        EXPECT_EQ(a->vel, large[0]->vel);
        EXPECT_EQ(a->angle, large[0]->angle);
        EXPECT_FALSE(a->isMain);
    }
    // This atom was the main one of the pair, so its list has to shrink from two members to
    // itself.
    EXPECT_EQ(small[0]->members, std::vector<CMolecule*>{small[0]});
    ExpectFieldSound(Field());
}

TEST_F(FieldTest, TheCentreIsTheMeanPositionRelativeToTheMainAtom) {
    CMolecule& a = Put({10, 0, 0}, 0);
    CMolecule& b = Put({-10, 0, 0}, 0);
    Bind({&a, &b});
    // The mean position is the origin; seen from the main atom at x = 10 that is -10.
    EXPECT_EQ(a.center, (OVector{-10, 0, 0}));
}

TEST_F(FieldTest, SpinTurnsAMoleculeAboutItsCentreAndLeavesALoneAtom) {
    CMolecule& lone = Put({5, 6, 7}, 0);
    lone.angle = {0.5, 0.5, 0.5};
    FieldBuilder::SpinMolecule(Field(), lone);
    EXPECT_EQ(lone.pos, (OVector{5, 6, 7}));

    CMolecule& a = Put({30, 0, 0}, 0);
    CMolecule& b = Put({-10, 20, 5}, 0);
    Bind({&a, &b});
    a.angle = {0.3, -0.2, 0.1};
    // The stored centre is relative to the main atom, so adding that atom's position gives the
    // fixed point of the turn, here (10, 10, 2.5).
    const OVector centre = a.pos + a.center;
    for (int i = 0; i < 50; ++i) {
        FieldBuilder::SpinMolecule(Field(), a);
        // The main atom circles the centre too, so its offset to the centre changes with each turn
        // and is worked out again before the next spin.
        FieldBuilder::Recentre(a);  // as every physics step does after the spin
    }
    // A rigid turn keeps the distance between the atoms, here 45, within rounding over fifty
    // steps.
    EXPECT_NEAR(Length(a.pos - b.pos), Length(OVector{40, -20, -5}), 1e-9);
    EXPECT_NEAR(Length(a.pos + a.center - centre), 0, 1e-9);
    // Without this check, a spin that moved nothing would pass the two above.
    EXPECT_NE(a.pos, (OVector{30, 0, 0}));
}
