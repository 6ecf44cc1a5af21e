#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The container's block cipher: DES (FIPS 46-3) with one change in the
// rounds. Where DES computes right' = left ^ f(right, subkey), this cipher
// computes right' = left ^ R(f(R(right), subkey)), R reversing the four bytes
// of a half. Everything else is the standard's, the ignored parity bit of each
// key byte included, so a standard DES library cannot be used unchanged.
//
// Blocks are 64-bit numbers whose most significant byte is the first byte of
// the block in the file (see LoadBlock and StoreBlock).
class ContainerCipher {
public:
    explicit ContainerCipher(const std::array<std::uint8_t, 8>& key);

    std::uint64_t Encrypt(std::uint64_t block) const;
    std::uint64_t Decrypt(std::uint64_t block) const;

    // Deciphers `count` blocks in place. Blocks are taken in pairs, whose
    // rounds the processor can overlap.
    void DecryptBlocks(std::uint64_t* blocks, std::size_t count) const;

private:
    // A round's 48-bit subkey, its eight 6-bit groups placed where the round
    // finds the S-box inputs (see cipher.cpp).
    struct RoundKey {
        std::uint32_t even;  // groups of S-boxes 1, 3, 5, 7
        std::uint32_t odd;   // groups of S-boxes 2, 4, 6, 8
    };
    std::array<RoundKey, 16> keys_;

    template <int kLanes>
    void Run(std::uint64_t* blocks, bool decrypt) const;
};

// Written out byte by byte so that the compiler makes one load or store and a
// byte swap of them.
inline std::uint64_t LoadBlock(const std::uint8_t* b) {
    return (std::uint64_t{b[0]} << 56) | (std::uint64_t{b[1]} << 48) | (std::uint64_t{b[2]} << 40) |
           (std::uint64_t{b[3]} << 32) | (std::uint64_t{b[4]} << 24) | (std::uint64_t{b[5]} << 16) |
           (std::uint64_t{b[6]} << 8) | std::uint64_t{b[7]};
}

inline void StoreBlock(std::uint64_t block, std::uint8_t* b) {
    b[0] = static_cast<std::uint8_t>(block >> 56);
    b[1] = static_cast<std::uint8_t>(block >> 48);
    b[2] = static_cast<std::uint8_t>(block >> 40);
    b[3] = static_cast<std::uint8_t>(block >> 32);
    b[4] = static_cast<std::uint8_t>(block >> 24);
    b[5] = static_cast<std::uint8_t>(block >> 16);
    b[6] = static_cast<std::uint8_t>(block >> 8);
    b[7] = static_cast<std::uint8_t>(block);
}
