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
#include "tools/shipped_config.h"

namespace {

// The game's own values (assets/quarkfall_cfg.txt).
CFieldConfig Config() { return ShippedFieldConfig(); }

bool Finite(const OVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Traps unless every atom is finite and in a consistent molecule.
void Check(const CField& field) {
    const CCube& world = field.World();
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
    if (field.Global().current_gm < 0 || field.Global().current_gm > 2) __builtin_trap();
    if (field.Global().Mode().gm_color < 0 || field.Global().Mode().gm_color > 5) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OConfig store;
    store.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    CHeadlessHost host;
    host.recordSounds = false;
    host.cursorX = host.cursorY = 300;
    CField field(Config(), host, 1);
    field.Apply(field_input::SetOptions{{size % 3 == 0 ? kNovice : kMaster, static_cast<int>(size % 2), true, true}});
    field.LoadField(store);
    Check(field);
    for (int i = 0; i < 40; ++i) {
        if (i == 20) field.Apply(field_input::Press{300, 300});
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
