#include "data/crc32.h"

#include <array>

namespace {

constexpr std::uint32_t kPolynomial = 0x04C11DB7;

// Remainder of each byte value shifted into the top of the register; built by
// the compiler, so nothing is computed or shared at run time.
constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        std::uint32_t reg = byte << 24;
        for (int bit = 0; bit < 8; ++bit) reg = (reg & 0x80000000u) ? (reg << 1) ^ kPolynomial : reg << 1;
        table[byte] = reg;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

}  // namespace

std::uint32_t Crc32(const std::uint8_t* data, std::size_t length) {
    std::uint32_t reg = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) reg = (reg << 8) ^ kTable[(reg >> 24) ^ data[i]];
    return ~reg;
}
