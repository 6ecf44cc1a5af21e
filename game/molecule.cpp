/*
 * Finds an atom's position in the world's list by address.
 */
#include "game/molecule.h"

// Searches from the front, so the cost grows with the list.
int CCube::IndexOf(const CMolecule* atom) const {
    for (std::size_t i = 0; i < atoms.size(); ++i)
        if (atoms[i].get() == atom) return static_cast<int>(i);
    return -1;
}
