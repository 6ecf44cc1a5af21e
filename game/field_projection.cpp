// Projection from the world to the screen, sprite sizes and places after each
// step, the danger indicator and the 3D cursor.
#include <algorithm>

#include "game/field.h"
#include "game/game_record.h"
#include "game/numeric.h"

namespace {
constexpr double kNearestFrame = 67;  // the largest size an atom in play is drawn with
constexpr double kDepthBase = 1000;   // a sprite's depth is this minus its z
}  // namespace

// The frame of an atom at the depth the sprite's depth field holds.
void CField::SizeFrame(CSprite& sprite) const {
    const CFieldConfig& c = global.cfg;
    const double size = c.Zscreen * 2 * c.Radius / (c.Zscreen + world.zc - sprite.depth);
    sprite.Show(TruncToInt(std::min(kNearestFrame, size)));
}

void CField::PlaceSprites(int n, bool appearance) {
    for (int i = n - 1; i >= 0; --i) PlaceSprite(*world.atoms[i], appearance);
}

void CField::PlaceSprite(CMolecule& a, bool appearance) {
    a.isFireBallForAi = false;
    const OVector s = Project(*this, a.pos);
    CSprite& sprite = a.sprite;
    sprite.depth = kDepthBase - sprite.depth;  // the atom's z at the previous placement
    const bool growing = appearance ? &a == world.fireBall : a.isAppearEffect && a.isFireBall;
    if (growing) {
        GrowLauncher(a, 3);
    } else if (appearance || a.isAppearEffect) {
        const int k = TruncToInt(Length(a.startPoint - a.pos) / a.Vsize);
        sprite.Show(std::min(k, a.AppearRadius));
    } else {
        SizeFrame(sprite);
    }
    sprite.x = s.x - CSprite::kHalfBox;
    sprite.y = s.y - CSprite::kHalfBox;
    sprite.depth = kDepthBase - a.pos.z;
}

void CField::UpdateDangerIndicator() {
    const int n = AtomsCount();
    const int third = global.cfg.Nmax / 3;
    host.ShowDanger(n - 1 <= third ? 0 : n - 1 > 2 * third ? 2 : 1);
}

void CField::UpdateCursor() {
    cursor.visible = false;
    if (global.demoPlay || !session.options().cursor3d) return;
    int x = 0, y = 0;
    host.CursorPos(x, y);
    if (recorder) recorder->Cursor(x, y);
    if (!(x > 10 && x < 590 && y > 10 && y < 590)) return;
    cursor.visible = true;
    const OVector aim = AimPoint(mouseX, mouseY);
    // Centred on the point a press aims at (the cursor's picture is a sight
    // drawn around its middle), sized by the depth of what lies under it.
    cursor.x = mouseX - CSprite::kHalfBox;
    cursor.y = mouseY - CSprite::kHalfBox;
    cursor.depth = world.zc + aim.z == 0 ? 0 : aim.z;
    cursor.depth *= 1.2;
    SizeFrame(cursor);
    cursor.depth = 1.0;  // in front of every atom
}
