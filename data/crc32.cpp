#include "data/crc32.h"

#include <array>

namespace {

constexpr std::uint32_t kPolynomial = 0x04C11DB7;

// Table k holds the register change a byte value makes when k zero bytes
// follow it, so that eight bytes are taken in one step ("slicing by 8").
// Table 0 is the usual byte-wise table. Built by the compiler, so nothing is
// computed or shared at run time.
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr Tables MakeTables() {
    Tables tables{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        std::uint32_t reg = byte << 24;
        for (int bit = 0; bit < 8; ++bit) reg = (reg & 0x80000000u) ? (reg << 1) ^ kPolynomial : reg << 1;
        tables[0][byte] = reg;
    }
    for (int k = 1; k < 8; ++k)
        for (int byte = 0; byte < 256; ++byte) {
            const std::uint32_t previous = tables[k - 1][byte];
            tables[k][byte] = (previous << 8) ^ tables[0][previous >> 24];
        }
    return tables;
}

constexpr Tables kTables = MakeTables();

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

std::uint32_t Crc32(const std::uint8_t* data, std::size_t length) {
    std::uint32_t reg = 0xFFFFFFFFu;
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        const std::uint32_t high = reg ^ BigEndian32(data + i);
        const std::uint32_t low = BigEndian32(data + i + 4);
        reg = kTables[7][high >> 24] ^ kTables[6][(high >> 16) & 0xFF] ^ kTables[5][(high >> 8) & 0xFF] ^
              kTables[4][high & 0xFF] ^ kTables[3][low >> 24] ^ kTables[2][(low >> 16) & 0xFF] ^
              kTables[1][(low >> 8) & 0xFF] ^ kTables[0][low & 0xFF];
    }
    for (; i < length; ++i) reg = (reg << 8) ^ kTables[0][(reg >> 24) ^ data[i]];
    return ~reg;
}
