// Exploding atoms: score, fragments and their flight.
#include <algorithm>

#include "game/field.h"
#include "game/numeric.h"

namespace {
// low + (a draw modulo high - low + 1), for any range the configuration
// allows (high >= low).
int DrawIn(CRandom& random, int low, int high) {
    const long long span = static_cast<long long>(high) - low + 1;
    return static_cast<int>(low + random.Next() % span);
}
}  // namespace

void CField::ExplosionProcessing(int n) {
    const CFieldConfig& c = global.cfg;
    // Atoms explode only while fewer than this many atoms plus fragments are
    // about: with no other explosion going, three to five atoms a step.
    const long long cap = 2 * ((static_cast<long long>(world.explodeCount) * c.Debris) / c.Nmax) + n + 3LL * c.Emax;
    for (int i = n - 1; i >= 0; --i) {
        if (n + static_cast<long long>(world.debris.size()) >= cap || world.explodeCount < 1) break;
        if (i >= AtomsCount() || !world.atoms[i]->neededDelete) continue;
        ExplodeAtom(*world.atoms[i]);
        if (!global.fieldOver) {
            global.score = SaturatingAdd(global.score, 2 * world.explodeCount);
            session.score_ = global.score;
        }
        --world.explodeCount;
        PlaySound(kSoundExplode, false);
        DeleteAtomAt(i);
        RefreshCounters();  // atoms display, attempts or time, danger indicator
    }
}

void CField::ExplodeAtom(CMolecule& atom) {
    const CFieldConfig& c = global.cfg;
    const int k = DrawIn(random, c.Emin, c.Emax);
    for (int i = 0; i < k; ++i) {
        auto f = std::make_unique<CMolecule>();
        f->sprite = NewSprite(atom.m_color);
        f->m_color = atom.m_color;
        f->sprite.x = -60;
        f->sprite.y = -50;
        f->pos = atom.pos;
        f->startPoint = atom.pos;
        f->vel.x = DrawIn(random, c.EVmin, c.EVmax) * 0.01;
        f->vel.y = DrawIn(random, c.EVmin, c.EVmax) * 0.01;
        f->vel.z = DrawIn(random, c.EVmin, c.EVmax) * 0.01;
        f->vel.x *= random.Sign();
        f->vel.y *= random.Sign();
        f->vel.z *= random.Sign();
        f->pos += OVector{15 * f->vel.x, 15 * f->vel.y, 10 * f->vel.z};
        f->sprite.depth = atom.sprite.depth;
        f->Vsize = DrawIn(random, c.ESVmin, c.ESVmax);
        f->AppearRadius = DrawIn(random, c.ERmin, c.ERmax);
        f->sprite.Show(f->AppearRadius);
        world.debris.push_back(std::move(f));
    }
}

void CField::FragmentStep(double dt) {
    for (int i = DebrisCount() - 1; i >= 0; --i) {
        CMolecule& f = *world.debris[i];
        f.pos += dt * f.vel;
        // Shrinks by the number of Vsize lengths travelled since it was thrown.
        const int k = TruncToInt(Length(f.startPoint - f.pos) / f.Vsize);
        const long long frame = static_cast<long long>(f.sprite.frame) - k;
        f.sprite.Show(frame > 0 ? static_cast<int>(frame) : 0);
        const OVector s = Project(*this, f.pos);
        f.sprite.x = s.x - CSprite::kHalfBox;
        f.sprite.y = s.y - CSprite::kHalfBox;
        f.sprite.depth = 1000 - f.pos.z;
        if (f.sprite.frame == 0) world.debris.erase(world.debris.begin() + i);
    }
}
