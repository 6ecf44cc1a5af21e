// The physics step, in this order: motion in three passes, contacts by sort
// and sweep, the group test, explosions with the score and the colour census,
// the shot and the walls, the world's rotation, molecules (spin, centre, the
// inner sphere), sprites, fragments.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/det_math.h"
#include "game/field.h"

namespace {
// The speed limit divides a velocity by 1.2 until it is within the limit;
// this many divisions shrink any finite velocity the field can hold.
constexpr int kMaxSpeedCuts = 5000;
}  // namespace

void CField::WorldStep() {
    if (world.restoreAppear) return RestoreAppearStep();
    if (world.waveAppear) return WaveAppearStep();
    if (world.flyOut) return FlyOutStep();
    if (world.previewGrowing) GrowPreview(4);
    int n = AtomsCount();
    CSortKeys keys;
    MoveAtoms(n, &keys);
    if (FindContacts(n, &keys)) GroupTest(n);
    if (world.explodeCount > 0) {
        ExplosionProcessing(n);
        if (!global.fieldOver) ColourCensus();
        UpdateGravityFactor();
    }
    ShotAndWalls();
    std::vector<int> mains;
    RotateWorld(&mains);
    n = AtomsCount();
    MoleculesStep(n, &mains);
    PlaceSprites(n, false);
    FragmentStep(1);
}

// Motion in three passes: free atoms pulled to the centre under the speed
// limit, the shot in half moves tested for contact, the rest straight on.
// While no shot can touch anything in them, the passes are taken together,
// one atom at a time (see MoveAtomsTogether); otherwise pass after pass.
void CField::MoveAtoms(int n, CSortKeys* keys) {
    if (n == AtomsCount() && !ShotCanTouch()) return MoveAtomsTogether(keys);
    const CFieldConfig& c = global.cfg;
    const double speedLimit = Length({double(c.vx), double(c.vy), double(c.vz)}) * 0.01;
    const double reach = 2.3 * c.Radius;
    const double kdt = global.kv;  // dt is one step
    AtomList& atoms = world.atoms;
    // Every member of a molecule gets the same velocity from the same main
    // atom's place, centre and velocity; while those stay the same to the
    // bit (they change when the pass reaches the main atom itself), the one
    // worked out last is taken again.
    struct {
        const CMolecule* main = nullptr;
        OVector pos, center, vel;  // of the main atom
        OVector v;
    } last;
    auto sameBits = [](const OVector& a, const OVector& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < n; ++i) {
            CMolecule& a = *atoms[i];
            if (Pulled(a)) {
                const CMolecule& main = *a.main;
                if (last.main != &main || !sameBits(last.pos, main.pos) || !sameBits(last.center, main.center) ||
                    !sameBits(last.vel, main.vel)) {
                    last.main = &main;
                    last.pos = main.pos;
                    last.center = main.center;
                    last.vel = main.vel;
                    last.v = PulledVelocity(main.pos + main.center, main.vel, speedLimit);
                }
                const OVector v = last.v;
                a.vel = v * c.Fr;
                a.pos += kdt * v;
            } else if (&a == world.fireBall) {
                last.main = nullptr;  // the shot may join a molecule and change it
                a.pos += a.vel * 0.5;
                for (int j = 0; j < n; ++j) {
                    if (atoms[j]->pos.x > a.pos.x + reach) break;
                    Collide(a, *atoms[j]);
                }
            } else {
                a.pos += a.vel;  // appearing atoms and spent shots
            }
        }
    }
}

bool CField::Pulled(const CMolecule& a) { return !a.isFireBall && a.isNormal && !a.isAppearEffect; }

// The velocity of every member of a molecule whose centre is at q and whose
// main atom moves at `vel`: pulled to the centre, then cut down to the limit.
OVector CField::PulledVelocity(const OVector& q, const OVector& vel, double speedLimit) const {
    const double distance = Length(q);
    // At the centre itself there is no direction to pull in.
    const OVector pull = distance > 0 ? -q / distance * global.gravity * world.gravityFactor : OVector{};
    OVector v = vel + pull;
    for (int cut = 0; cut < kMaxSpeedCuts && Length(v) > speedLimit; ++cut) v /= 1.2;
    return v;
}

