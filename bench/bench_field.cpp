// The simulation's cost: one physics step with 30 to 1,000 atoms gathered in
// the cube (and its phases, to see which dominates), and one whole field tick
// at Nmax atoms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "tests/scattered_atoms.h"
#include "game/field.h"
#include "game/field_queries.h"
#include "game/headless_host.h"
#include "tests/field_builder.h"
#include "tests/plain_contacts.h"
#include "tests/plain_motion.h"
#include "tools/shipped_config.h"

namespace {

// The game's own values (assets/quarkfall_cfg.txt), with no shot waves while
// a step is measured.
CFieldConfig Config() {
    CFieldConfig c = ShippedFieldConfig();
    for (CGameMode& mode : c.modes) mode.steps.assign(6, 1000);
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
        ScatterAtoms(*field, n);
        FieldBuilder::UpdateGravityFactor(*field);
        for (int i = 0; i < 300; ++i) FieldBuilder::WorldStep(*field);
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Gathered g(static_cast<int>(state.range(0)));
    for (auto _ : state) FieldBuilder::WorldStep(*g.field);
    state.counters["atoms"] = AtomsCount(*g.field);
    int molecules = 0;
    for (const auto& a : FieldBuilder::World(*g.field).atoms) molecules += a->isMain;
    state.counters["molecules"] = molecules;
}
BENCHMARK(BM_PhysicsStep)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The phases of the step on their own.
template <void (*Phase)(CField&)>
void BM_StepPhase(benchmark::State& state) {
    Gathered g(static_cast<int>(state.range(0)));
    for (auto _ : state) Phase(*g.field);
}
void Motion(CField& f) { FieldBuilder::MoveAtoms(f, AtomsCount(f)); }
void Contacts(CField& f) { FieldBuilder::FindContacts(f, AtomsCount(f)); }
// The world's turn and the molecules, as the step takes them (the molecules
// step visits the main atoms the turn noted).
void Molecules(CField& f) {
    std::vector<int> mains;
    FieldBuilder::RotateWorld(f, &mains);
    FieldBuilder::MoleculesStep(f, AtomsCount(f), &mains);
}
void Sprites(CField& f) { FieldBuilder::PlaceSprites(f, AtomsCount(f), false); }
BENCHMARK(BM_StepPhase<Motion>)->Name("BM_StepMotion")->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
// The motion phase as three plain passes (the same moves; the tests check
// that), for the ratio in one run.
BENCHMARK(BM_StepPhase<PlainMotion>)->Name("BM_StepMotionBefore")->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepPhase<Contacts>)->Name("BM_StepContacts")->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
// The contact phase as the plain double loop it replaced (same pairs, same
// order; the tests check that), for the ratio in one run.
BENCHMARK(BM_StepPhase<PlainContacts>)
    ->Name("BM_StepContactsBefore")
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
// The contact phase inside running steps: the other phases move and turn the
// atoms in between, so each sort finds the list as play leaves it (a third of
// the atoms out of place at 1,000), which the phase alone on a standing field
// never sees. Only the contact phase is timed; as in the step, it sorts by
// the keys the motion took on its way.
void BM_StepContactsInPlay(benchmark::State& state) {
    Gathered g(static_cast<int>(state.range(0)));
    CField& f = *g.field;
    for (auto _ : state) {
        CSortKeys keys;
        FieldBuilder::MoveAtoms(f, AtomsCount(f), &keys);
        const auto start = std::chrono::steady_clock::now();
        FieldBuilder::FindContacts(f, AtomsCount(f), &keys);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        Molecules(f);
    }
}
BENCHMARK(BM_StepContactsInPlay)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepPhase<Molecules>)->Name("BM_StepMolecules")->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepPhase<Sprites>)->Name("BM_StepSprites")->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole tick of a field in play at Nmax atoms with the launcher ready and
// the 3D cursor over the field: rules, cursor (a sort by depth and the pick),
// physics step.
void BM_FieldTickAtNmax(benchmark::State& state) {
    Gathered g(Config().Nmax - 1);
    CField& field = *g.field;
    g.host.cursorX = g.host.cursorY = 300;
    field.Apply(field_input::MouseMove{300, 300});
    FieldBuilder::Global(field).Nbad = 1000;
    for (int i = 0; i < 30; ++i) field.Tick(30);  // the launcher grows
    for (auto _ : state) field.Tick(30);
    state.counters["atoms"] = AtomsCount(field);
}
BENCHMARK(BM_FieldTickAtNmax)->Unit(benchmark::kMicrosecond);

}  // namespace
