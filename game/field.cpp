#include "game/field.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "game/numeric.h"

CField::CField(const CFieldConfig& config, CFieldHost& fieldHost, std::uint32_t seed)
    : ownSession_(std::make_unique<GameSession>()), host(fieldHost), session(*ownSession_), random(seed) {
    Build(config);
}

// What the screen changes in the session reaches the field as the input it
// stands for, through the one entry point, and so into a record in progress.
CField::CField(const CFieldConfig& config, CFieldHost& fieldHost, GameSession& fieldSession, std::uint32_t seed)
    : host(fieldHost), session(fieldSession), random(seed) {
    Build(config);
    session.Listen([this](const CFieldInput& input) { Apply(input); });
}

CField::~CField() {
    if (!ownSession_) session.Listen(nullptr);
}

void CField::Build(const CFieldConfig& config) {
    global.cfg = config;
    global.current_gm = kNovice;
    global.kv = (config.kvmin + config.kvmax) * 0.5;
    global.gravity = config.gmax;
    world.rotationStep = config.a * 0.0174532925199433;  // degrees to radians
    world.xc = config.xc;
    world.yc = config.yc;
    world.zc = config.zc;
    world.edge = config.Rebro;
    contactDistance = TruncToInt(2 * config.Radius + 2);
    cursor = NewSprite(CSprite::kCursorSet);
    cursor.visible = false;
    cursor.Show(10);
}

CSprite CField::NewSprite(int colourSet) {
    CSprite sprite;
    sprite.id = nextSpriteId++;
    sprite.colourSet = colourSet;
    return sprite;
}

void CField::VisitSprites(const std::function<void(const CSprite&)>& visit) const {
    for (const auto& atom : world.atoms) visit(atom->sprite);
    for (const auto& fragment : world.debris) visit(fragment->sprite);
    if (preview) visit(preview->sprite);
    visit(cursor);
}

