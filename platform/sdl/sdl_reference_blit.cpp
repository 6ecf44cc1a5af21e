/*
 * Blends one off-screen SDL surface onto another and reads single pixels back. The constructor
 * fills the source and paints the destination once, so each Blit lands on what earlier ones left
 * there. If construction stops early, Blit returns false and DestPixel 0.
 */
#include "platform/sdl/sdl_reference_blit.h"

#include <SDL.h>

namespace plat {

struct SdlReferenceBlit::Surfaces {
    SDL_Surface* source = nullptr;
    SDL_Surface* dest = nullptr;
    // SDL_FreeSurface accepts null, so a half-made pair is released too.
    ~Surfaces() {
        SDL_FreeSurface(source);
        SDL_FreeSurface(dest);
    }
};

SdlReferenceBlit::SdlReferenceBlit(int width, int height, const std::vector<std::uint8_t>& alpha,
                                   const std::vector<std::uint32_t>& colour, int destWidth, int destHeight,
                                   int destBits)
    : surfaces_(std::make_unique<Surfaces>()) {
    const std::size_t count = static_cast<std::size_t>(width) * height;
    if (alpha.size() < count || colour.size() < count) return;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    const Uint32 destFormat = destBits == 24 ? SDL_PIXELFORMAT_BGR24 : SDL_PIXELFORMAT_RGB888;
    SDL_Surface* dest = SDL_CreateRGBSurfaceWithFormat(0, destWidth, destHeight, destBits, destFormat);
    // Stored before the check, so that one surface is still freed when the other failed.
    surfaces_->source = source;
    surfaces_->dest = dest;
    if (!source || !dest) return;
    for (int y = 0; y < height; ++y) {
        // The pitch counts bytes and may include padding, so rows are stepped in bytes.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(source->pixels) + y * source->pitch);
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            // Alpha 128 with colour 0xFF0000 gives 0x80FF0000; the mask keeps the colour's top
            // byte out of the alpha.
            row[x] = (static_cast<Uint32>(alpha[i]) << 24) | (colour[i] & 0xFFFFFF);
        }
    }
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_FillRect(dest, nullptr, SDL_MapRGB(dest->format, 0x40, 0x80, 0xC0));
}

// Defined here because unique_ptr needs the complete Surfaces type to delete it.
SdlReferenceBlit::~SdlReferenceBlit() = default;

bool SdlReferenceBlit::Ready() const { return surfaces_->source && surfaces_->dest; }

bool SdlReferenceBlit::Blit(int x, int y) {
    if (!Ready()) return false;
    // SDL writes the clipped rectangle back into this local.
    SDL_Rect to{x, y, surfaces_->source->w, surfaces_->source->h};
    return SDL_BlitSurface(surfaces_->source, nullptr, surfaces_->dest, &to) == 0;
}

std::uint32_t SdlReferenceBlit::DestPixel(int x, int y) const {
    if (!Ready() || x < 0 || y < 0 || x >= surfaces_->dest->w || y >= surfaces_->dest->h) return 0;
    const SDL_Surface* d = surfaces_->dest;
    const Uint8* p = static_cast<const Uint8*>(d->pixels) + y * d->pitch + x * d->format->BytesPerPixel;
    Uint32 raw = 0;
    SDL_memcpy(&raw, p, d->format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(raw, d->format, &r, &g, &b);
    return (static_cast<std::uint32_t>(r) << 16) | (g << 8) | b;
}

}  // namespace plat
