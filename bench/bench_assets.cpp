#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The whole asset generator, as the build runs it: every picture drawn,
// every sound synthesised, the configuration encrypted and the folder
// written. Its target is under two seconds a run.
static void BM_GenerateRuntimeFolder(benchmark::State& state) {
    const std::string out = (std::filesystem::temp_directory_path() / "quarkfall-bench-assets").string();
    const std::string command = std::string("'") + QF_QFASSETS_PATH + "' '" + out + "'";
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("qfassets failed");
    }
    std::filesystem::remove_all(out);
}
BENCHMARK(BM_GenerateRuntimeFolder)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