// Whether the shot's half moves may meet an atom in this step. A shot (or
// the launcher) waiting at the launch point with no speed across y and z
// stays there through all three passes, and Collide turns such an atom away
// before it looks at anything else.
bool CField::ShotCanTouch() const {
    const CMolecule* shot = world.fireBall;
    if (!shot || Pulled(*shot)) return false;
    return !(shot->isFireBall && AtLaunchPoint(*shot) && shot->vel.y == 0 && shot->vel.z == 0);
}

// The three passes of MoveAtoms taken atom by atom, for a step in which the
// shot touches nothing. An atom's moves then depend on itself and on its main
// atom only, and a main atom's place and velocity after k passes follow from
// its own start: a member listed before its main atom sees the main atom as
// it was before each pass, one listed after it as it is after each pass. So
// each molecule's four states are worked out once, when the first of its
// atoms comes, and every atom makes the same three moves, in the same order,
// with the same numbers as pass after pass. Each atom is done when it is
// left, so its keys for the sort by x are taken then.
void CField::MoveAtomsTogether(CSortKeys* keys) {
    const CFieldConfig& c = global.cfg;
    const double speedLimit = Length({double(c.vx), double(c.vy), double(c.vz)}) * 0.01;
    const double kdt = global.kv;
    struct Molecule {
        OVector v[4];            // the members' velocity from the main atom's state before pass 0 .. 3
        bool mainMoved = false;  // the main atom has come in the list
    };
    auto velocities = [&](const CMolecule& main, Molecule& m) {
        OVector pos = main.pos, vel = main.vel;
        for (int k = 0; k < 4; ++k) {
            m.v[k] = PulledVelocity(pos + main.center, vel, speedLimit);
            if (Pulled(main)) {
                vel = m.v[k] * c.Fr;
                pos += kdt * m.v[k];
            } else if (&main == world.fireBall) {
                pos += vel * 0.5;
            } else {
                pos += vel;
            }
        }
    };
    std::unordered_map<const CMolecule*, Molecule> molecules;  // those of more than one atom
    const CMolecule* lastMain = nullptr;
    Molecule* last = nullptr;
    Molecule lone;
    const int n = AtomsCount();
    if (keys) keys->Start(n);
    for (int i = 0; i < n; ++i) {
        CMolecule& a = *world.atoms[i];
        if (Pulled(a)) {
            const CMolecule& main = *a.main;
            if (&main != lastMain) {
                lastMain = &main;
                if (main.members.size() <= 1) {
                    last = &lone;  // a molecule of one atom comes once
                    velocities(main, lone);
                } else {
                    auto [place, added] = molecules.try_emplace(&main);
                    last = &place->second;
                    if (added) velocities(main, *last);
                }
            }
            if (&a == &main) last->mainMoved = true;
            const OVector* v = last->v + (last->mainMoved && &a != &main ? 1 : 0);
            a.pos += kdt * v[0];
            a.pos += kdt * v[1];
            a.pos += kdt * v[2];
            a.vel = v[2] * c.Fr;
        } else if (&a == world.fireBall) {
            for (int pass = 0; pass < 3; ++pass) a.pos += a.vel * 0.5;
        } else {
            for (int pass = 0; pass < 3; ++pass) a.pos += a.vel;
        }
        if (keys) keys->Take(i, a);
    }
    if (keys) keys->taken = true;
}

namespace {

// What the contact sweep reads of each atom, taken from the sorted list: x,
// the molecule, where the run of neighbours in the same molecule ends, and
// the largest x of each block of atoms (to find the end of a window without
// visiting every atom in it). Nothing else in the list changes while a sweep
// runs except through a join, and the sweep takes the record again after
// each one, so what it decides from the record is what the atoms would say.
class ContactRecord {
public:
    static constexpr int kBlock = 16;
    static constexpr int kPad = 4;

    void Take(const AtomList& atoms, int n) {
        x.resize(n);
        main.resize(n);
        for (int k = 0; k < n; ++k) {
            x[k] = atoms[k]->pos.x;
            main[k] = atoms[k]->main;
        }
        Finish(n);
    }

