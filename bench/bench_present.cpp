#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/present_convert.h"
#include "platform/sdl/sdl_backends.h"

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
    state.counters["per_pixel"] =
        benchmark::Counter(static_cast<double>(width) * height,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// A sprite-sized dirty rectangle at an odd place, and the whole window.
BENCHMARK_CAPTURE(BM_PresentConvert, rect_70x70, 333, 217, 70, 70);
BENCHMARK_CAPTURE(BM_PresentConvert, full_800x600, 0, 0, 800, 600);

}  // namespace

// A whole 800 x 600 frame presented by the SDL backend at the window's
// scales, on SDL's dummy video driver: the conversion and scaling into the
// window surface, without a display's round trip. 1.8 is the factor of
// fullscreen on a 1920 x 1080 display (1440 x 1080 between borders), the
// same work as the fullscreen window's present.
namespace {

void BM_PresentScaled(benchmark::State& state, double scale) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::unique_ptr<plat::Video> video = plat::MakeSdlVideo();
    plat::WindowDesc desc;
    desc.title = "bench";
    if (!video->CreateWindow(desc)) {
        state.SkipWithError("no window on the dummy driver");
        return;
    }
    video->SetViewMode({false, scale});
    plat::Event event;
    while (video->PollEvent(event)) {}
    const int imageW = 800, imageH = 600, stride = (imageW * 3 + 3) & ~3;
    std::vector<std::uint8_t> image(static_cast<std::size_t>(stride) * (imageH + 1));
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7);
    const plat::PixelImage source{image.data(), imageW, imageH, stride};
    const plat::PixelRect part{0, 0, static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    for (auto _ : state) video->Present(source, 0, 0, part);
    video->DestroyWindow();
}
BENCHMARK_CAPTURE(BM_PresentScaled, x1, 1.0)->Args({800, 600})->Args({70, 70});
BENCHMARK_CAPTURE(BM_PresentScaled, x1_5, 1.5)->Args({800, 600})->Args({70, 70});
BENCHMARK_CAPTURE(BM_PresentScaled, x2, 2.0)->Args({800, 600})->Args({70, 70});
BENCHMARK_CAPTURE(BM_PresentScaled, x1_8_fullscreen_1080, 1.8)->Args({800, 600})->Args({70, 70});

}  // namespace
