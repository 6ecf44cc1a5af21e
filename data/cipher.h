#pragma once
#include <array>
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

private:
    // The 48-bit subkey of each round, as eight 6-bit groups, one per S-box.
    using Subkey = std::array<std::uint8_t, 8>;
    std::array<Subkey, 16> subkeys_;

    std::uint64_t Run(std::uint64_t block, bool decrypt) const;
};

std::uint64_t LoadBlock(const std::uint8_t* bytes);
void StoreBlock(std::uint64_t block, std::uint8_t* bytes);
