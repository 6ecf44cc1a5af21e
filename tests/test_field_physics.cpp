// The physics step: motion, gravity, the speed limit, contacts, the shot and
// the walls, the inner sphere, appearances and the fly-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "field_builder.h"
#include "tests/scattered_atoms.h"
#include "field_fixtures.h"
#include "game/game_record.h"
#include "plain_contacts.h"
#include "plain_motion.h"

namespace {
const double kSpeedLimit = std::sqrt(3.0);  // |(100, 100, 100)| / 100
}

TEST_F(FieldTest, AtomsStickAtTheContactDistanceAndNotBeyond) {
    config.Radius = 20.7;  // contact distance trunc(2 * 20.7 + 2) = 43
    struct Case {
        double apart;
        bool stick;
    } cases[] = {{43.0, true}, {42.9, true}, {43.2, false}, {0.0, false}};
    for (const Case& c : cases) {
        CMolecule& a = Put({0, 0, 0}, 0);
        CMolecule& b = Put({c.apart, 0, 0}, 1);
        EXPECT_EQ(FieldBuilder::Collide(Field(), a, b), c.stick) << c.apart;
        EXPECT_EQ(a.main == b.main, c.stick) << c.apart;
    }
}

TEST_F(FieldTest, TouchingAtomsAreSetTwoRadiiLessTwoApart) {
    CMolecule& a = Put({10, 0, 0}, 0);
    CMolecule& b = Put({10, 41, 0}, 1);
    ASSERT_TRUE(FieldBuilder::Collide(Field(), a, b));
    EXPECT_NEAR(Length(a.pos - b.pos), 2 * config.Radius - 2, 1e-12);
    EXPECT_NEAR(a.pos.y + b.pos.y, 41, 1e-12);  // about their midpoint
    EXPECT_EQ(FieldBuilder::World(Field()).badShoots, 0);
}

TEST_F(FieldTest, AShotKeepsItsPlaceWhenItSticks) {
    CMolecule& target = Put({0, 0, 0}, 0);
    CMolecule& shot = PutLauncher(0);
    shot.pos = {30, 10, 0};
    shot.vel = {-5, 0, 0};
    ASSERT_TRUE(FieldBuilder::Collide(Field(), shot, target));
    EXPECT_EQ(shot.pos, (OVector{30, 10, 0}));
    EXPECT_EQ(target.pos, OVector{});
    EXPECT_EQ(shot.main, &target);  // the shot joins the target's molecule
    EXPECT_EQ(FieldBuilder::World(Field()).fireBall, nullptr);
    EXPECT_EQ(FieldBuilder::World(Field()).badShoots, 1);
    EXPECT_TRUE(shot.isNormal && shot.IsEntered && target.IsEntered);
}

TEST_F(FieldTest, TheLauncherAtTheLaunchPointTouchesNothing) {
    CMolecule& launcher = PutLauncher(0);
    CMolecule& near = Put({10, config.fballY, config.fballZ - 20}, 0);
    EXPECT_FALSE(FieldBuilder::Collide(Field(), near, launcher));
    EXPECT_FALSE(FieldBuilder::Collide(Field(), launcher, near));
    near.neededDelete = true;
    launcher.pos.x = 1;
    EXPECT_FALSE(FieldBuilder::Collide(Field(), launcher, near));  // an atom about to explode touches nothing either
}

TEST_F(FieldTest, GravityPullsAFreeAtomTowardsTheCentreEachPass) {
    CField& field = Field();
    const double h = config.Rebro / 2.0, g = FieldBuilder::Global(field).gravity;
    CMolecule& a = Put({h, 0, 0}, 0);
    FieldBuilder::World(field).gravityFactor = 1;
    FieldBuilder::WorldStep(field);
    // Passes: velocity -g, -2g, -3g; moves kv times each.
    EXPECT_DOUBLE_EQ(a.vel.x, -3 * g);
    EXPECT_DOUBLE_EQ(a.pos.x, h - 6 * g * FieldBuilder::Global(field).kv);
    EXPECT_EQ(a.vel.y, 0);
}

