#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/bitmap.h"
#include "platform/sdl/sdl_reference_blit.h"
#include "tests/replaced_routines.h"

// Blitter speed in nanoseconds per source pixel ("per_pixel" column), with
// SDL's own alpha blit of the same sprite as the yardstick.
namespace {

constexpr int kScreenW = 800, kScreenH = 600;
constexpr int kSprite = 70;
constexpr int kSpritePixels = kSprite * kSprite;

// Sprite shapes (the benchmark argument):
//   0  a ball like the game's atoms: opaque disc, antialiased rim, clear corners
//   1  every pixel half transparent: each one is blended
enum Shape { kBall = 0, kHalf = 1 };

// Transparency 0 (opaque) .. 255 (clear) of sprite pixel (x, y), rows top-down.
std::uint8_t Transparency(int shape, int x, int y) {
    if (shape == kHalf) return 128;
    const double r = std::hypot(x + 0.5 - kSprite / 2.0, y + 0.5 - kSprite / 2.0);
    const double cover = std::clamp(kSprite / 2.0 - 1 - r, 0.0, 1.0);  // one-pixel soft rim
    return static_cast<std::uint8_t>(std::lround(255 * (1 - cover)));
}

std::uint32_t Colour(int x, int y) { return static_cast<std::uint32_t>(0x200000 + x * 0x300 + y * 3); }

std::unique_ptr<OBitmap> MakeSprite(int shape) {
    auto sprite = std::make_unique<OBitmap>(kSprite, kSprite);
    sprite->CreateMask();
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x) {
            const std::uint32_t c = Colour(x, y);
            std::uint8_t* p = sprite->PixelAddress(x, y);
            p[0] = c & 0xFF, p[1] = (c >> 8) & 0xFF, p[2] = (c >> 16) & 0xFF;
            sprite->MaskAt(x, y) = Transparency(shape, x, y);
        }
    return sprite;
}

void CountPixels(benchmark::State& state, std::int64_t pixelsPerIteration) {
    state.SetItemsProcessed(state.iterations() * pixelsPerIteration);
    state.counters["per_pixel"] =
        benchmark::Counter(static_cast<double>(pixelsPerIteration),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One blit of the sprite onto the screen, as each case draws it: the
// game's masked and sub-pixel blits, and the same two as they were before
// they were made faster (the tests check that both give the same pixels),
// for the ratio in one run.
using Blit = void (*)(OBitmap& screen, const OBitmap* sprite);
void Masked(OBitmap& screen, const OBitmap* sprite) { screen.Draw(sprite, 365, 265); }
void MaskedBefore(OBitmap& screen, const OBitmap* sprite) { replaced::DrawMasked(screen, sprite, 365, 265); }
void Subpixel(OBitmap& screen, const OBitmap* sprite) { screen.DrawSubpixel(sprite, 365.3, 265.7); }
void SubpixelBefore(OBitmap& screen, const OBitmap* sprite) { replaced::DrawSubpixel(screen, sprite, 365.3, 265.7); }

template <Blit blit>
void BM_Blit(benchmark::State& state) {
    auto sprite = MakeSprite(static_cast<int>(state.range(0)));
    OBitmap screen;
    screen.Create(kScreenW, kScreenH, 0x4080C0);
    for (auto _ : state) {
        blit(screen, sprite.get());
        benchmark::ClobberMemory();
    }
    CountPixels(state, kSpritePixels);
}
BENCHMARK(BM_Blit<Masked>)->Name("BM_DrawMasked")->ArgName("shape")->Arg(kBall)->Arg(kHalf);
BENCHMARK(BM_Blit<MaskedBefore>)->Name("BM_DrawMaskedBefore")->ArgName("shape")->Arg(kBall)->Arg(kHalf);
BENCHMARK(BM_Blit<Subpixel>)->Name("BM_DrawSubpixel")->ArgName("shape")->Arg(kBall)->Arg(kHalf);
BENCHMARK(BM_Blit<SubpixelBefore>)->Name("BM_DrawSubpixelBefore")->ArgName("shape")->Arg(kBall)->Arg(kHalf);

void BM_Fill(benchmark::State& state) {
    OBitmap screen;
    screen.Create(kScreenW, kScreenH, 0x4080C0);
    for (auto _ : state) {
        screen.Fill();
        benchmark::ClobberMemory();
    }
    CountPixels(state, kScreenW * kScreenH);
}
BENCHMARK(BM_Fill);

// SDL_BlitSurface of the same sprite as 32-bit ARGB with SDL_BLENDMODE_BLEND
// onto a 32-bit (XRGB8888) or 24-bit (BGR24) screen.
void BM_SdlReferenceBlit(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    std::vector<std::uint8_t> alpha(kSpritePixels);
    std::vector<std::uint32_t> colour(kSpritePixels);
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x) {
            alpha[y * kSprite + x] = static_cast<std::uint8_t>(255 - Transparency(shape, x, y));
            colour[y * kSprite + x] = Colour(x, y);
        }
    plat::SdlReferenceBlit sdl(kSprite, kSprite, alpha, colour, kScreenW, kScreenH, static_cast<int>(state.range(1)));
    if (!sdl.Ready()) {
        state.SkipWithError("SDL could not make the surfaces");
        return;
    }
    for (auto _ : state) {
        sdl.Blit(365, 265);
        benchmark::ClobberMemory();
    }
    CountPixels(state, kSpritePixels);
}
BENCHMARK(BM_SdlReferenceBlit)->ArgNames({"shape", "bits"})->ArgsProduct({{kBall, kHalf}, {32, 24}});

}  // namespace
