// New atoms, their appearance and release, and molecules: joining, centre
// and spin.
#include <algorithm>

#include "game/det_math.h"
#include "game/field.h"
#include "game/numeric.h"

namespace {
constexpr double kDegreesToRadians = 0.0174532925199433;
constexpr int kLastSizeFrame = 68;      // largest frame an appearance ends on
constexpr double kFlyInDistance = 400;  // new atoms start this far beyond their end point
}  // namespace

void CField::CountColours(int counts[6], bool withPreview) const {
    std::fill(counts, counts + 6, 0);
    for (const auto& atom : world.atoms) ++counts[atom->m_color];
    if (withPreview && preview) ++counts[preview->m_color];
}

void CField::AddAtom(bool launcher) {
    if (world.restoreAppear) return;
    auto atom = std::make_unique<CMolecule>();
    if (launcher) {
        atom->isFireBall = true;
        atom->isNormal = false;
        if (host.IsCurrentScreen()) PlaySound(kSoundLauncher, true);
    } else {
        atom->IsEntered = true;
    }
    int colour = random.Mod(6);
    if (!global.fillMode) {
        int counts[6];
        CountColours(counts, true);
        if (std::all_of(counts, counts + 6, [](int n) { return n == 0; })) return;
        if (launcher)
            colour = preview ? preview->m_color : random.Mod(6);
        else
            while (counts[colour] == 0) colour = random.Mod(6);
    }
    atom->sprite = NewSprite(colour);
    atom->m_color = colour;
    PlaceAtom(*atom);
    world.atoms.push_back(std::move(atom));
    UpdateGravityFactor();
    if (session.options().gameKind == 0 || global.demoPlay) RefreshCounters();
    ShowAtomsCount();
    UpdateDangerIndicator();
}

// Gives a new atom its place, motion and appearance. The caller appends it to
// `atoms` and updates the gravity factor (AddAtom does both).
void CField::PlaceAtom(CMolecule& atom) {
    const CFieldConfig& c = global.cfg;
    atom.sprite.x = -60;  // off the field until first placed
    atom.sprite.y = -50;
    if (atom.isFireBall) {
        atom.pos = {0, c.fballY, c.fballZ};
        atom.sprite.Show(2);
        world.fireBall = &atom;
        atom.isAppearEffect = true;
        atom.endPoint = {};
    } else {
        atom.isAppearEffect = true;
        const int m = TruncToInt(world.edge - 60);
        const int h = -m / 2;
        // The centre itself gives no direction to fly in from: draw again.
        do {
            atom.endPoint.x = random.Mod(m) + h;
            atom.endPoint.y = random.Mod(m) + h;
            atom.endPoint.z = random.Mod(m) + h;
        } while (atom.endPoint == OVector{});
        atom.startPoint = atom.endPoint + kFlyInDistance * atom.endPoint / Length(atom.endPoint);
        atom.AppearRadius =
            std::min(kLastSizeFrame, TruncToInt(c.Zscreen * 2 * c.Radius / (c.Zscreen + world.zc - atom.endPoint.z)));
        // Half of the atoms reach full size at their end point, the others at
        // 1.4 times its distance.
        const OVector growthEnd = (random.Next() & 1) ? atom.endPoint : 1.4 * atom.endPoint;
        atom.Vsize = Length(atom.startPoint - growthEnd) / atom.AppearRadius;
        atom.vel = -atom.startPoint / Length(atom.startPoint) * c.Vin;
        atom.pos = atom.startPoint;
        atom.sprite.Show(10);
    }
    // All three velocity components are centred on half of vx.
    atom.finalVel.x = (random.Mod(c.vx) - c.vx / 2.0) * 0.01;
    atom.finalVel.y = (random.Mod(c.vy) - c.vx / 2.0) * 0.01;
    atom.finalVel.z = (random.Mod(c.vz) - c.vx / 2.0) * 0.01;
    atom.angle.x = (random.Mod(c.ax) - c.ax / 2.0) * 0.01 * kDegreesToRadians;
    atom.angle.y = (random.Mod(c.ay) - c.ay / 2.0) * 0.01 * kDegreesToRadians;
    atom.angle.z = (random.Mod(c.az) - c.az / 2.0) * 0.01 * kDegreesToRadians;
}

void CField::ReleaseAtom(CMolecule& atom) {
    const CFieldConfig& c = global.cfg;
    atom.isAppearEffect = false;
    atom.vel.x = (random.Mod(c.vx) - c.vx / 2.0) * 0.01;
    atom.vel.y = (random.Mod(c.vy) - c.vx / 2.0) * 0.01;
    atom.vel.z = (random.Mod(c.vz) - c.vx / 2.0) * 0.01;
    atom.IsEntered = true;
    atom.isNormal = true;
}

void CField::JoinMolecules(CMolecule& x, CMolecule& y) {
    const std::size_t n = y.main->members.size();
    if (y.isFireBall) {
        y.vel = x.main->vel;
        y.isNormal = true;
    }
    if (x.isFireBall) {
        x.vel = y.vel;
        x.isNormal = true;
    }
    // The larger molecule absorbs the smaller; on equal sizes x's absorbs y's.
    CMolecule* absorbing = x.main;
    CMolecule* absorbed = y.main;
    if (x.main->members.size() < n) std::swap(absorbing, absorbed);
    if (absorbing == absorbed) return;
    for (CMolecule* member : absorbed->members) {
        absorbing->members.push_back(member);
        member->main = absorbing;
        member->vel = absorbing->vel;
        member->angle = absorbing->angle;
        member->isMain = false;
    }
    absorbed->isMain = false;
    absorbed->members.assign(1, absorbed);
    Recentre(*absorbing);
}

void CField::Recentre(CMolecule& main) {
    OVector sum;
    for (const CMolecule* member : main.members) sum += member->pos;
    Recentre(main, sum);
}

void CField::Recentre(CMolecule& main, const OVector& sum) {
    main.center = sum / static_cast<double>(main.members.size()) - main.pos;
}

// Each member's turns about z, y and x depend on its own place alone, so a
// member takes all three before the next one starts (one visit per member
// instead of three: in a big molecule they are not all in the cache at once).
OVector CField::SpinMolecule(CMolecule& main) {
    OVector sum;
    if (main.members.size() < 2) {
        for (const CMolecule* member : main.members) sum += member->pos;
        return sum;
    }
    const OVector q = main.pos + main.center;
    const double kv = global.kv;
    const double cz = DetCos(main.angle.x * kv), sz = DetSin(main.angle.x * kv);
    const double cy = DetCos(main.angle.y * kv), sy = DetSin(main.angle.y * kv);
    const double cx = DetCos(main.angle.z * kv), sx = DetSin(main.angle.z * kv);
    for (CMolecule* m : main.members) {
        OVector d = m->pos - q;  // about z
        m->pos += OVector{d.x * cz - d.y * sz, d.x * sz + d.y * cz, d.z} - d;
        d = m->pos - q;  // about y
        m->pos += OVector{d.x * cy + d.z * sy, d.y, -d.x * sy + d.z * cy} - d;
        d = m->pos - q;  // about x
        m->pos += OVector{d.x, d.y * cx - d.z * sx, d.y * sx + d.z * cx} - d;
        sum += m->pos;
    }
    return sum;
}
