#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The encrypted container both data files use. A file is the ciphertext (a
// multiple of 8 bytes, at least 8) followed by the CRC-32/BZIP2 of the text
// as a 32-bit little-endian number. The ciphertext is the text, cut into
// 8-byte blocks and closed by a final block, run through ContainerCipher in
// CBC mode with an all-zero initial vector:
//
//   text length L % 8   final block
//   1 .. 7              the last L % 8 bytes, filler, count byte L % 8
//   0                   seven random filler bytes, count byte 0
//
// so the file holds L rounded down to a multiple of 8, plus 8, plus 4 bytes.
// Only the first 8 bytes of a key text key the cipher (shorter ones are
// padded with zero bytes); the rest of it takes no part.

// Enciphers `length` bytes into `out` and returns the ciphertext length N.
// When `capacity` is below N nothing is written and N is returned all the
// same, so a caller can size its buffer.
std::size_t DesCbcEncrypt(const std::uint8_t* data, std::size_t length, std::uint8_t* out, std::size_t capacity,
                          std::string_view keyText);

// Deciphers the whole 8-byte blocks of `length` bytes (M of them; trailing
// bytes are ignored) into `out` and returns the text length M - 8 + k, k being
// the count byte of the last block read as a signed byte. Returns 0 when M is
// below 8, and M, deciphering nothing, when `capacity` is below M.
std::ptrdiff_t DesCbcDecrypt(const std::uint8_t* data, std::size_t length, std::uint8_t* out, std::size_t capacity,
                             std::string_view keyText);

// Writes `text` (any bytes) as a container, replacing the file safely: on
// any failure the previous file stays as it was, the result is false and
// `reason` (when given) says why. A file name that is a symbolic link is
// written through to its target (ReplaceFile, file_io.h).
bool WriteEncryptedFile(const std::string& fileName, std::string_view text, std::string_view keyText,
                        std::string* reason = nullptr);

// How reading a container ended.
enum class ContainerRead {
    kRead,        // the text is in `text`
    kMissing,     // no such file
    kUnreadable,  // a file that cannot be read at all (a folder, no permission)
    kDamaged,     // bytes that are no container of this key: damage, another key,
                  // or more than kMaxWholeFileBytes (file_io.h)
};

// Reads a container into `text`, saying why it failed; `text` is changed
// only on kRead.
ContainerRead ReadContainer(const std::string& fileName, std::string& text, std::string_view keyText);

// Reads a container into `text`. False for a missing or unreadable file, one
// shorter than 4 bytes, a count byte outside 0..7 (damage or another key) and
// a checksum that does not match; `text` is changed only on success. A file
// of 4 to 11 bytes holds no block and reads as empty text exactly when its
// checksum is 0.
bool ReadEncryptedFile(const std::string& fileName, std::string& text, std::string_view keyText);
