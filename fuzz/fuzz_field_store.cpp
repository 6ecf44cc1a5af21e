// Rebuilding a saved field from arbitrary property text: the rebuild must
// give a field whose numbers are finite and whose molecules hold together,
// and that field must play on, be saved and rebuilt again, without a crash,
// a hang or unbounded memory.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "data/config.h"
#include "game/field.h"
#include "game/headless_host.h"

namespace {

CFieldConfig Config() {
    CFieldConfig c;
    c.Radius = 22;
    c.Rebro = 480;
    c.zc = 200;
    c.xc = c.yc = 300;
    c.Zscreen = 600;
    c.vx = c.vy = c.vz = 80;
    c.ax = c.ay = c.az = 150;
    c.fballZ = 300;
    c.fballY = -200;
    c.fireV = 16;
    c.gmax = 0.06;
    c.gmin = 0.015;
    c.Fr = 0.985;
    c.kg = 0.25;
    c.a = 0.15;
    for (CGameMode& mode : c.modes) {
        mode.add = {2, 3, 4, 5, 6, 7};
        mode.steps = {2, 3, 4, 5, 6, 7};
        mode.timelimit = {10, 15, 20, 25, 30, 35};
    }
    return c;
}

bool Finite(const OVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Traps unless every atom is finite and in a consistent molecule.
void Check(const CField& field) {
    const CCube& world = field.world;
    for (const auto& atom : world.atoms) {
        const CMolecule& a = *atom;
        if (!Finite(a.pos) || !Finite(a.vel) || !Finite(a.center)) __builtin_trap();
        if (a.m_color < 0 || a.m_color > 5) __builtin_trap();
        if (world.IndexOf(a.main) < 0 || !a.main->isMain) __builtin_trap();
        bool listed = false;
        for (const CMolecule* m : a.main->members) listed |= m == &a;
        if (!listed) __builtin_trap();
    }
    for (const auto& f : world.debris)
        if (!Finite(f->pos)) __builtin_trap();
    if (world.fireBall && world.IndexOf(world.fireBall) < 0) __builtin_trap();
    if (field.global.current_gm < 0 || field.global.current_gm > 2) __builtin_trap();
    if (field.global.Mode().gm_color < 0 || field.global.Mode().gm_color > 5) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OConfig store;
    store.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    CHeadlessHost host;
    host.recordSounds = false;
    host.cursorX = host.cursorY = 300;
    CField field(Config(), host, 1);
    field.SetOptions({size % 3 == 0 ? kNovice : kMaster, static_cast<int>(size % 2), true, true});
    field.LoadField(store);
    Check(field);
    for (int i = 0; i < 40; ++i) {
        if (i == 20) field.OnLButtonDown(300, 300);
        field.Tick(30);
        Check(field);
    }
    OConfig saved;
    field.SaveField(saved);
    CField again(Config(), host, 2);
    again.LoadField(saved);
    Check(again);
    for (int i = 0; i < 10; ++i) again.Tick(30);
    Check(again);
    return 0;
}
