/*
 * Shades each pixel on its own from its offset to the centre, treating the disc as a sphere seen
 * from the front; pixels outside it keep their initial zero.
 */
#include "platform/sdl/atom_icon.h"

#include <algorithm>
#include <cmath>

namespace plat {

std::vector<std::uint32_t> MakeAtomIcon(int size) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size, 0);
    // The half pixel leaves room for the soft edge: at size 32 the radius is 15.5, so coverage is
    // full up to 15 pixels from the centre and zero from 16.
    const double radius = size / 2.0 - 0.5;
    const double centre = size / 2.0;
    // Light from the upper left, towards the viewer.
    const double lx = -0.45, ly = -0.55, lz = 0.70;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            const double dx = (px + 0.5 - centre) / radius;
            const double dy = (py + 0.5 - centre) / radius;
            const double d = std::sqrt(dx * dx + dy * dy);
            // Edge coverage over about one pixel, for a smooth outline.
            const double coverage = std::clamp((1.0 - d) * radius + 0.5, 0.0, 1.0);
            if (coverage <= 0.0) continue;
            const double dz = std::sqrt(std::max(0.0, 1.0 - std::min(d, 1.0) * std::min(d, 1.0)));
            const double diffuse = std::max(0.0, dx * lx + dy * ly + dz * lz);
            // The high power keeps the highlight small: a diffuse of 0.9 adds about 20 to each
            // channel, 0.5 practically nothing.
            const double highlight = std::pow(std::max(0.0, diffuse), 24.0);
            const double shade = 0.18 + 0.82 * diffuse;
            auto channel = [&](double base) {
                return static_cast<std::uint32_t>(std::clamp(base * shade + 255.0 * highlight, 0.0, 255.0));
            };
            // A red atom.
            const std::uint32_t r = channel(235), g = channel(60), b = channel(45);
            const auto a = static_cast<std::uint32_t>(coverage * 255.0 + 0.5);
            // Colour stays unmultiplied by alpha, even on the edge.
            pixels[static_cast<std::size_t>(py) * size + px] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return pixels;
}

}  // namespace plat
