#include "data/cipher.h"

#include <bit>

#include "data/cipher_tables.h"

// How the rounds are computed. With a = R(left) and b = R(right), the
// cipher's round right' = left ^ R(f(R(right))) becomes b' = a ^ f(b): the
// standard round on byte-reversed halves. So the reversal is done once,
// folded into the initial and final permutations, and the rounds are plain
// DES. Those permutations also rotate each half left by 5 bits, because in a
// half h rotated that way the six bits expansion E gives S-box i sit at
//
//   S-box 1, 3, 5, 7:  bits 0..5, 24..29, 16..21, 8..13 of h
//   S-box 2, 4, 6, 8:  the same bits of h rotated left by 4
//
// so a round needs one rotation, two subkey XORs and eight table lookups.

namespace {

using namespace cipher_tables;

constexpr std::uint64_t Bit64(int position) { return std::uint64_t{1} << (64 - position); }

// The bits of x rearranged: output bit o is input bit source[o - 1].
constexpr std::uint64_t PermuteBits(std::uint64_t x, const std::uint8_t (&source)[64]) {
    std::uint64_t out = 0;
    for (int o = 1; o <= 64; ++o)
        if (x & Bit64(source[o - 1])) out |= Bit64(o);
    return out;
}

constexpr std::uint32_t ReverseBytes(std::uint32_t x) {
    return (x >> 24) | ((x >> 8) & 0xFF00u) | ((x << 8) & 0xFF0000u) | (x << 24);
}

constexpr std::uint64_t EachHalf(std::uint64_t x, std::uint32_t (*change)(std::uint32_t)) {
    return (std::uint64_t{change(static_cast<std::uint32_t>(x >> 32))} << 32) | change(static_cast<std::uint32_t>(x));
}

constexpr std::uint32_t ReverseAndRotate(std::uint32_t half) { return std::rotl(ReverseBytes(half), 5); }
constexpr std::uint32_t UnrotateAndReverse(std::uint32_t half) { return ReverseBytes(std::rotr(half, 5)); }

constexpr std::uint64_t Inverse(std::uint64_t x) {
    std::uint8_t inverse[64] = {};
    for (int i = 0; i < 64; ++i) inverse[kInitialPermutation[i] - 1] = static_cast<std::uint8_t>(i + 1);
    return PermuteBits(x, inverse);
}

constexpr std::uint64_t Enter(std::uint64_t block) {
    return EachHalf(PermuteBits(block, kInitialPermutation), ReverseAndRotate);
}
constexpr std::uint64_t Leave(std::uint64_t halves) { return Inverse(EachHalf(halves, UnrotateAndReverse)); }

// A 64-bit bit permutation as eight tables, one per input byte: the output is
// the OR of the entries the eight bytes select.
using ByteTables = std::array<std::array<std::uint64_t, 256>, 8>;

constexpr ByteTables MakeByteTables(std::uint64_t (*permutation)(std::uint64_t)) {
    ByteTables tables{};
    for (int byte = 0; byte < 8; ++byte)
        for (std::uint64_t value = 0; value < 256; ++value) tables[byte][value] = permutation(value << (56 - 8 * byte));
    return tables;
}

// S-box i then P, for every 6-bit input, rotated left by 5 like the halves.
using SpTable = std::array<std::array<std::uint32_t, 64>, 8>;

constexpr SpTable MakeSpTable() {
    SpTable table{};
    for (int box = 0; box < 8; ++box) {
        for (int input = 0; input < 64; ++input) {
            const int row = ((input >> 4) & 2) | (input & 1);
            const int column = (input >> 1) & 15;
            // The S-box output occupies bits 4*box+1 .. 4*box+4 before P.
            const std::uint32_t beforeP = std::uint32_t{kSBoxes[box][row * 16 + column]} << (28 - 4 * box);
            std::uint32_t afterP = 0;
            for (int out = 1; out <= 32; ++out)
                if (beforeP & (1u << (32 - kP[out - 1]))) afterP |= 1u << (32 - out);
            table[box][input] = std::rotl(afterP, 5);
        }
    }
    return table;
}

constexpr ByteTables kEnter = MakeByteTables(Enter);
constexpr ByteTables kLeave = MakeByteTables(Leave);
constexpr SpTable kSp = MakeSpTable();

std::uint64_t Permute(const ByteTables& tables, std::uint64_t x) {
    return tables[0][x >> 56] | tables[1][(x >> 48) & 0xFF] | tables[2][(x >> 40) & 0xFF] |
           tables[3][(x >> 32) & 0xFF] | tables[4][(x >> 24) & 0xFF] | tables[5][(x >> 16) & 0xFF] |
           tables[6][(x >> 8) & 0xFF] | tables[7][x & 0xFF];
}

}  // namespace

