#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/present_convert.h"

// Converting a dirty rectangle of an 800 x 600 back buffer into an 800 x 600
// XRGB window surface, the work of every present. "per_pixel" is the time
// per converted pixel.

namespace {

void BM_PresentConvert(benchmark::State& state, int left, int top, int width, int height) {
    const int imageW = 800, imageH = 600, stride = (imageW * 3 + 3) & ~3;
    std::vector<std::uint8_t> image(static_cast<std::size_t>(stride) * (imageH + 1));
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7);
    std::vector<std::uint8_t> surface(static_cast<std::size_t>(imageW) * 4 * imageH);
    const plat::PixelImage source{image.data(), imageW, imageH, stride};
    const plat::XrgbTarget target{surface.data(), imageW, imageH, imageW * 4};
    for (auto _ : state) {
        plat::ConvertToXrgb(source, {left, top, left + width, top + height}, 0, 0, target);
        benchmark::DoNotOptimize(surface.data());
        benchmark::ClobberMemory();
    }
    state.counters["per_pixel"] = benchmark::Counter(static_cast<double>(width) * height,
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
// A sprite-sized dirty rectangle at an odd place, and the whole window.
BENCHMARK_CAPTURE(BM_PresentConvert, rect_70x70, 333, 217, 70, 70);
BENCHMARK_CAPTURE(BM_PresentConvert, full_800x600, 0, 0, 800, 600);

}  // namespace
