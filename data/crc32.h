#pragma once
#include <cstddef>
#include <cstdint>

// The container's checksum: CRC-32/BZIP2. Polynomial 0x04C11DB7 fed most
// significant bit first, no reflection, initial value 0xFFFFFFFF and the
// result complemented. "abc" gives 0x648CBB73, no bytes give 0.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t length);
