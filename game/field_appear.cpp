// The three states the physics step runs instead of a normal step: restored
// atoms flying back to their places, a new field's atoms flying in, and the
// atoms of an ended field flying away.
#include <algorithm>

#include "game/field.h"
#include "game/numeric.h"

namespace {
constexpr double kFlyOutReach = 700;  // atoms further than this from the centre are gone
}  // namespace

void CField::RestoreAppearStep() {
    const int n = AtomsCount();
    int moving = 0;
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < n; ++i) {
            CMolecule& a = *world.atoms[i];
            if (&a == world.fireBall || AtLaunchPoint(a)) continue;
            ++moving;
            a.pos += a.vel;
            if (Length(a.endPoint) > Length(a.pos)) {
                // The first atom has arrived: all snap to their places.
                world.restoreAppear = false;
                for (const auto& b : world.atoms) {
                    if (b.get() == world.fireBall) continue;
                    b->pos = b->endPoint;
                    b->vel = b->finalVel;
                }
                break;
            }
        }
    }
    // With nothing to fly back (only the launcher was restored) the
    // appearance would never end.
    if (moving == 0) world.restoreAppear = false;
    PlaceSprites(n, true);
}

void CField::WaveAppearStep() {
    const int n = AtomsCount();
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < n; ++i) {
            CMolecule& a = *world.atoms[i];
            if (&a == world.fireBall || AtLaunchPoint(a)) continue;
            a.pos += a.vel;
            if (Length(a.endPoint) > Length(a.pos)) {
                // The first atom has arrived: all go on by themselves.
                world.waveAppear = false;
                for (const auto& b : world.atoms) {
                    if (b.get() == world.fireBall || AtLaunchPoint(*b)) continue;
                    b->isNormal = b->IsEntered = b->isAppearEffect = true;
                }
                break;
            }
        }
    }
    PlaceSprites(n, true);
}

void CField::FlyOutStep() {
    if (world.atoms.empty()) {
        world.flyOut = false;
        return;
    }
    for (int pass = 0; pass < 3; ++pass)
        for (const auto& a : world.atoms)
            if (a.get() != world.fireBall && !AtLaunchPoint(*a)) a->pos += a->vel;
    for (int i = AtomsCount() - 1; i >= 0; --i) {
        CMolecule& a = *world.atoms[i];
        if (&a == world.fireBall) {
            DeleteAtomAt(i);
            continue;
        }
        const long long shrink = TruncToInt(Length(a.pos - a.startPoint) / a.Vsize);
        const int frame = static_cast<int>(std::max<long long>(1, a.AppearRadius - shrink));
        a.sprite.Show(frame);
        const OVector s = Project(*this, a.pos);
        a.sprite.x = s.x - CSprite::kHalfBox;
        a.sprite.y = s.y - CSprite::kHalfBox;
        a.sprite.depth = 1000 - a.pos.z;
        if (frame < 2 || Length(a.pos) > kFlyOutReach) DeleteAtomAt(i);
    }
    FragmentStep(1);
}