    // The rest of the record, from x and main of the first n atoms.
    void Finish(int n) {
        nextEnd = 0;
        count = n;
        // x has kPad places of +infinity after the atoms, so that a window's
        // end can be sought kPad places at a time without a test for the end.
        x.resize(n + kPad);
        std::fill(x.begin() + n, x.end(), std::numeric_limits<double>::infinity());
        main.resize(n);
        runEnd.resize(n);
        blockMax.assign((n + kBlock - 1) / kBlock, -std::numeric_limits<double>::infinity());
        // One pass from the end: the blocks' largest x, the runs of one
        // molecule, and whether the record is in order along x without NaN
        // (then the end of one atom's window is at or after the end of the
        // one before it).
        sorted = true;
        const CMolecule* nextMain = nullptr;
        int end = n;
        double above = std::numeric_limits<double>::infinity();
        for (int k = n - 1; k >= 0; --k) {
            const double xk = x[k];
            double& top = blockMax[static_cast<unsigned>(k) / kBlock];
            if (xk > top) top = xk;
            if (main[k] != nextMain) end = k + 1;
            runEnd[k] = end;
            nextMain = main[k];
            sorted &= !std::isnan(xk) & !(above < xk);
            above = xk;
        }
    }

    // Along a sorted record, where the window with this limit ends that is
    // known to reach at least up to `from`. Each window ends at or after the
    // one before, so the search goes on from there. Most windows end within
    // a place or two of the one before, at a different place each time: the
    // end is counted, not branched on, kPad places at a time (along a sorted
    // record those not beyond the limit come first; a limit of +infinity
    // runs to the end).
    int WindowEnd(int from, double limit) {
        int k = std::max(nextEnd, from);
        for (;;) {
            int within = 0;
            for (int t = 0; t < kPad; ++t) within += !(x[k + t] > limit);
            k += within;
            if (within < kPad || k >= count) break;
        }
        return nextEnd = std::min(k, count);
    }

    // The first index k >= from with x[k] > limit, or n: where the sweep of
    // one atom stops. (A NaN is never beyond, as in the comparison itself.)
    int FirstBeyond(int from, double limit) const {
        const int n = count;
        int k = from;
        for (; k < n && k % kBlock != 0; ++k)
            if (x[k] > limit) return k;
        for (; k < n; k += kBlock) {
            if (!(blockMax[k / kBlock] > limit)) continue;
            for (;; ++k)
                if (x[k] > limit) return k;
        }
        return n;
    }

    std::vector<double> x;  // the atoms' x, then kPad places of +infinity
    std::vector<const CMolecule*> main;
    std::vector<int> runEnd;  // first index after k whose molecule is not atoms[k]'s
    std::vector<double> blockMax;
    bool sorted = false;
    int count = 0;    // atoms in the record
    int nextEnd = 0;  // where the last window ended, while the record is sorted
};

}  // namespace

// Contacts: sort by x and sweep within the reach. Pairs are tried in the
// order i ascending, then j ascending up to the first j beyond the reach of
// atoms[i] as it stands at that moment. Two atoms of one molecule never
// stick (Collide turns them away first, changing nothing), and in a
// gathered field nearly every neighbour within the reach belongs to the
// same molecule; so runs of such neighbours are stepped over whole and only
// atoms of other molecules reach Collide, in the same order as before.
//
// Nothing else changes an atom's flags here: unless the sort saw a shot
// within a molecule or two atoms joined, the group test would find nothing,
// and is not run.
bool CField::FindContacts(int n, CSortKeys* keys) {
    const double reach = 2.3 * global.cfg.Radius;
    AtomList& atoms = world.atoms;
    CSortKeys own;
    CSortKeys& sortKeys = keys ? *keys : own;
    bool shotMayHaveJoined = SortAtomsByX(sortKeys);
    // The sort leaves x and main of every atom in the keys.
    ContactRecord record;
    record.x = std::move(sortKeys.x);
    record.main = std::move(sortKeys.main);
    sortKeys.taken = false;
    record.Finish(n);
    for (int i = 0; i < n; ++i) {
        const double limit = record.x[i] + reach;
        int end;
        if (record.sorted) {
            // The run of atoms[i]'s molecule from i ends at r; when atoms[r]
            // is beyond the reach (or there is none), every atom in the
            // window is of that run and none is tried.
            const int r = record.runEnd[i];
            if (r >= n || record.x[r] > limit) continue;
            end = record.WindowEnd(r + 1, limit);
        } else {
            end = record.FirstBeyond(i + 1, limit);
        }
        for (int j = i + 1; j < end;) {
            if (record.main[j] == record.main[i]) {
                j = record.runEnd[j];
                continue;
            }
            if (Collide(*atoms[i], *atoms[j])) {
                // The join moved atoms[i] and atoms[j] and changed molecules.
                shotMayHaveJoined = true;
                record.Take(atoms, n);
                end = record.FirstBeyond(j + 1, record.x[i] + reach);
            }
            ++j;
        }
    }
    return shotMayHaveJoined;
}

