/*
 * Turns a text into ciphertext with a checksum behind it, and back. Writing takes the checksum of
 * the plain text before enciphering, so reading can compare it only after deciphering. The
 * reader's failure paths all return before the caller's text is assigned.
 */
#include "data/container.h"

#include <vector>

#include "data/crc32.h"
#include "data/file_io.h"

namespace {

constexpr std::size_t kBlock = 8;
constexpr std::size_t kChecksumSize = 4;

const std::uint8_t* Bytes(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

}  // namespace

bool WriteEncryptedFile(const std::string& fileName, std::string_view text, std::string_view keyText,
                        std::string* reason) {
    const std::uint32_t checksum = Crc32(Bytes(text), text.size());
    // An upper bound, trimmed once the real length is known: 13 bytes of text get 25 here,
    // encipher to 16 and leave a file of 20.
    std::vector<std::uint8_t> file(text.size() + kBlock + kChecksumSize);
    const std::size_t cipherLength = DesCbcEncrypt(Bytes(text), text.size(), file.data(), file.size(), keyText);
    file.resize(cipherLength + kChecksumSize);
    for (std::size_t i = 0; i < kChecksumSize; ++i)
        file[cipherLength + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
    return ReplaceFile(fileName, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()), reason);
}

bool ReadEncryptedFile(const std::string& fileName, std::string& text, std::string_view keyText) {
    return ReadContainer(fileName, text, keyText) == ContainerRead::kRead;
}

ContainerRead ReadContainer(const std::string& fileName, std::string& text, std::string_view keyText) {
    std::string file;
    switch (ReadFileBounded(fileName, file)) {
    case FileRead::kRead: break;
    case FileRead::kMissing: return ContainerRead::kMissing;
    case FileRead::kUnreadable: return ContainerRead::kUnreadable;
    case FileRead::kTooLarge: return ContainerRead::kDamaged;
    }
    if (file.size() < kChecksumSize) return ContainerRead::kDamaged;
    const std::size_t cipherLength = file.size() - kChecksumSize;
    const std::size_t whole = cipherLength / kBlock * kBlock;
    // Never smaller than the whole blocks, so DesCbcDecrypt does not take its early return for a
    // short buffer.
    std::vector<std::uint8_t> plain(file.size() + kBlock);
    const std::ptrdiff_t length = DesCbcDecrypt(Bytes(file), cipherLength, plain.data(), plain.size(), keyText);
    // The count byte of the last block says how much of it is text; only 0 to
    // 7 can be written, anything else means damage or another key.
    if (whole >= kBlock) {
        // With 16 bytes of ciphertext and a returned length of 13, this is 13 - 8 = 5. A negative
        // length must be stopped here, since the casts to size_t below would make it huge.
        const std::ptrdiff_t count = length - static_cast<std::ptrdiff_t>(whole - kBlock);
        if (count < 0 || count >= static_cast<std::ptrdiff_t>(kBlock)) return ContainerRead::kDamaged;
    }
    std::uint32_t stored = 0;
    // Going through uint8_t keeps a char above 0x7F from sign-extending over the other bytes.
    for (std::size_t i = 0; i < kChecksumSize; ++i)
        stored |= std::uint32_t{static_cast<std::uint8_t>(file[cipherLength + i])} << (8 * i);
    if (Crc32(plain.data(), static_cast<std::size_t>(length)) != stored) return ContainerRead::kDamaged;
    text.assign(reinterpret_cast<const char*>(plain.data()), static_cast<std::size_t>(length));
    return ContainerRead::kRead;
}
