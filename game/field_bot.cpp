/*
 * Chooses where a headless player presses on the field. Each call to Decide waits for a launcher
 * atom at rest, lets the thinking ticks pass, rates the reachable atoms of the shot's colour with
 * GroupSize, and projects the chosen atom to a screen point. Only the wait counter and the
 * generator carry over between calls.
 */
#include "game/field_bot.h"

#include <vector>

#include "game/field.h"
#include "game/numeric.h"
#include "game/press_rule.h"

namespace {

// The same-colour group of `a` within its molecule, counted without marking
// the atoms (the field's own marks belong to the computer player).
int GroupSize(const CMolecule& a, double wave) {
    const std::vector<CMolecule*>& members = a.main->members;
    std::vector<char> inGroup(members.size(), 0);
    std::vector<const CMolecule*> open{&a};
    int count = 1;
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i] == &a) inGroup[i] = 1;
    // Marking an atom as it enters `open` lets it in only once, so the search ends even where
    // neighbours form a ring.
    while (!open.empty()) {
        const CMolecule* from = open.back();
        open.pop_back();
        for (std::size_t i = 0; i < members.size(); ++i) {
            const CMolecule& m = *members[i];
            if (inGroup[i] || m.m_color != a.m_color || Length(m.pos - from->pos) >= wave) continue;
            inGroup[i] = 1;
            ++count;
            open.push_back(&m);
        }
    }
    return count;
}

}  // namespace

bool CFieldBot::Decide(const CField& field, int& x, int& y) {
    const CCube& world = field.World();
    const CMolecule* shot = world.fireBall;
    if (!shot || shot->isAppearEffect || !(shot->vel == OVector{}) || field.Global().fieldOver ||
        field.Session().paused() || world.restoreAppear) {
        readyFor = 0;
        return false;
    }
    // With thinkTicks 2, two ready ticks return false and the third goes on. The count restarts
    // only once a target is found or the launcher stops being ready.
    if (readyFor++ < thinkTicks) return false;
    const int n = AtomsCount(field);
    int best = -1, bestCount = 0;
    for (int k = 0; k < n; ++k) {
        const CMolecule& a = *world.atoms[k];
        if (&a == shot || a.isAppearEffect || a.m_color != shot->m_color || !LineClear(field, k)) continue;
        const int count = GroupSize(a, field.Global().Mode().wave);
        if (count > bestCount) best = k, bestCount = count;
    }
    int target = -1;
    // The shot will join the group: with ECount 3, two atoms are enough. Only when this fails is a
    // random number drawn.
    if (best >= 0 && bestCount + 1 >= field.Global().cfg.ECount) {
        target = best;
    } else if (random.Mod(1000) < idleChance) {
        if (best >= 0) {
            target = best;
        } else if (n > 0) {
            const int k = random.Mod(n);
            if (world.atoms[k].get() != shot && !world.atoms[k]->isAppearEffect) target = k;
        }
    }
    if (target < 0) return false;
    readyFor = 0;
    const OVector s = Project(field, world.atoms[target]->pos);
    x = TruncToInt(s.x);
    y = TruncToInt(s.y);
    return x >= 0 && PressOnField(x, y, field.Global().topStrip);
}
