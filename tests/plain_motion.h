#pragma once
#include "field_builder.h"
#include "game/field.h"
#include "game/vector.h"

// The motion phase written as three plain passes over the list, every atom
// working out its own velocity from its main atom as the pass finds it. The
// field's own motion must leave every atom with the same bits.
inline void PlainMotion(CField& field) {
    const CFieldConfig& c = FieldBuilder::Global(field).cfg;
    const double speedLimit = Length({double(c.vx), double(c.vy), double(c.vz)}) * 0.01;
    const double reach = 2.3 * c.Radius;
    const double kdt = FieldBuilder::Global(field).kv;
    AtomList& atoms = FieldBuilder::World(field).atoms;
    const int n = AtomsCount(field);
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < n; ++i) {
            CMolecule& a = *atoms[i];
            if (!a.isFireBall && a.isNormal && !a.isAppearEffect) {
                const OVector q = a.MoleculeCentre();
                const double distance = Length(q);
                const OVector pull = distance > 0 ? -q / distance * FieldBuilder::Global(field).gravity *
                                                        FieldBuilder::World(field).gravityFactor
                                                  : OVector{};
                OVector v = a.main->vel + pull;
                for (int cut = 0; cut < 5000 && Length(v) > speedLimit; ++cut) v /= 1.2;
                a.vel = v * c.Fr;
                a.pos += kdt * v;
            } else if (&a == FieldBuilder::World(field).fireBall) {
                a.pos += a.vel * 0.5;
                for (int j = 0; j < n; ++j) {
                    if (atoms[j]->pos.x > a.pos.x + reach) break;
                    FieldBuilder::Collide(field, a, *atoms[j]);
                }
            } else {
                a.pos += a.vel;
            }
        }
    }
}
