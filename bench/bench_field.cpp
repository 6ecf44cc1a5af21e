// The simulation's cost: one physics step with 30 to 1,000 atoms gathered in
// the cube (and its phases, to see which dominates), and one whole field tick
// at Nmax atoms.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/field.h"
#include "game/headless_host.h"

namespace {

// The game's geometry and motion (assets/quarkfall_cfg.txt).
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
        mode.add = {3, 3, 4, 4, 5, 5};
        mode.steps = {1000, 1000, 1000, 1000, 1000, 1000};  // no shot waves while measured
        mode.timelimit = {30, 30, 30, 30, 30, 30};
    }
    return c;
}

// A field of `n` free atoms of all colours spread through the inner sphere,
// left to gather for 300 steps so that they have stuck into molecules as in
// play.
struct Gathered {
    CHeadlessHost host;
    std::unique_ptr<CField> field;

    explicit Gathered(int n) {
        host.recordSounds = false;
        field = std::make_unique<CField>(Config(), host, 42);
        CRandom random(7);
        for (int i = 0; i < n; ++i) {
            auto atom = std::make_unique<CMolecule>();
            do {
                atom->pos = {random.Mod(480) - 240.0, random.Mod(480) - 240.0, random.Mod(480) - 240.0};
            } while (Length(atom->pos) > 240);
            atom->m_color = i % 6;
            atom->IsEntered = true;
            atom->sprite = field->NewSprite(atom->m_color);
            field->world.atoms.push_back(std::move(atom));
        }
        field->UpdateGravityFactor();
        for (int i = 0; i < 300; ++i) field->WorldStep();
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Gathered g(static_cast<int>(state.range(0)));
    for (auto _ : state) g.field->WorldStep();
    state.counters["atoms"] = g.field->AtomsCount();
    int molecules = 0;
    for (const auto& a : g.field->world.atoms) molecules += a->isMain;
    state.counters["molecules"] = molecules;
}
BENCHMARK(BM_PhysicsStep)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The phases of the step on their own.
template <void (*Phase)(CField&)>
void BM_StepPhase(benchmark::State& state) {
    Gathered g(static_cast<int>(state.range(0)));
    for (auto _ : state) Phase(*g.field);
}
void Motion(CField& f) { f.MoveAtoms(f.AtomsCount()); }
void Contacts(CField& f) { f.FindContacts(f.AtomsCount()); }
void Molecules(CField& f) {
    f.RotateWorld();
    f.MoleculesStep(f.AtomsCount());
}
void Sprites(CField& f) { f.PlaceSprites(f.AtomsCount(), false); }
BENCHMARK(BM_StepPhase<Motion>)->Name("BM_StepMotion")->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepPhase<Contacts>)->Name("BM_StepContacts")->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepPhase<Molecules>)->Name("BM_StepMolecules")->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepPhase<Sprites>)->Name("BM_StepSprites")->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole tick of a field in play at Nmax atoms with the launcher ready and
// the 3D cursor over the field: rules, cursor (a sort by depth and the pick),
// physics step.
void BM_FieldTickAtNmax(benchmark::State& state) {
    Gathered g(Config().Nmax - 1);
    CField& field = *g.field;
    g.host.cursorX = g.host.cursorY = 300;
    field.OnMouseMove(300, 300);
    field.global.Nbad = 1000;
    for (int i = 0; i < 30; ++i) field.Tick(30);  // the launcher grows
    for (auto _ : state) field.Tick(30);
    state.counters["atoms"] = field.AtomsCount();
}
BENCHMARK(BM_FieldTickAtNmax)->Unit(benchmark::kMicrosecond);

}  // namespace
