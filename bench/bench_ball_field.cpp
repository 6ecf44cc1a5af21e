// One whole tick of the game screen with its field, on the fake
// platform: the rules, the physics step, the sprites mirrored into clips and
// sorted, the dirty-rectangle redraw and the conversion of every changed
// rectangle into a 32-bit window surface, as the real backend presents it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "tests/field_builder.h"
#include "tests/scattered_atoms.h"
#include "platform/fake/fake_platform.h"
#include "platform/present_convert.h"
#include "program/reset_app.h"
#include "screens/ball_field.h"
#include "screens/shared_resources.h"
#include "shell/app.h"
#include "shell/window.h"

namespace {

// The fake window, presenting through the real conversion into a surface of
// its own (and recording nothing, so that a long run keeps its memory).
class ConvertingVideo : public plat::FakeVideo {
public:
    std::vector<std::uint8_t> surface = std::vector<std::uint8_t>(800 * 600 * 4);
    int presents = 0;      // rectangles
    long long pixels = 0;  // in them
    int updates = 0;       // updates of the window, each a round trip to the X server
    void Present(const plat::PixelImage& image, int x, int y, const plat::PixelRect& part) override {
        ++presents;
        ++updates;
        plat::ConvertToXrgb(image, part, x, y, {surface.data(), 800, 600, 800 * 4});
    }
    void PresentParts(const plat::PixelImage& image, int x, int y, const plat::PixelRect* parts,
                      std::size_t count) override {
        for (std::size_t i = 0; i < count; ++i) {
            ++presents;
            pixels += static_cast<long long>(parts[i].right - parts[i].left) * (parts[i].bottom - parts[i].top);
            plat::ConvertToXrgb(image, parts[i], x, y, {surface.data(), 800, 600, 800 * 4});
        }
        ++updates;
    }
};

// `atoms` atoms (Nmax - 1 for 0), playing or paused.
// With `spaced`, the loop sleeps the game's 30 ms between ticks (not timed),
// as the real frame loop does: each tick then finds the caches as a waking
// game finds them, which on a shared machine costs several times a tick run
// back to back.
void GameTick(benchmark::State& state, int atoms, bool paused, bool spaced = false) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(QF_RUNTIME_DIR);
    plat::FakePlatform fake = plat::MakeFakePlatform();
    auto video = std::make_unique<ConvertingVideo>();
    ConvertingVideo& screen = *video;
    fake.platform.video = std::move(video);
    ResetApp(std::move(fake.platform));
    {
        OWindow window;
        window.SetFrameInterval(30);
        screen.CreateWindow({"bench", 800, 600, true, 0});
        LoadBackgroundClips();
        LoadButtonClips();
        OEngine* current = nullptr;
        CBallField game(&window, 0, 0, 800, 600);
        game.settingsFileName = "no-such-folder/quarkfall.dat";  // the player's settings stay out of it
        game.Init();
        game.Open(&current);

        // The atoms, of all colours, gathered into molecules, the launcher
        // growing, the 3D cursor over the field; no shot waves while measured.
        CField& field = *game.Field();
        while (AtomsCount(field) > 0) FieldBuilder::DeleteAtomAt(field, AtomsCount(field) - 1);
        FieldBuilder::World(field).waveAppear = false;
        ScatterAtoms(field, atoms > 0 ? atoms : FieldBuilder::Global(field).cfg.Nmax - 1);
        FieldBuilder::UpdateGravityFactor(field);
        for (int i = 0; i < 300; ++i) FieldBuilder::WorldStep(field);
        for (CGameMode& mode : FieldBuilder::Global(field).cfg.modes) mode.steps.assign(6, 1000);
        FieldBuilder::Global(field).Nbad = 1000;
        screen.cursorX = screen.cursorY = 300;
        game.OnMouseMove(300, 300);
        for (int i = 0; i < 30; ++i) game.Tick(30);  // the launcher grows

        // Paused, nothing on the screen moves.
        if (paused) game.Pause();
        screen.presents = screen.updates = 0;
        screen.pixels = 0;
        for (auto _ : state) {
            if (spaced) {
                state.PauseTiming();
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                state.ResumeTiming();
            }
            game.Tick(30);
        }
        state.counters["atoms"] = AtomsCount(field);
        state.counters["clips"] = static_cast<double>(game.drawList.size());
        state.counters["presents/tick"] = static_cast<double>(screen.presents) / state.iterations();
        state.counters["pixels/tick"] = static_cast<double>(screen.pixels) / state.iterations();
        state.counters["updates/tick"] = static_cast<double>(screen.updates) / state.iterations();
        ReleaseButtonClips();
        ReleaseBackgroundClips();
    }
    ResetApp({});
    std::filesystem::current_path(previous);
}
void BM_GameTickAtNmax(benchmark::State& state) { GameTick(state, 0, state.range(0) == 1); }
BENCHMARK(BM_GameTickAtNmax)->ArgName("paused")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The few atoms of a game's first field, gathered into one cluster of large
// atoms that overlap one another.
void BM_GameTickFewAtoms(benchmark::State& state) { GameTick(state, 30, false); }
BENCHMARK(BM_GameTickFewAtoms)->Unit(benchmark::kMicrosecond);
// The same with the frame loop's sleep between ticks (300 ticks, 9 s).
void BM_GameTickFewAtomsSpaced(benchmark::State& state) { GameTick(state, 30, false, true); }
BENCHMARK(BM_GameTickFewAtomsSpaced)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
