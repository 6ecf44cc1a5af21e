#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <vector>

#include "data/cipher.h"
#include "data/container.h"

namespace {

constexpr std::size_t kBlock = 8;

ContainerCipher CipherFor(std::string_view keyText) {
    std::array<std::uint8_t, 8> key{};
    for (std::size_t i = 0; i < key.size() && i < keyText.size(); ++i) key[i] = static_cast<std::uint8_t>(keyText[i]);
    return ContainerCipher(key);
}

}  // namespace

std::size_t DesCbcEncrypt(const std::uint8_t* data, std::size_t length, std::uint8_t* out, std::size_t capacity,
                          std::string_view keyText) {
    const std::size_t whole = length / kBlock * kBlock;
    const std::size_t total = whole + kBlock;
    if (capacity < total) return total;
    const ContainerCipher cipher = CipherFor(keyText);
    std::uint64_t chain = 0;
    for (std::size_t at = 0; at < whole; at += kBlock) {
        chain = cipher.Encrypt(LoadBlock(data + at) ^ chain);
        StoreBlock(chain, out + at);
    }
    // The final block starts as the previous ciphertext block (the initial
    // vector when there is none): its unused positions carry no meaning.
    std::uint8_t last[kBlock];
    StoreBlock(chain, last);
    const std::size_t rest = length - whole;
    if (rest > 0) {
        std::copy(data + whole, data + length, last);
    } else {
        // A text that fills its blocks exactly still gets a final block; its
        // filler varies so that equal texts do not give equal files. The
        // reader ignores it, so a clock-seeded generator (which, unlike a
        // system entropy source, cannot fail) is enough.
        std::minstd_rand random(
            static_cast<std::uint_fast32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
        for (std::size_t i = 0; i + 1 < kBlock; ++i) last[i] = static_cast<std::uint8_t>(random());
    }
    last[kBlock - 1] = static_cast<std::uint8_t>(rest);
    StoreBlock(cipher.Encrypt(LoadBlock(last) ^ chain), out + whole);
    return total;
}

std::ptrdiff_t DesCbcDecrypt(const std::uint8_t* data, std::size_t length, std::uint8_t* out, std::size_t capacity,
                             std::string_view keyText) {
    const std::size_t whole = length / kBlock * kBlock;
    if (whole < kBlock) return 0;
    if (capacity < whole) return static_cast<std::ptrdiff_t>(whole);
    // Unlike encryption, deciphering does not wait for the previous block:
    // all blocks are deciphered first, then chained.
    std::vector<std::uint64_t> blocks(whole / kBlock);
    for (std::size_t i = 0; i < blocks.size(); ++i) blocks[i] = LoadBlock(data + i * kBlock);
    CipherFor(keyText).DecryptBlocks(blocks.data(), blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i)
        StoreBlock(blocks[i] ^ (i > 0 ? LoadBlock(data + (i - 1) * kBlock) : 0), out + i * kBlock);
    const auto count = static_cast<std::int8_t>(out[whole - 1]);
    return static_cast<std::ptrdiff_t>(whole - kBlock) + count;
}
