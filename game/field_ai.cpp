// The computer player of demo play: one decision per tick.
#include "game/field.h"

namespace {
// Chance per tick, in thousandths, that the computer shoots without a clear
// group of three: draws above this value hold fire.
constexpr int kIdleShotThreshold = 14;
}  // namespace

void CField::AiTurn() {
    if (!world.fireBall && !global.fieldOver && world.debris.empty()) AddAtom(true);
    targets.clear();
    const int n = AtomsCount();
    CMolecule* shot = world.fireBall;
    const bool ready = shot && shot->vel == OVector{} && !shot->isAppearEffect;
    for (int k = 0; k < n; ++k) {
        CMolecule& a = *world.atoms[k];
        if (&a == shot || a.isAppearEffect || !ready || a.m_color != shot->m_color || !LineClear(*this, k)) continue;
        int count = 1;
        GroupCount(*a.main, a, count);
        targets.push_back({k, count});
    }
    global.time_elapse = 0;

    CMolecule* target = nullptr;
    bool restart = false;
    if (!targets.empty()) {
        CTarget best = targets[0];
        for (const CTarget& t : targets)
            if (t.count > best.count) best = t;
        if (best.count > 2 || random.Mod(1000) <= kIdleShotThreshold) {
            target = world.atoms[best.index].get();
            restart = true;
        }
    } else if (random.Mod(1000) <= kIdleShotThreshold && n > 0) {
        // With no atom left (fragments still flying) there is nothing to aim at.
        CMolecule& a = *world.atoms[random.Mod(n)];
        if (&a != shot && !a.isAppearEffect && ready) target = &a;
    }
    if (target) {
        const OVector path = target->pos - shot->pos;
        const double length = Length(path);
        if (length > 0) {
            shot->vel = path / length * global.cfg.fireV;
            PlaySound(kSoundShot, restart);
        }
    }
    host.ShowAttempts(AttemptsLeft());
}

void CField::GroupCount(CMolecule& main, CMolecule& a, int& count) {
    for (std::size_t i = 0; i < main.members.size(); ++i) {
        CMolecule& m = *main.members[i];
        if (m.m_color == a.m_color && !m.isFireBallForAi && Length(m.pos - a.pos) < global.Mode().wave) {
            ++count;
            m.isFireBallForAi = true;
            GroupCount(main, m, count);
        }
    }
}
