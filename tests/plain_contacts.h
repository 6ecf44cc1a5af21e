#pragma once
#include <algorithm>

#include "field_builder.h"
#include "game/field.h"

// The contact phase written as the plain double loop over the list sorted by
// x: every pair (i, j > i) up to the first j beyond the reach of atoms[i] as
// it stands then. The field's own sweep must try the same pairs in the same
// order, which shows in the joined molecules and the places of the joined
// atoms.
inline void PlainContacts(CField& field) {
    const double reach = 2.3 * FieldBuilder::Global(field).cfg.Radius;
    AtomList& atoms = FieldBuilder::World(field).atoms;
    std::stable_sort(atoms.begin(), atoms.end(), [](const auto& a, const auto& b) { return a->pos.x < b->pos.x; });
    const int n = static_cast<int>(atoms.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            if (atoms[j]->pos.x > atoms[i]->pos.x + reach) break;
            FieldBuilder::Collide(field, *atoms[i], *atoms[j]);
        }
}
