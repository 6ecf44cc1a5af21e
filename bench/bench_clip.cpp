// The field builds seven sprite sets at start (six atom colours and the 3D
// cursor), each 69 sizes from 1 to 69 pixels centred in a 70 x 70 box, and
// every atom copies the frames of its colour's set.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "graphics/clip.h"
#include "graphics/clip_file.h"

namespace {

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

constexpr int kSmallest = 1;
constexpr int kBox = 70;
constexpr int kStep = 1;
constexpr int kSetsAtStart = 7;

// A shaded disc of the given side, on black and on white, with a soft edge
// so that the mask has partial values as a real atom picture does.
ClipFileData AtomPicture(int side) {
    ClipFileData data;
    for (int ground : {0x00, 0xFF}) {
        ClipFileImage image;
        image.width = image.height = side;
        double radius = side / 2.0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                double dx = x + 0.5 - radius, dy = y + 0.5 - radius;
                double coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
                int shade = static_cast<int>(255 * (1.0 - (dx + dy) / (4 * radius)));
                for (int channel : {shade / 3, shade / 2, shade}) {
                    double value = channel * coverage + ground * (1.0 - coverage);
                    image.pixels.push_back(static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0)));
                }
            }
        data.images.push_back(std::move(image));
    }
    return data;
}

std::string PictureFile(int side, const std::string& name = "atom") {
    auto path =
        std::filesystem::temp_directory_path() / ("quarkfall-bench-" + name + "-" + std::to_string(side) + ".clp");
    WriteClipFile(path.string(), AtomPicture(side));
    std::filesystem::remove(ScaledClipPath(path.string()));
    return path.string();
}

void BM_MakeScaledSet(benchmark::State& state) {
    std::string path = PictureFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<OClip> set = MakeScaledClip(path, kSmallest, kBox, kStep);
        if (!set || set->frameCount != 69) state.SkipWithError("the set was not built");
        benchmark::DoNotOptimize(set);
    }
}
BENCHMARK(BM_MakeScaledSet)->Arg(70)->Arg(128)->Unit(benchmark::kMillisecond);

void BM_MakeSevenScaledSets(benchmark::State& state) {
    std::string path = PictureFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int set = 0; set < kSetsAtStart; ++set)
            benchmark::DoNotOptimize(MakeScaledClip(path, kSmallest, kBox, kStep));
    }
}
BENCHMARK(BM_MakeSevenScaledSets)->Arg(70)->Arg(128)->Arg(136)->Unit(benchmark::kMillisecond);

// The same seven sets read from the files qfassets precomputes beside the
// pictures (compare with BM_MakeSevenScaledSets at the same side).
void BM_ReadSevenPrecomputedSets(benchmark::State& state) {
    std::string path = PictureFile(static_cast<int>(state.range(0)), "precomputed");
    std::vector<std::uint8_t> source = EncodeClipFile(AtomPicture(static_cast<int>(state.range(0))));
    std::unique_ptr<OClip> made = ScaleClipFile(source, kSmallest, kBox, kStep);
    std::vector<std::uint8_t> bytes = EncodeScaledClip(source, *made, kSmallest, kBox, kStep);
    WriteFileBytes(ScaledClipPath(path), bytes);
    for (auto _ : state) {
        for (int set = 0; set < kSetsAtStart; ++set)
            benchmark::DoNotOptimize(MakeScaledClip(path, kSmallest, kBox, kStep));
    }
}
BENCHMARK(BM_ReadSevenPrecomputedSets)->Arg(136)->Unit(benchmark::kMillisecond);

void BM_CopyScaledSet(benchmark::State& state) {
    std::unique_ptr<OClip> set = MakeScaledClip(PictureFile(70), kSmallest, kBox, kStep);
    OClip atom;
    for (auto _ : state) {
        atom.CopyFrom(set.get());
        benchmark::DoNotOptimize(atom.frames.data());
    }
}
BENCHMARK(BM_CopyScaledSet)->Unit(benchmark::kMicrosecond);

}  // namespace
