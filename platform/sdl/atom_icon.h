#pragma once
#include <cstdint>
#include <vector>

namespace plat {

// The window icon, drawn in code: a shaded atom (a lit sphere with a
// highlight) on a transparent background. size x size pixels, rows top-down,
// each 0xAARRGGBB.
std::vector<std::uint32_t> MakeAtomIcon(int size);

}  // namespace plat