ContainerCipher::ContainerCipher(const std::array<std::uint8_t, 8>& key) {
    const std::uint64_t keyBits = LoadBlock(key.data());
    std::uint32_t c = 0, d = 0;
    for (int i = 0; i < 28; ++i) {
        c = (c << 1) | ((keyBits & Bit64(kPC1[i])) ? 1 : 0);
        d = (d << 1) | ((keyBits & Bit64(kPC1[28 + i])) ? 1 : 0);
    }
    auto rotate28 = [](std::uint32_t half, int by) { return ((half << by) | (half >> (28 - by))) & 0x0FFFFFFFu; };
    // Where the group of S-box 1, 3, 5, 7 (and 2, 4, 6, 8) goes in a round key.
    constexpr int kGroupShift[4] = {0, 24, 16, 8};
    for (int round = 0; round < 16; ++round) {
        c = rotate28(c, kRotations[round]);
        d = rotate28(d, kRotations[round]);
        const std::uint64_t cd = (std::uint64_t{c} << 28) | d;  // bit 1 of C D is bit 55
        RoundKey& roundKey = keys_[round];
        roundKey = {};
        for (int box = 0; box < 8; ++box) {
            std::uint32_t group = 0;
            for (int i = 6 * box; i < 6 * box + 6; ++i) group = (group << 1) | ((cd >> (56 - kPC2[i])) & 1);
            (box % 2 == 0 ? roundKey.even : roundKey.odd) |= group << kGroupShift[box / 2];
        }
    }
}

std::uint64_t ContainerCipher::Encrypt(std::uint64_t block) const {
    Run<1>(&block, false);
    return block;
}

std::uint64_t ContainerCipher::Decrypt(std::uint64_t block) const {
    Run<1>(&block, true);
    return block;
}

void ContainerCipher::DecryptBlocks(std::uint64_t* blocks, std::size_t count) const {
    std::size_t at = 0;
    for (; at + 2 <= count; at += 2) Run<2>(blocks + at, true);
    if (at < count) Run<1>(blocks + at, true);
}

template <int kLanes>
void ContainerCipher::Run(std::uint64_t* blocks, bool decrypt) const {
    std::uint32_t left[kLanes], right[kLanes];
    for (int lane = 0; lane < kLanes; ++lane) {
        const std::uint64_t entered = Permute(kEnter, blocks[lane]);
        left[lane] = static_cast<std::uint32_t>(entered >> 32);
        right[lane] = static_cast<std::uint32_t>(entered);
    }
    auto round = [](std::uint32_t& target, std::uint32_t half, const RoundKey& key) {
        const std::uint32_t even = half ^ key.even;
        const std::uint32_t odd = std::rotl(half, 4) ^ key.odd;
        const std::uint32_t s0 = kSp[0][even & 0x3F], s2 = kSp[2][(even >> 24) & 0x3F];
        const std::uint32_t s4 = kSp[4][(even >> 16) & 0x3F], s6 = kSp[6][(even >> 8) & 0x3F];
        const std::uint32_t s1 = kSp[1][odd & 0x3F], s3 = kSp[3][(odd >> 24) & 0x3F];
        const std::uint32_t s5 = kSp[5][(odd >> 16) & 0x3F], s7 = kSp[7][(odd >> 8) & 0x3F];
        // Each round waits for the one before, so its latency is what counts:
        // the eight outputs are combined as a tree, not a chain of eight, and
        // the target joins the even half, which is ready a step earlier. The
        // outputs occupy disjoint bits, so |, + and ^ combine them alike;
        // mixing the three keeps the compiler from turning the tree back into
        // a chain.
        target = (target ^ ((s0 | s2) + (s4 | s6))) ^ ((s1 | s3) + (s5 | s7));
    };
    // Two rounds per step, so that the halves trade roles without a swap.
    for (int step = 0; step < 16; step += 2) {
        const RoundKey& first = keys_[decrypt ? 15 - step : step];
        const RoundKey& second = keys_[decrypt ? 14 - step : step + 1];
        for (int lane = 0; lane < kLanes; ++lane) round(left[lane], right[lane], first);
        for (int lane = 0; lane < kLanes; ++lane) round(right[lane], left[lane], second);
    }
    for (int lane = 0; lane < kLanes; ++lane)
        blocks[lane] = Permute(kLeave, (std::uint64_t{right[lane]} << 32) | left[lane]);
}