// Stable sorts: atoms at equal coordinates keep their order, so the order
// (and with it the game) is the same with every standard library.
// Between two steps atoms move little, so the list is nearly in order by x:
// an insertion sort (stable, like the merge sort) finishes it in about one
// pass. Should it have to move too much, the stable sort does the rest; a
// stable sort's result does not depend on how much of it was already done.
//
// In a crowded field a third of the atoms are out of place after a step, each
// by a place or a few, at places that change from step to step: a test and a
// search loop per atom would guess wrong at nearly every one. So the atoms out
// of place are found first, by comparing each with the largest x before it
// (the last of the sorted part before it), and each is moved down by up to
// kShortMove places with the places counted rather than searched, and the
// values of those places picked rather than branched on.
namespace {
constexpr int kShortMove = 3;    // places an atom moves without a search (the short move below writes three)
constexpr int kLateBatch = 256;  // atoms looked at for being out of place at a time

// The bits of v as a To of the same size (std::bit_cast, which not every
// standard library of the builds has yet).
template <typename To, typename From>
To CopyBits(const From& v) {
    static_assert(sizeof(To) == sizeof(From));
    To bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
}  // namespace

bool CField::SortAtomsByX(CSortKeys& sortKeys) {
    AtomList& atoms = world.atoms;
    const int n = static_cast<int>(atoms.size());
    // The keys (and main atoms) side by side, so that the comparisons need
    // not visit the atoms, and the caller has both without another visit.
    if (!sortKeys.taken) {
        sortKeys.Start(n);
        // From the end: a motion pass has just gone through the list from
        // the start, so the atoms it left last in the cache are read first.
        for (int i = n - 1; i >= 0; --i) sortKeys.Take(i, *atoms[i]);
    }
    std::vector<double>& keys = sortKeys.x;
    std::vector<const CMolecule*>& mains = sortKeys.main;
    const bool nan = sortKeys.nan;
    const bool joinedShot = sortKeys.joinedShot;
    auto restart = [&] {  // the stable sort, from any order
        std::stable_sort(atoms.begin(), atoms.end(), [](const auto& a, const auto& b) { return a->pos.x < b->pos.x; });
        for (int j = 0; j < n; ++j) {
            keys[j] = atoms[j]->pos.x;
            mains[j] = atoms[j]->main;
        }
    };
    std::size_t budget = 8 * static_cast<std::size_t>(n) + 64;  // moves allowed before the stable sort takes over
    // Moves keys[i] down to its place by a search, as far as it goes; false
    // when the moves are over the budget and the stable sort has done the rest.
    auto insert = [&](int i) {
        const double key = keys[i];
        const CMolecule* main = mains[i];
        auto moving = std::move(atoms[i]);
        int k = i;
        for (; k > 0 && key < keys[k - 1]; --k) {
            keys[k] = keys[k - 1];
            mains[k] = mains[k - 1];
            atoms[k] = std::move(atoms[k - 1]);
        }
        keys[k] = key;
        mains[k] = main;
        atoms[k] = std::move(moving);
        const std::size_t moved = i - k;
        if (moved >= budget) {
            restart();
            return false;
        }
        budget -= moved;
        return true;
    };
    if (nan) {  // a NaN is in order nowhere: atom by atom, as it comes
        for (int i = 1; i < n; ++i)
            if (keys[i] < keys[i - 1] && !insert(i)) return joinedShot;
        return joinedShot;
    }
    double top = -std::numeric_limits<double>::infinity();  // the largest key so far
    int late[kLateBatch];
    for (int from = 0; from < n; from += kLateBatch) {
        // Insertions of this batch change only places before their own, so
        // the keys from here on are still as gathered.
        const int to = std::min(n, from + kLateBatch);
        int count = 0;
        for (int i = from; i < to; ++i) {
            late[count] = i;
            count += keys[i] < top;
            top = std::max(top, keys[i]);
        }
        for (int l = 0; l < count; ++l) {
            const int i = late[l];
            const double key = keys[i];
            if (i <= kShortMove) {
                if (!insert(i)) return joinedShot;
                continue;
            }
            // keys[i - 1] > key; count how many of the kShortMove before it
            // are too. The keys before i are in order by now (each atom out
            // of place before it has been put in its place), so those greater
            // than key are the last ones: their count is how far it goes.
            double beforeKeys[kShortMove];
            const CMolecule* beforeMains[kShortMove];
            int c = 1;
            for (int k = 0; k < kShortMove; ++k) {
                beforeKeys[k] = keys[i - 1 - k];
                beforeMains[k] = mains[i - 1 - k];
                if (k > 0) c += key < beforeKeys[k];
            }
            c += key < keys[i - 1 - kShortMove];
            if (c > kShortMove) {  // further than kShortMove places
                if (!insert(i)) return joinedShot;
                continue;
            }
            // The c before it move up one place, and it goes to i - c: the
            // four places from i - kShortMove to i are written whatever c is,
            // each with the value picked for it without a branch.
            static_assert(kShortMove == 3);
            const bool up2 = c > 1;  // the one at i - 2 moves up
            const bool up3 = c > 2;  // the one at i - 3 moves up
            auto shift = [&](auto v, const auto(&before)[kShortMove], auto put) {
                using T = decltype(v);
                // An unsigned whole number of T's size (pointers have 4 bytes
                // in the browser build).
                using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
                static_assert(sizeof(T) == sizeof(Bits));
                auto pick = [](bool first, T a, T b) {
                    const Bits mask = -static_cast<Bits>(first);
                    return CopyBits<T>((CopyBits<Bits>(a) & mask) | (CopyBits<Bits>(b) & ~mask));
                };
                put(i, before[0]);
                put(i - 1, pick(up2, before[1], v));
                put(i - 2, pick(up3, before[2], pick(up2, v, before[1])));
                put(i - 3, pick(up3, v, before[2]));
            };
            CMolecule* beforeAtoms[kShortMove] = {atoms[i - 1].get(), atoms[i - 2].get(), atoms[i - 3].get()};
            shift(key, beforeKeys, [&](int k, double v) { keys[k] = v; });
            shift(mains[i], beforeMains, [&](int k, const CMolecule* v) { mains[k] = v; });
            shift(atoms[i].get(), beforeAtoms, [&](int k, CMolecule* v) {
                static_cast<void>(atoms[k].release());
                atoms[k].reset(v);
            });
            if (static_cast<std::size_t>(c) >= budget) {
                restart();
                return joinedShot;
            }
            budget -= c;
        }
    }
    return joinedShot;
}

void CField::SortAtomsByZ() {
    std::stable_sort(world.atoms.begin(), world.atoms.end(),
                     [](const auto& a, const auto& b) { return a->pos.z < b->pos.z; });
}

// Deletes atoms[index] with its sprite. Atoms leave the field only as lone
// atoms; should one still belong to a molecule, it is taken out of it first so
// that no member list or main reference is left pointing at it.
void CField::DeleteAtomAt(int index) {
    CMolecule* atom = world.atoms[index].get();
    if (atom->main != atom) {
        auto& list = atom->main->members;
        list.erase(std::remove(list.begin(), list.end(), atom), list.end());
        Recentre(*atom->main);
    } else if (atom->members.size() > 1) {
        CMolecule* heir = atom->members[1];
        heir->members.assign(atom->members.begin() + 1, atom->members.end());
        for (CMolecule* member : heir->members) member->main = heir;
        heir->isMain = true;
        heir->angle = atom->angle;
        Recentre(*heir);
    }
    if (world.fireBall == atom) world.fireBall = nullptr;
    world.atoms.erase(world.atoms.begin() + index);
}

void CField::RecountExplodeCount() {
    world.explodeCount = static_cast<int>(
        std::count_if(world.atoms.begin(), world.atoms.end(), [](const auto& a) { return a->neededDelete; }));
}

void CField::UpdateGravityFactor() {
    const CFieldConfig& c = global.cfg;
    world.gravityFactor = AtomsCount() * (1 - c.kg) / c.Nmax + c.kg;
}

void CField::PlaySound(int id, bool restart) {
    if (world.soundOn) host.PlaySound(id, restart);
}

void CField::ShowAtomsCount() { host.ShowAtoms(std::max(0, AtomsCount())); }

bool CField::AtLaunchPoint(const CMolecule& atom) const {
    return atom.pos.z == global.cfg.fballZ && atom.pos.y == global.cfg.fballY;
}

int CField::AttemptsLeft() const {
    const long long left = static_cast<long long>(global.Nbad) - world.badShoots;
    return static_cast<int>(std::clamp<long long>(left, -2147483647LL - 1, 2147483647LL));
}
