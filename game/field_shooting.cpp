// The launcher atom and the preview atom, aiming and firing, and the search
// for the group a shot completes.
#include <algorithm>

#include "game/field.h"
#include "game/press_rule.h"

namespace {
constexpr int kLauncherReady = 60;                                       // the launcher is ready from this frame on
constexpr int kPreviewFull = 40;                                         // the preview stops growing at this frame
constexpr double kPreviewX = 592, kPreviewY = 392, kPreviewDepth = -10;  // on the panel
}  // namespace

void CField::GrowLauncher(CMolecule& launcher, int k) {
    if (launcher.sprite.frame < kLauncherReady) {
        launcher.sprite.Show(launcher.sprite.frame + k);
        ShrinkPreview(2);
        FragmentStep(k);
        return;
    }
    launcher.isAppearEffect = false;
    if (world.previewGrowing && preview) return;
    // The next colour is drawn among the colours of the atoms in play. The
    // launcher itself is one of them, so a colour is always found; the bound
    // only guards against a generator that could avoid it.
    int counts[6];
    CountColours(counts, false);
    const bool any = std::any_of(counts, counts + 6, [](int n) { return n > 0; });
    int colour = random.Mod(6);
    for (int draw = 0; any && counts[colour] == 0 && draw < 100000; ++draw) colour = random.Mod(6);
    auto next = std::make_unique<CMolecule>();
    next->m_color = colour;
    next->sprite = NewSprite(colour);
    next->sprite.Show(1);
    SetPreview(std::move(next));
    world.previewGrowing = true;
    FragmentStep(k);
}

void CField::SetPreview(std::unique_ptr<CMolecule> atom) {
    RemovePreview();
    preview = std::move(atom);
    preview->sprite.x = kPreviewX;
    preview->sprite.y = kPreviewY;
    preview->sprite.depth = kPreviewDepth;
    preview->sprite.Show(1);
    preview->sprite.visible = true;
}

void CField::RemovePreview() { preview.reset(); }

int CField::NextColour() const { return preview ? preview->m_color : -1; }

void CField::GrowPreview(int k) {
    if (!preview) return;
    if (preview->sprite.frame < kPreviewFull)
        preview->sprite.Show(preview->sprite.frame + k);
    else
        world.previewGrowing = false;
}

void CField::ShrinkPreview(int k) {
    if (!preview || world.previewGrowing) return;
    if (preview->sprite.frame > 2) {
        preview->sprite.Show(preview->sprite.frame - k);
    } else {
        world.previewGrowing = true;
        RemovePreview();
    }
}

OVector CField::AimPoint(int x, int y) {
    const CFieldConfig& c = global.cfg;
    // A point on the plane of the cube's back face, unprojected.
    const double d = c.Zscreen + world.zc + c.Rebro / 2;
    OVector aim{(x - world.xc) * d / c.Zscreen, (world.yc - y) * d / c.Zscreen, -world.zc};
    // The atom nearest the viewer under the point, if any.
    SortAtomsByZ();
    for (int i = AtomsCount() - 1; i >= 0; --i) {
        const CMolecule& a = *world.atoms[i];
        if (a.isFireBall) continue;
        const OVector s = Project(*this, a.pos);
        const int r = a.sprite.frame / 2;
        if (s.x - r < x && x < s.x + r && s.y - r < y && y < s.y + r) {
            aim = a.pos;
            break;
        }
    }
    return aim;
}

bool CField::LauncherReady() const {
    const CMolecule* shot = world.fireBall;
    return !world.restoreAppear && !global.fieldOver && shot && !shot->isAppearEffect && shot->vel == OVector{};
}

void CField::OnLButtonDown(int x, int y) {
    touched = true;
    Note(field_input::Press{x, y});
    // Records of the first version were made while the field, too, refused
    // presses off its square or during a pause; they replay so.
    if (checksPressPlace && (session.paused() || !PressOnField(x, y, global.topStrip))) return;
    if (!LauncherReady()) return;
    CMolecule* shot = world.fireBall;
    const OVector path = AimPoint(x, y) - shot->pos;
    const double length = Length(path);
    if (length == 0) return;  // aimed at the launcher itself: no direction
    shot->vel = path / length * global.cfg.fireV;
    PlaySound(kSoundShot, true);
    if (session.options().gameKind == 0) host.ShowAttempts(AttemptsLeft());
}

void CField::GroupSearch(CMolecule& a, CMolecule& main, int& count) {
    // Each call marks one more member, so the depth never exceeds the
    // molecule's size.
    for (std::size_t i = 0; i < main.members.size(); ++i) {
        CMolecule& m = *main.members[i];
        if (m.m_color == a.m_color && !m.isFireBall && Length(m.pos - a.pos) < global.Mode().wave) {
            ++groupDepth;
            ++count;
            m.isFireBall = true;
            GroupSearch(m, main, count);
            --groupDepth;
        }
    }
    if (groupDepth != 0) return;
    if (count < global.cfg.ECount) {
        for (CMolecule* m : main.members) m->isFireBall = false;
        return;
    }
    // The molecule breaks into lone atoms flying apart from its centre; the
    // group waits to explode.
    const CFieldConfig& c = global.cfg;
    const OVector q = main.pos + main.center;
    const std::vector<CMolecule*> members = main.members;
    for (CMolecule* m : members) {
        const OVector out = m->pos - q;
        const double length = Length(out);
        const OVector u = length > 0 ? out / length : OVector{};  // an atom at the centre stays put
        m->main = m;
        m->isMain = true;
        m->IsEntered = true;
        m->vel = u * c.Ke;
        m->pos += 2 * m->vel;
        main.angle.x = (random.Mod(c.ax) - c.ax / 2.0) * 0.01 * 0.0174532925199433;
        main.angle.y = (random.Mod(c.ay) - c.ay / 2.0) * 0.01 * 0.0174532925199433;
        main.angle.z = (random.Mod(c.az) - c.az / 2.0) * 0.01 * 0.0174532925199433;
        if (m->isFireBall) {
            m->neededDelete = true;
            m->isFireBall = false;
            ++world.explodeCount;
        }
    }
    main.members.assign(1, &main);
}
