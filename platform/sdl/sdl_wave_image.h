#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// A copy of a wave file image in which no size field claims more bytes than
// the image holds: the RIFF size and every chunk length are cut down to what
// follows them. Both layouts SDL reads are handled: the RIFF header, and
// chunks right after a bare "WAVE" tag. SDL's wave reader allocates whatever a chunk length says
// before it reads, so the image goes through here first.
std::vector<std::uint8_t> BoundedWaveImage(const std::uint8_t* data, std::size_t bytes);

}  // namespace plat
