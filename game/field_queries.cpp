// Queries answered from a field's read-only views.
#include "game/field_queries.h"

#include "game/field.h"
#include "game/numeric.h"

namespace {
// A line test marches at most this many half shots towards one atom; a line
// that long is taken as blocked.
constexpr int kMaxMarch = 10000;
}  // namespace

OVector Project(const CField& field, const OVector& p) {
    const CCube& world = field.World();
    const double Zscreen = field.Global().cfg.Zscreen;
    const double scale = Zscreen / (Zscreen + world.zc - p.z);
    return {scale * p.x + world.xc, world.yc - scale * p.y, 0};
}

double LineClearance(const CFieldConfig& config) { return TruncToInt(2 * config.Radius); }

bool LineClear(const CField& field, int k) {
    const CCube& world = field.World();
    const CMolecule& shot = *world.fireBall;
    const OVector v = world.atoms[k]->pos - shot.pos;
    // Only shots away from the viewer; at the launcher's own depth a march
    // along the line would never advance, so that line counts as blocked.
    if (v.z >= 0) return false;
    const double clearance = LineClearance(field.Global().cfg);
    const OVector step = v / Length(v) * field.Global().cfg.fireV / 2;
    for (int j = AtomsCount(field) - 1; j > k; --j) {
        const OVector& other = world.atoms[j]->pos;
        OVector p = shot.pos;
        for (int march = 0; other.z < p.z; ++march) {
            if (march == kMaxMarch) return false;
            p += step;
            const double e = Length(p - other);
            if (e <= clearance && e != 0) return false;
        }
    }
    return true;
}

int AtomsCount(const CField& field) { return static_cast<int>(field.World().atoms.size()); }
