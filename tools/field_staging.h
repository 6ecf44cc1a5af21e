#pragma once
// FieldStaging: how the screen-picture tool stages a field for its pictures
// (a fixed seed, a game's score and ending, the last colour) without playing
// a game to that point. A field grants it access (a friend).
#include <cstdint>

#include "game/field.h"

struct FieldStaging {
    // The same atoms on every run: the field's generator from a fixed seed.
    static void Seed(CField& field, std::uint32_t seed) { field.random = CRandom(seed); }
    static void SetScore(CField& field, int score) { field.global.score = score; }
    // How the running game ended (1 lost, 2 won).
    static void SetResult(CField& field, int result) { field.global.result = result; }
    // The colours of the current level, down to one.
    static void SetColours(CField& field, int colours) { field.global.Mode().gm_color = colours; }
};
