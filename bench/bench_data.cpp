/*
 * Times the settings store and its encrypted file apart from each other: parsing and writing the
 * text in memory, the cipher alone, then whole file writes and reads. Two inputs feed these runs,
 * a synthetic store of atom sections and a block of repetitive lines cut to a fixed size. Inputs
 * are built before the timed loops, so their cost stays out of the results. The file benchmarks
 * share one scratch path, which each of them removes after its loop.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/config.h"
#include "data/container.h"
#include "data/data_files.h"

namespace {

// A store the size of a saved full field: 120 atom sections of 25 keys each.
OConfig SavedFieldStore() {
    static const char* const kParts[] = {"angle", "center", "pos", "vel", "startPoint", "endPoint"};
    OConfig config;
    for (int atom = 0; atom < 120; ++atom) {
        // The first 60 sections get short names and the rest longer ones, all distinct: atom 59
        // gives Mol59, atom 60 gives Mol12001 and atom 119 gives Mol23801.
        const std::string section = "Mol" + std::to_string(atom < 60 ? atom : 200 * atom + 1);
        // Six parts by three axes make 18 of the 25 keys, such as Mol0.anglex; the values run from
        // -11.5 up to 32.53, so both signs occur.
        for (const char* part : kParts)
            for (const char* axis : {"x", "y", "z"}) config.SetDouble(section + "." + part + axis, atom * 0.37 - 11.5);
        for (const char* flag : {".isAppearEffect", ".IsEntered", ".isNormal", ".neededDelete", ".isMain"})
            config.SetInt(section + flag, atom % 2);
        config.SetInt(section + ".child", atom % 5);
        config.SetInt(section + ".m_color", atom % 6);
    }
    return config;
}

std::string ContainerText() {
    std::string text;
    for (int i = 0; text.size() < 200 * 1024; ++i) text += "\t\tline " + std::to_string(i) + "=0.123456\n";
    // The loop stops at or just past the limit, so this cuts the last line to leave exactly 204800
    // bytes.
    text.resize(200 * 1024);
    return text;
}

std::string ScratchPath() { return (std::filesystem::temp_directory_path() / "quarkfall-bench.dat").string(); }

void BM_ConfigParse(benchmark::State& state) {
    OConfig source = SavedFieldStore();
    const std::string text = source.ToText();
    OConfig config;
    // One config takes every parse, so from the second iteration on it has been through an earlier
    // one.
    for (auto _ : state) benchmark::DoNotOptimize(config.Parse(text));
    state.counters["keys"] = static_cast<double>(config.values.size());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ConfigParse)->Unit(benchmark::kMicrosecond);

void BM_ConfigToText(benchmark::State& state) {
    OConfig config = SavedFieldStore();
    for (auto _ : state) benchmark::DoNotOptimize(config.ToText());
    state.counters["keys"] = static_cast<double>(config.values.size());
}
BENCHMARK(BM_ConfigToText)->Unit(benchmark::kMicrosecond);

void BM_ContainerCipherOnly(benchmark::State& state) {
    const std::string text = ContainerText();
    // The 8 spare bytes are one DES block beyond the text.
    std::vector<std::uint8_t> out(text.size() + 8);
    for (auto _ : state)
        benchmark::DoNotOptimize(DesCbcEncrypt(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(),
                                               out.data(), out.size(), kSettingsKeyText));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ContainerCipherOnly)->Unit(benchmark::kMicrosecond);

// The text of a settings file holding a saved full field.
std::string SavedFieldText() { return SavedFieldStore().ToText(); }

void BM_ContainerWrite(benchmark::State& state, std::string (*makeText)()) {
    const std::string text = makeText();
    const std::string path = ScratchPath();
    for (auto _ : state) benchmark::DoNotOptimize(WriteEncryptedFile(path, text, kSettingsKeyText));
    std::remove(path.c_str());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK_CAPTURE(BM_ContainerWrite, 200KB, ContainerText)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ContainerWrite, SavedField, SavedFieldText)->Unit(benchmark::kMicrosecond);

void BM_ContainerRead(benchmark::State& state, std::string (*makeText)()) {
    const std::string path = ScratchPath();
    // Written once, untimed; the loop then reads this same file again and again.
    WriteEncryptedFile(path, makeText(), kSettingsKeyText);
    std::string text;
    for (auto _ : state) benchmark::DoNotOptimize(ReadEncryptedFile(path, text, kSettingsKeyText));
    std::remove(path.c_str());
    // Counts the text as last read back, not the size of the file on disk.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK_CAPTURE(BM_ContainerRead, 200KB, ContainerText)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ContainerRead, SavedField, SavedFieldText)->Unit(benchmark::kMicrosecond);

}  // namespace
