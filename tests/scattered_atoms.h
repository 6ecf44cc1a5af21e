#pragma once
#include <memory>

#include "field_builder.h"
#include "game/field.h"

// Puts `n` free atoms of all six colours at random places in the cube's inner
// sphere (the same places on every run), as the field benchmarks start from
// before letting them gather into molecules.
inline void ScatterAtoms(CField& field, int n) {
    CRandom random(7);
    const int edge = FieldBuilder::Global(field).cfg.Rebro;
    const double half = edge / 2;
    for (int i = 0; i < n; ++i) {
        auto atom = std::make_unique<CMolecule>();
        do {
            atom->pos = {random.Mod(edge) - half, random.Mod(edge) - half, random.Mod(edge) - half};
        } while (Length(atom->pos) > half);
        atom->m_color = i % 6;
        atom->IsEntered = true;
        atom->sprite = FieldBuilder::NewSprite(field, atom->m_color);
        FieldBuilder::World(field).atoms.push_back(std::move(atom));
    }
}