// The group search from a shot that has joined a molecule.
void CField::GroupTest(int n) {
    for (int i = 0; i < n; ++i) {
        CMolecule& a = *world.atoms[i];
        if (!a.isFireBall || a.isMain) continue;
        int count = 1;
        GroupSearch(a, *a.main, count);
        if (world.explodeCount != 0) {
            world.fireBall = nullptr;
            if (AtomsCount() < 2 && world.debris.empty()) global.fieldOver = true;
            return;
        }
        PlaySound(kSoundStuck, true);
    }
}

// Side walls turn the shot back at any time; a wall met after entering the
// cube spends it. It enters through the front.
void CField::ShotAndWalls() {
    CMolecule* shot = world.fireBall;
    if (!shot) return;
    if (!shot->isFireBall && shot->isNormal) {
        world.fireBall = nullptr;
        return;
    }
    const double h = world.edge / 2;
    const OVector q = shot->MoleculeCentre();
    std::vector<CMolecule*>& members = shot->main->members;
    auto reverse = [&](double OVector::*axis) {
        const double reversed = -(shot->vel.*axis);
        for (CMolecule* m : members) m->vel.*axis = reversed;
    };
    double OVector::*const sides[2] = {&OVector::x, &OVector::y};
    for (int axis = 0; axis < 2; ++axis) {
        const double value = q.*sides[axis];
        if (value < h && value > -h) continue;
        PushInside(*shot, axis, value >= h ? h : -h);
        reverse(sides[axis]);
        if (shot->IsEntered) SpendShot();
    }
    if (shot->IsEntered && (q.z >= h || q.z <= -h)) {
        PushInside(*shot, 2, q.z >= h ? h : -h);
        reverse(&OVector::z);
        SpendShot();
    }
    if (!shot->IsEntered && -h < q.z && q.z < h) shot->IsEntered = true;
}

// Molecules spin and are recentred; one outside the inner sphere is turned
// back or pulled in; appearances and spent shots end.
//
// The step changes no atom's isMain, so the main atoms the world's turn
// noted on its way are the ones a look at every atom would find.
void CField::MoleculesStep(int n, const std::vector<int>* mains) {
    const double h = world.edge / 2;
    const int count = mains ? static_cast<int>(mains->size()) : n;
    for (int k = 0; k < count; ++k) {
        CMolecule& a = *world.atoms[mains ? (*mains)[k] : n - 1 - k];
        if (!a.isMain) continue;
        const OVector sum = SpinMolecule(a);
        const OVector q = a.pos + a.center;  // the centre from before this step's spin
        Recentre(a, sum);
        const double distance = Length(q);
        if (distance > h && a.IsEntered && !a.isFireBall && a.isNormal && !a.isAppearEffect) {
            const OVector centre = a.pos + a.center;
            const double centreLength = Length(centre);
            OVector w = a.vel;
            const double speed = Length(w);
            if (centreLength > 0) {
                // Moving inwards (the angle between -centre and w below a
                // right angle, that is a positive cosine; the ratio is
                // limited to -1 .. 1 as rounding may leave it outside) or
                // standing: an extra pull. Moving outwards: mirrored in the
                // sphere's tangent plane.
                const double cosine = speed > 0 ? std::clamp(Dot(-centre, w) / (centreLength * speed), -1.0, 1.0) : 1.0;
                if (speed == 0 || cosine > 0)
                    w += (-centre / centreLength) * global.gravity * world.gravityFactor;
                else
                    w -= 2 * (Dot(w, centre) / Dot(centre, centre)) * centre;
            }
            a.vel = w;
            for (CMolecule* member : a.members) member->vel = w;
        } else {
            if (a.isAppearEffect && Length(a.endPoint) > Length(a.pos)) {
                ReleaseAtom(a);
                continue;
            }
            if (distance < h && !a.isNormal && !a.isFireBall) {
                ReleaseAtom(a);  // a spent shot back inside the inner sphere
                ++world.badShoots;
            }
        }
    }
}