TEST_F(FieldTest, TheSpeedLimitDividesByOnePointTwoUntilWithin) {
    CField& field = Field();
    FieldBuilder::Global(field).gravity = 0;
    CMolecule& a = Put({0, 0, 0}, 0);
    a.vel = {2.4 * kSpeedLimit, 0, 0};
    FieldBuilder::WorldStep(field);
    double expected = 2.4 * kSpeedLimit;
    for (double ratio : {2.0, 1.667, 1.389, 1.157, 0.965}) {
        expected /= 1.2;
        EXPECT_NEAR(expected / kSpeedLimit, ratio, 0.0005);
    }
    EXPECT_EQ(a.vel.x, expected);
    EXPECT_DOUBLE_EQ(a.pos.x, 3 * expected);
}

TEST_F(FieldTest, NoPullFromTheCentreOnAnAtomAtTheCentre) {
    CField& field = Field();
    FieldBuilder::World(field).gravityFactor = 1;
    CMolecule& a = Put({0, 0, 0}, 0);
    FieldBuilder::WorldStep(field);
    EXPECT_EQ(a.pos, OVector{});
    EXPECT_EQ(a.vel, OVector{});
}

TEST_F(FieldTest, AShotBouncesOffASideWallAndIsSpentOnlyOnceInside) {
    const double h = config.Rebro / 2.0;
    struct Case {
        double z;
        bool entered;
        bool keepsMark;
    } cases[] = {{200, false, true}, {0, true, false}};
    for (const Case& c : cases) {
        CHeadlessHost other;
        CField field(config, other, 1);
        auto shot = std::make_unique<CMolecule>();
        shot->pos = {h + 5, 0, c.z};
        shot->vel = {1, 0, 0};
        shot->isFireBall = true;
        shot->isNormal = false;
        shot->IsEntered = c.entered;
        CMolecule& s = *shot;
        FieldBuilder::World(field).atoms.push_back(std::move(shot));
        FieldBuilder::World(field).fireBall = &s;
        FieldBuilder::WorldStep(field);
        EXPECT_DOUBLE_EQ(s.pos.x, h - 2) << c.z;
        EXPECT_EQ(s.isFireBall, c.keepsMark) << c.z;
        // Turned back; once spent inside the sphere it is released at once
        // with a velocity of its own.
        if (c.keepsMark) {
            EXPECT_EQ(s.vel.x, -1);
        }
        EXPECT_EQ(s.isNormal, !c.keepsMark) << c.z;
    }
}

TEST_F(FieldTest, AShotEntersThroughTheFrontAndBouncesOffTheBackAfterwards) {
    CField& field = Field();
    const double h = config.Rebro / 2.0;
    CMolecule& shot = PutLauncher(0);
    shot.vel = {0, 0, -10};
    int steps = 0;
    while (!shot.IsEntered && ++steps < 100) FieldBuilder::WorldStep(field);
    EXPECT_LT(shot.pos.z, h);
    EXPECT_TRUE(shot.isFireBall);
    while (shot.vel.z < 0 && ++steps < 200) FieldBuilder::WorldStep(field);
    EXPECT_GT(shot.vel.z, 0);       // reflected by the back wall ...
    EXPECT_FALSE(shot.isFireBall);  // ... and spent there
    EXPECT_NEAR(shot.pos.z, -h + 2, 1.0);
}

TEST_F(FieldTest, ASpentShotIsReleasedInsideTheInnerSphereAndCounted) {
    CField& field = Field();
    CMolecule& shot = Put({0, 0, 0}, 0);
    shot.isNormal = false;
    shot.vel = {1, 0, 0};
    FieldBuilder::World(field).fireBall = &shot;
    FieldBuilder::WorldStep(field);
    EXPECT_TRUE(shot.isNormal);
    EXPECT_EQ(FieldBuilder::World(field).badShoots, 1);
}

