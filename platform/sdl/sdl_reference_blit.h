#pragma once
#include <cstdint>
#include <memory>
#include <vector>

// SDL's own blit of a surface with per-pixel alpha, blended onto an opaque
// surface: the yardstick the game's masked blit is measured against in the
// benchmarks. Nothing else uses it.
namespace plat {

class SdlReferenceBlit {
public:
    // A width x height source in 32-bit ARGB whose pixel i has alpha
    // `alpha[i]` (255 opaque, rows top-down) and colour `colour[i]`
    // (0xRRGGBB), and a destination of destWidth x destHeight with 24 or 32
    // bits per pixel.
    SdlReferenceBlit(int width, int height, const std::vector<std::uint8_t>& alpha,
                     const std::vector<std::uint32_t>& colour, int destWidth, int destHeight, int destBits);
    ~SdlReferenceBlit();
    SdlReferenceBlit(const SdlReferenceBlit&) = delete;
    SdlReferenceBlit& operator=(const SdlReferenceBlit&) = delete;

    // False when SDL could not make the surfaces.
    bool Ready() const;
    // One SDL_BlitSurface of the whole source with its top-left at (x, y).
    bool Blit(int x, int y);
    // The destination's 0xRRGGBB pixel at (x, y), to check the blend.
    std::uint32_t DestPixel(int x, int y) const;

private:
    struct Surfaces;
    std::unique_ptr<Surfaces> surfaces_;
};

}  // namespace plat
