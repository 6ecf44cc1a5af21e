#include "game/field.h"

#include <algorithm>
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
void CField::SortAtomsByX(std::vector<double>& keys, std::vector<const CMolecule*>& mains) {
    AtomList& atoms = world.atoms;
    const std::size_t n = atoms.size();
    // The keys (and main atoms) side by side, so that the comparisons need
    // not visit the atoms, and the caller has both without another visit.
    keys.resize(n);
    mains.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        keys[i] = atoms[i]->pos.x;
        mains[i] = atoms[i]->main;
    }
    std::size_t budget = 8 * n + 64;  // moves allowed before the stable sort takes over
    for (std::size_t i = 1; i < n; ++i) {
        if (!(keys[i] < keys[i - 1])) continue;
        const double key = keys[i];
        const CMolecule* main = mains[i];
        auto moving = std::move(atoms[i]);
        std::size_t k = i;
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
            std::stable_sort(atoms.begin(), atoms.end(),
                             [](const auto& a, const auto& b) { return a->pos.x < b->pos.x; });
            for (std::size_t j = 0; j < n; ++j) {
                keys[j] = atoms[j]->pos.x;
                mains[j] = atoms[j]->main;
            }
            return;
        }
        budget -= moved;
    }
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