// Two fields differing only in the cube's size: in the smaller one the atom
// lies outside the inner sphere, so the difference is what the sphere does.
TEST_F(FieldTest, TheInnerSphereMirrorsOutwardMotionAndPullsInwardMotion) {
    const OVector start{160, 30, 0};
    for (double direction : {1.0, -1.0}) {
        CFieldConfig big = config;
        big.Rebro = 400;
        CHeadlessHost host1, host2;
        CField inside(big, host1, 1), outside(config, host2, 1);
        OVector velocity[2];
        CField* fields[2] = {&inside, &outside};
        for (int i = 0; i < 2; ++i) {
            auto atom = std::make_unique<CMolecule>();
            atom->pos = start;
            atom->IsEntered = true;
            atom->vel = OVector{0.5, 0.2, 0} * direction;
            CMolecule& a = *atom;
            FieldBuilder::World(*fields[i]).atoms.push_back(std::move(atom));
            FieldBuilder::World(*fields[i]).gravityFactor = 1;
            FieldBuilder::Global(*fields[i]).gravity = direction > 0 ? 0 : 0.05;
            FieldBuilder::WorldStep(*fields[i]);
            velocity[i] = a.vel;
            if (i == 1) {
                const OVector centre = a.pos;
                if (direction > 0) {
                    EXPECT_NEAR(Length(velocity[1]), Length(velocity[0]), 1e-12);
                    EXPECT_NEAR(Dot(velocity[1], centre), -Dot(velocity[0], centre), 1e-12);
                } else {
                    const OVector pull = -centre / Length(centre) * 0.05;
                    EXPECT_NEAR(Length(velocity[1] - velocity[0] - pull), 0, 1e-12);
                }
            }
        }
    }
}

TEST_F(FieldTest, TheFlyOutRemovesAtomsBeyondSevenHundredOrTooSmall) {
    CField& field = Field();
    FieldBuilder::World(field).flyOut = true;
    CMolecule& far = Put({650, 0, 0}, 0);
    far.vel = {10, 0, 0};
    far.startPoint = far.pos;
    far.AppearRadius = 60;
    far.Vsize = 1000;
    CMolecule& shrinking = Put({0, 100, 0}, 1);
    shrinking.vel = {0, 1, 0};
    shrinking.startPoint = shrinking.pos;
    shrinking.AppearRadius = 5;
    shrinking.Vsize = 1;
    FieldBuilder::WorldStep(field);  // 680 away: stays; the other has shrunk by 3 frames to 2
    ASSERT_EQ(AtomsCount(field), 2);
    EXPECT_EQ(far.sprite.frame, 60);
    EXPECT_EQ(shrinking.sprite.frame, 2);
    FieldBuilder::WorldStep(field);  // 710: gone; the other below frame 2: gone
    EXPECT_EQ(AtomsCount(field), 0);
    EXPECT_TRUE(FieldBuilder::World(field).flyOut);
    FieldBuilder::WorldStep(field);
    EXPECT_FALSE(FieldBuilder::World(field).flyOut);
}

TEST_F(FieldTest, RestoredAtomsSnapToTheirPlacesWhenTheFirstArrives) {
    CField& field = Field();
    FieldBuilder::World(field).restoreAppear = true;
    CMolecule& a = Put({600, 0, 0}, 0);
    a.endPoint = {100, 0, 0};
    a.vel = {-17, 0, 0};
    a.finalVel = {0.1, 0.2, 0.3};
    CMolecule& b = Put({0, 700, 0}, 1);
    b.endPoint = {0, 50, 0};
    b.vel = {0, -17, 0};
    b.finalVel = {-0.1, 0, 0};
    int steps = 0;
    while (FieldBuilder::World(field).restoreAppear && ++steps < 100) FieldBuilder::WorldStep(field);
    EXPECT_EQ(steps, 10);  // a reaches 100 after 29.4 moves of 17
    EXPECT_EQ(a.pos, a.endPoint);
    EXPECT_EQ(b.pos, b.endPoint);
    EXPECT_EQ(a.vel, a.finalVel);
    EXPECT_EQ(b.vel, b.finalVel);
}

TEST_F(FieldTest, ANewFieldFliesInThenItsAtomsGoOnByThemselves) {
    CField& field = Field();
    field.Apply(field_input::NewGame{});
    EXPECT_TRUE(FieldBuilder::World(field).waveAppear);
    EXPECT_EQ(AtomsCount(field), config.Ndop + 1);
    int steps = 0;
    while (FieldBuilder::World(field).waveAppear && ++steps < 1000) FieldBuilder::WorldStep(field);
    for (const auto& a : FieldBuilder::World(field).atoms) {
        if (a.get() != FieldBuilder::World(field).fireBall) {
            EXPECT_TRUE(a->isAppearEffect && a->isNormal && a->IsEntered);
        }
    }
    while (++steps < 2000) FieldBuilder::WorldStep(field);
    for (const auto& a : FieldBuilder::World(field).atoms) EXPECT_FALSE(a->isAppearEffect);
    ExpectFieldSound(field);
}

