#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>

#include "field_builder.h"
#include "game/field.h"
#include "game/headless_host.h"

// A configuration for simulation tests, built in memory: the cube's edge 300,
// atoms of radius 20, the eye 500 in front of the centre with no extra
// distance (zc 0), the centre drawn at (300, 300), the launch point 50 in
// front of the cube near its bottom, no world rotation, no friction, and level
// lists with distinct entries per stage.
inline CFieldConfig TestConfig() {
    CFieldConfig c;
    c.Radius = 20;
    c.Rebro = 300;
    c.zc = 0;
    c.xc = c.yc = 300;
    c.Zscreen = 500;
    c.vx = c.vy = c.vz = 100;
    c.ax = c.ay = c.az = 100;
    c.fballZ = 200;
    c.fballY = -100;
    c.fireV = 10;
    c.gmax = 0.05;
    c.gmin = 0.01;
    c.Fr = 1;
    c.kg = 0;
    c.a = 0;
    for (CGameMode& mode : c.modes) {
        mode.add = {1, 2, 3, 4, 5, 6};
        mode.steps = {2, 3, 4, 5, 6, 7};
        mode.timelimit = {10, 15, 20, 25, 30, 35};
    }
    return c;
}

// A free lone atom at `pos` of `colour`, appended to the field's atoms.
inline CMolecule& PutAtom(CField& field, const OVector& pos, int colour) {
    auto atom = std::make_unique<CMolecule>();
    atom->pos = pos;
    atom->m_color = colour;
    atom->IsEntered = true;
    CMolecule& ref = *atom;
    FieldBuilder::World(field).atoms.push_back(std::move(atom));
    return ref;
}

// A field on a headless host, made on first use from `config` (change it
// before) and seeded with `seed`.
class FieldTest : public ::testing::Test {
protected:
    CHeadlessHost host;
    CFieldConfig config = TestConfig();
    std::uint32_t seed = 12345;

    CField& Field() {
        if (!field) field = std::make_unique<CField>(config, host, seed);
        return *field;
    }

    // A free lone atom at `pos` of `colour`, appended to the atoms.
    CMolecule& Put(const OVector& pos, int colour) {
        CMolecule& atom = PutAtom(Field(), pos, colour);
        atom.sprite = FieldBuilder::NewSprite(Field(), colour);
        return atom;
    }

    // The launcher atom at the launch point, grown and ready to fire.
    CMolecule& PutLauncher(int colour) {
        CMolecule& a = Put({0, config.fballY, config.fballZ}, colour);
        a.isFireBall = true;
        a.isNormal = false;
        a.IsEntered = false;
        a.sprite.Show(62);
        FieldBuilder::World(Field()).fireBall = &a;
        return a;
    }

    // Makes one molecule of the atoms, the first one its main atom.
    void Bind(std::initializer_list<CMolecule*> atoms) {
        CMolecule* main = *atoms.begin();
        main->members.clear();
        for (CMolecule* a : atoms) {
            main->members.push_back(a);
            a->main = main;
            a->isMain = a == main;
            if (a != main) a->members.assign(1, a);
        }
        FieldBuilder::Recentre(*main);
    }

    void PutPreview(int colour) {
        auto next = std::make_unique<CMolecule>();
        next->m_color = colour;
        next->sprite = FieldBuilder::NewSprite(Field(), colour);
        FieldBuilder::SetPreview(Field(), std::move(next));
    }

private:
    std::unique_ptr<CField> field;
};

// Every atom and fragment has finite numbers and the molecules hold
// together: each main atom lists its members, each member points to a main
// atom in the list, and the fire ball is in the list.
inline void ExpectFieldSound(const CField& field) {
    auto finite = [](const OVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    const CCube& world = FieldBuilder::World(field);
    for (const auto& atom : world.atoms) {
        const CMolecule& a = *atom;
        ASSERT_TRUE(finite(a.pos) && finite(a.vel) && finite(a.center)) << "atom " << world.IndexOf(&a);
        ASSERT_TRUE(a.m_color >= 0 && a.m_color <= 5);
        ASSERT_GE(world.IndexOf(a.main), 0);
        ASSERT_TRUE(a.main->isMain);
        const auto& list = a.main->members;
        ASSERT_NE(std::find(list.begin(), list.end(), &a), list.end());
        if (a.isMain) {
            ASSERT_EQ(a.main, &a);
            for (const CMolecule* m : a.members) ASSERT_EQ(m->main, &a);
        }
        ASSERT_TRUE(std::isfinite(a.sprite.x) && std::isfinite(a.sprite.depth));
    }
    for (const auto& f : world.debris) ASSERT_TRUE(finite(f->pos) && finite(f->vel));
    if (world.fireBall) {
        ASSERT_GE(world.IndexOf(world.fireBall), 0);
    }
    ASSERT_TRUE(std::isfinite(world.gravityFactor));
}
