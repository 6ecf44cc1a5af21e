#include "data/cipher.h"

#include <bit>

#include "data/cipher_tables.h"

namespace {

using namespace cipher_tables;

// A 64-bit permutation as eight tables, one per input byte: the output is the
// OR of the entries the eight bytes select.
using PermutationTable = std::array<std::array<std::uint64_t, 256>, 8>;

constexpr std::uint64_t Bit64(int position) { return std::uint64_t{1} << (64 - position); }

constexpr PermutationTable MakePermutationTable(const std::array<std::uint8_t, 64>& source) {
    PermutationTable table{};
    for (int out = 1; out <= 64; ++out) {
        const int in = source[out - 1];
        const int byte = (in - 1) / 8;
        const int mask = 0x80 >> ((in - 1) % 8);
        for (int value = 0; value < 256; ++value)
            if (value & mask) table[byte][value] |= Bit64(out);
    }
    return table;
}

constexpr std::array<std::uint8_t, 64> InitialPermutation() {
    std::array<std::uint8_t, 64> ip{};
    for (int i = 0; i < 64; ++i) ip[i] = kInitialPermutation[i];
    return ip;
}

// The final permutation is the inverse of the initial one.
constexpr std::array<std::uint8_t, 64> FinalPermutation() {
    std::array<std::uint8_t, 64> fp{};
    for (int i = 0; i < 64; ++i) fp[kInitialPermutation[i] - 1] = static_cast<std::uint8_t>(i + 1);
    return fp;
}

constexpr std::uint32_t ReverseBytes(std::uint32_t x) {
    return (x >> 24) | ((x >> 8) & 0xFF00u) | ((x << 8) & 0xFF0000u) | (x << 24);
}

// S-box i and then P for every 6-bit input, with the result's bytes reversed:
// that reversal is the R this cipher applies to f's output.
using SpTable = std::array<std::array<std::uint32_t, 64>, 8>;

constexpr SpTable MakeSpTable() {
    SpTable table{};
    for (int box = 0; box < 8; ++box) {
        for (int input = 0; input < 64; ++input) {
            const int row = ((input >> 4) & 2) | (input & 1);
            const int column = (input >> 1) & 15;
            const std::uint32_t nibble = kSBoxes[box][row * 16 + column];
            // The S-box output occupies bits 4*box+1 .. 4*box+4 before P.
            const std::uint32_t beforeP = nibble << (28 - 4 * box);
            std::uint32_t afterP = 0;
            for (int out = 1; out <= 32; ++out)
                if (beforeP & (1u << (32 - kP[out - 1]))) afterP |= 1u << (32 - out);
            table[box][input] = ReverseBytes(afterP);
        }
    }
    return table;
}

constexpr PermutationTable kIp = MakePermutationTable(InitialPermutation());
constexpr PermutationTable kFp = MakePermutationTable(FinalPermutation());
constexpr SpTable kSp = MakeSpTable();

std::uint64_t Permute(const PermutationTable& table, std::uint64_t block) {
    std::uint64_t out = 0;
    for (int byte = 0; byte < 8; ++byte) out |= table[byte][(block >> (56 - 8 * byte)) & 0xFF];
    return out;
}

}  // namespace

std::uint64_t LoadBlock(const std::uint8_t* bytes) {
    std::uint64_t block = 0;
    for (int i = 0; i < 8; ++i) block = (block << 8) | bytes[i];
    return block;
}

void StoreBlock(std::uint64_t block, std::uint8_t* bytes) {
    for (int i = 7; i >= 0; --i, block >>= 8) bytes[i] = static_cast<std::uint8_t>(block);
}

ContainerCipher::ContainerCipher(const std::array<std::uint8_t, 8>& key) {
    const std::uint64_t keyBits = LoadBlock(key.data());
    std::uint32_t c = 0, d = 0;
    for (int i = 0; i < 28; ++i) {
        c = (c << 1) | ((keyBits & Bit64(kPC1[i])) ? 1 : 0);
        d = (d << 1) | ((keyBits & Bit64(kPC1[28 + i])) ? 1 : 0);
    }
    auto rotate28 = [](std::uint32_t half, int by) { return ((half << by) | (half >> (28 - by))) & 0x0FFFFFFFu; };
    for (int round = 0; round < 16; ++round) {
        c = rotate28(c, kRotations[round]);
        d = rotate28(d, kRotations[round]);
        const std::uint64_t cd = (std::uint64_t{c} << 28) | d;  // bit 1 of C D is bit 55
        Subkey& subkey = subkeys_[round];
        subkey = {};
        for (int i = 0; i < 48; ++i) {
            const int bit = (cd >> (56 - kPC2[i])) & 1;
            subkey[i / 6] = static_cast<std::uint8_t>((subkey[i / 6] << 1) | bit);
        }
    }
}

std::uint64_t ContainerCipher::Encrypt(std::uint64_t block) const { return Run(block, false); }
std::uint64_t ContainerCipher::Decrypt(std::uint64_t block) const { return Run(block, true); }

std::uint64_t ContainerCipher::Run(std::uint64_t block, bool decrypt) const {
    const std::uint64_t permuted = Permute(kIp, block);
    std::uint32_t left = static_cast<std::uint32_t>(permuted >> 32);
    std::uint32_t right = static_cast<std::uint32_t>(permuted);
    for (int round = 0; round < 16; ++round) {
        const Subkey& subkey = subkeys_[decrypt ? 15 - round : round];
        // f's input is the byte-reversed right half. Expansion E gives S-box i
        // the bits 4i .. 4i+5 of it (bit 0 meaning bit 32): after rotating
        // right by one they are bits 4i+1 .. 4i+6, read from a doubled copy so
        // that the last group wraps to bit 1.
        const std::uint32_t rotated = std::rotr(ReverseBytes(right), 1);
        const std::uint64_t doubled = (std::uint64_t{rotated} << 32) | rotated;
        std::uint32_t f = 0;
        for (int box = 0; box < 8; ++box) f |= kSp[box][((doubled >> (58 - 4 * box)) & 0x3F) ^ subkey[box]];
        const std::uint32_t next = left ^ f;
        left = right;
        right = next;
    }
    return Permute(kFp, (std::uint64_t{right} << 32) | left);
}