namespace {

int Molecules(const CField& field) {
    return static_cast<int>(std::count_if(FieldBuilder::World(field).atoms.begin(),
                                          FieldBuilder::World(field).atoms.end(),
                                          [](const auto& a) { return a->isMain; }));
}

}  // namespace

// Two fields scattered alike gather side by side, step by step as the
// physics step goes (motion, contacts, the world's turn, molecules); in the
// contact phase one runs the field's sweep and the other the plain loop, and
// the two must agree to the last bit. The field's sweep sorts by the keys its
// motion took of the atoms on the way, and its molecules are found by its
// world's turn, as in the physics step. The atoms,
// about as crowded in every size, join by the dozen as they fall together.
TEST(FieldContacts, PairsComeInTheOrderOfThePlainLoop) {
    for (int atoms : {30, 100, 300, 1000}) {
        CFieldConfig config = TestConfig();
        config.Rebro = static_cast<int>(600 * std::cbrt(atoms / 1000.0));
        config.Fr = 0.98;
        config.a = 1;  // the world turns, so the order along x keeps changing
        CHeadlessHost hostA, hostB;
        CField a(config, hostA, 99), b(config, hostB, 99);
        ScatterAtoms(a, atoms);
        ScatterAtoms(b, atoms);
        int joins = 0;
        for (int step = 0; step < 150; ++step) {
            CSortKeys keys;
            FieldBuilder::MoveAtoms(a, AtomsCount(a), &keys);
            ASSERT_TRUE(keys.taken);
            FieldBuilder::MoveAtoms(b, AtomsCount(b));
            const int before = Molecules(b);
            FieldBuilder::FindContacts(a, AtomsCount(a), &keys);
            PlainContacts(b);
            joins += before - Molecules(b);
            ASSERT_EQ(FieldDigest(a), FieldDigest(b)) << atoms << " atoms, step " << step;
            // The one visits the main atoms its world's turn noted, the
            // other looks at every atom.
            std::vector<int> mains;
            FieldBuilder::RotateWorld(a, &mains);
            FieldBuilder::MoleculesStep(a, AtomsCount(a), &mains);
            FieldBuilder::RotateWorld(b);
            FieldBuilder::MoleculesStep(b, AtomsCount(b));
        }
        EXPECT_GT(joins, atoms / 3) << atoms << " atoms";
    }
}

// The contact phase's sort by x against the standard stable sort, atom for
// atom: lists in order, with a few atoms out of place (put in by insertion),
// with so many that the insertion gives up half way, reversed, with runs of
// equal keys and zeros of both signs, with atoms a few places late.
TEST(FieldContacts, TheSortByXPutsAtomsWhereTheStableSortDoes) {
    auto shuffled = [](int n, int outOfPlace) {
        std::vector<double> xs;
        for (int i = 0; i < n; ++i) xs.push_back(i / 3);  // three atoms at each x
        CRandom random(5);
        for (int k = 0; k < outOfPlace; ++k) std::swap(xs[random.Mod(n)], xs[random.Mod(n)]);
        return xs;
    };
    std::vector<double> reversed;
    for (int i = 0; i < 200; ++i) reversed.push_back(100 - i / 2);
    // At every ninth place an atom one to five places late (among equal
    // keys too): the short moves of one to three places and the longer ones.
    std::vector<double> late;
    for (int i = 0; i < 400; ++i) late.push_back(i / 2);
    for (int i = 9, d = 1; i < 400; i += 9, d = d % 5 + 1) late[i] = late[i - d] - (d % 2 ? 0.5 : 0.0);
    const std::vector<std::vector<double>> cases = {
        {},
        {1},
        {1, 2, 3},
        {3, 2, 1},
        {0.0, -0.0, 0.0, -0.0, -1, 1, 0.0},
        shuffled(300, 3),
        shuffled(300, 40),
        shuffled(1000, 400),
        reversed,
        late,
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        CHeadlessHost host;
        CField field(TestConfig(), host, 1);
        std::vector<const CMolecule*> expected;
        for (double x : cases[c]) {
            auto atom = std::make_unique<CMolecule>();
            atom->pos.x = x;
            atom->neededDelete = true;  // so that no two join, whatever their distance
            FieldBuilder::World(field).atoms.push_back(std::move(atom));
        }
        for (const auto& atom : FieldBuilder::World(field).atoms) expected.push_back(atom.get());
        std::stable_sort(expected.begin(), expected.end(),
                         [](const CMolecule* a, const CMolecule* b) { return a->pos.x < b->pos.x; });
        // Atoms waiting for deletion never join, so the contact phase only sorts.
        FieldBuilder::FindContacts(field, AtomsCount(field));
        ASSERT_EQ(FieldBuilder::World(field).atoms.size(), expected.size()) << "case " << c;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(FieldBuilder::World(field).atoms[i].get(), expected[i]) << "case " << c << ", place " << i;
    }
}