bool CField::Collide(CMolecule& a, CMolecule& b) {
    if (a.main == b.main) return false;
    if (a.isFireBall && AtLaunchPoint(a)) return false;
    if (b.isFireBall && AtLaunchPoint(b)) return false;
    if (a.neededDelete || b.neededDelete) return false;
    const OVector d = a.pos - b.pos;
    const double dist = Length(d);
    if (dist > contactDistance || dist == 0) return false;

    const bool withShot = world.fireBall == &a || world.fireBall == &b;
    if (withShot) ++world.badShoots;  // each shot counts once, here or when released spent
    if (!withShot) {
        // Two atoms are set 2 Radius - 2 apart about their midpoint.
        const OVector mid = (a.pos + b.pos) / 2;
        const OVector offset = d / dist * (global.cfg.Radius - 1);
        a.pos = mid + offset;
        b.pos = mid - offset;
    }
    if (a.isFireBall || b.isFireBall || withShot) {
        world.fireBall = nullptr;
        a.IsEntered = true;
        b.IsEntered = true;
    }
    if (!a.isNormal || !b.isNormal) {
        a.IsEntered = b.IsEntered = true;
        a.isNormal = b.isNormal = true;
    }
    a.isAppearEffect = false;
    b.isAppearEffect = false;
    if (a.isFireBall)
        JoinMolecules(b, a);
    else
        JoinMolecules(a, b);
    return true;
}

void CField::PushInside(CMolecule& atom, int axis, double limit) {
    const OVector q = atom.MoleculeCentre();
    const double value = axis == 0 ? q.x : axis == 1 ? q.y : q.z;
    // On x the real distance; on y and z the distance truncated to a whole number.
    double delta = axis == 0 ? std::fabs(value - limit) : std::fabs(std::trunc(value - limit));
    delta += 2;
    if (value < 0) delta = -delta;
    for (CMolecule* m : atom.members) {
        if (axis == 0)
            m->pos.x -= delta;
        else if (axis == 1)
            m->pos.y -= delta;
        else
            m->pos.z -= delta;
    }
}

void CField::SpendShot() {
    if (world.fireBall) world.fireBall->isFireBall = false;
}

void CField::RotateWorld(std::vector<int>* mains) {
    const double theta = world.rotationStep * global.kv;
    const double c = DetCos(theta), s = DetSin(theta);
    if (mains) mains->clear();
    // Each atom turns on its own; from the end of the list, as the group
    // test before has gone through it from the start (what it left last in
    // the cache comes first).
    for (int i = AtomsCount() - 1; i >= 0; --i) {
        CMolecule& atom = *world.atoms[i];
        if (mains && atom.isMain) mains->push_back(i);
        if (atom.isFireBall || atom.isAppearEffect) continue;
        // The turns of SpinMolecule about the centre 0: each adds the
        // difference between the turned and the old position.
        OVector& p = atom.pos;
        p += OVector{p.x * c - p.y * s, p.x * s + p.y * c, p.z} - p;   // about z
        p += OVector{p.x * c + p.z * s, p.y, -p.x * s + p.z * c} - p;  // about y
        p += OVector{p.x, p.y * c - p.z * s, p.y * s + p.z * c} - p;   // about x
    }
}