// The motion takes the keys for the sort by x on its way through the list:
// they must be those of each atom after its last move. Atoms flying in
// straight lines overtake one another within one step, so the list comes out
// of the contact phase in the order of where they are, not where they were.
TEST(FieldContacts, TheSortTakesEachAtomWhereItsMotionLeftIt) {
    CHeadlessHost host;
    CField field(TestConfig(), host, 1);
    for (int i = 0; i < 24; ++i) {
        auto atom = std::make_unique<CMolecule>();
        atom->pos.x = 4.0 * i;
        atom->vel.x = (i % 5) * -7.5;  // up to 90 back in three moves
        atom->isAppearEffect = true;   // a straight line, on its own
        atom->neededDelete = true;     // so that no two join
        FieldBuilder::World(field).atoms.push_back(std::move(atom));
    }
    CSortKeys keys;
    FieldBuilder::MoveAtoms(field, AtomsCount(field), &keys);
    ASSERT_TRUE(keys.taken);
    std::vector<const CMolecule*> expected;
    for (const auto& atom : FieldBuilder::World(field).atoms) expected.push_back(atom.get());
    std::stable_sort(expected.begin(), expected.end(),
                     [](const CMolecule* a, const CMolecule* b) { return a->pos.x < b->pos.x; });
    ASSERT_NE(expected.front(), FieldBuilder::World(field).atoms.front().get());  // the order has changed
    FieldBuilder::FindContacts(field, AtomsCount(field), &keys);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(FieldBuilder::World(field).atoms[i].get(), expected[i]) << "place " << i;
}

// The motion phase against three plain passes, from the same state each
// time: fields gathering into molecules of every size, then demo games,
// where atoms fly in, the launcher waits and shots fly and stick (so both
// the atom-by-atom way and the pass-by-pass way are taken).
TEST(FieldMotion, AtomsMoveAsInThreePlainPasses) {
    int together = 0, inPasses = 0;
    auto compare = [&](CField& a, CField& b, const char* what, int step) {
        (FieldBuilder::ShotCanTouch(a) ? inPasses : together) += 1;
        FieldBuilder::MoveAtoms(a, AtomsCount(a));
        PlainMotion(b);
        ASSERT_EQ(FieldDigest(a), FieldDigest(b)) << what << ", step " << step;
    };
    for (int atoms : {30, 300, 1000}) {
        CFieldConfig config = TestConfig();
        config.Rebro = static_cast<int>(600 * std::cbrt(atoms / 1000.0));
        config.Fr = 0.98;
        config.a = 1;
        CHeadlessHost hostA, hostB;
        CField a(config, hostA, 5), b(config, hostB, 5);
        for (CField* field : {&a, &b}) {
            ScatterAtoms(*field, atoms);
            FieldBuilder::UpdateGravityFactor(*field);
        }
        for (int step = 0; step < 120; ++step) {
            compare(a, b, "gathering", step);
            FieldBuilder::WorldStep(a);
            FieldBuilder::WorldStep(b);
        }
    }
    for (std::uint32_t seed : {1u, 2u}) {
        CHeadlessHost hostA, hostB;
        CField a(TestConfig(), hostA, seed), b(TestConfig(), hostB, seed);
        for (CField* field : {&a, &b}) {
            field->Apply(field_input::NewGame{});
            field->Apply(field_input::StartDemo{});
        }
        for (int tick = 0; tick < 1500; ++tick) {
            compare(a, b, "demo", tick);
            a.Tick(30);
            b.Tick(30);
        }
    }
    EXPECT_GT(together, 100);
    EXPECT_GT(inPasses, 100);
}
