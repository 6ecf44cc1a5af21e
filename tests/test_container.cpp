/*
 * Tests the encrypted settings container from the cipher up to whole files. A text is cut into
 * blocks of 8 bytes, the last of which ends in a count of its text bytes; the blocks are encrypted
 * in a chain and followed by a 4-byte checksum of the text. Reading undoes this, and on failure it
 * must leave the caller's string as it was, which is why many tests fill that string beforehand.
 * The file tests share a temporary folder and a key from the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/cipher.h"
#include "data/container.h"
#include "data/crc32.h"
#include "data/data_files.h"
#include "data/file_io.h"
#include "test_support.h"

using namespace std::string_literals;

namespace {

std::string FileBytes(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the next call reads it. Binary mode keeps line feeds from being translated on Windows.
void PutFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::uint32_t Crc(const std::string& bytes) {
    return Crc32(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Texts of every length around the block size, NUL bytes included.
std::string TextOfLength(std::size_t length) {
    std::string text;
    // 37 is odd, so the first 256 bytes are all different, and the first of them is NUL.
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>(i * 37 % 256);
    return text;
}

class ContainerFile : public ::testing::Test {
protected:
    // dir has to be declared before path, whose initialiser uses it.
    std::string dir = MakeTempDir();
    std::string path = dir + "/settings.dat";
    const std::string key{kSettingsKeyText};

    // GoogleTest calls this even after a failed ASSERT, so the folder is removed in that case too.
    void TearDown() override { std::filesystem::remove_all(dir); }
};

}  // namespace

TEST(ContainerCipher, GivesTheKnownAnswer) {
    const ContainerCipher cipher({0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1});
    // A fixed pair is needed because a round trip alone would also pass with a cipher that is
    // wrong in the same way in both directions.
    EXPECT_EQ(cipher.Encrypt(0x0123456789ABCDEFull), 0xAAB8408C1EB3AB9Eull);
    EXPECT_EQ(cipher.Decrypt(0xAAB8408C1EB3AB9Eull), 0x0123456789ABCDEFull);
}

TEST(ContainerChecksum, IsCrc32Bzip2) {
    EXPECT_EQ(Crc("abc"), 0x648CBB73u);
    EXPECT_EQ(Crc(""), 0u);
    // This variant takes the bits of each byte from the highest down. The common CRC-32 of zip
    // files would give 0xCBF43926 for the same digits.
    EXPECT_EQ(Crc("123456789"), 0xFC891918u);
}

TEST(ContainerBlocks, ReportTheNeededCapacityWithoutWriting) {
    std::uint8_t data[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::uint8_t out[16] = {};
    // Nine bytes need a second block, hence 16. With room for only 15 the call returns that need
    // and leaves the buffer alone.
    EXPECT_EQ(DesCbcEncrypt(data, 9, out, 15, "key"), 16u);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(DesCbcEncrypt(data, 9, out, 16, "key"), 16u);
    std::uint8_t back[16] = {};
    // Here the need is the full 16 bytes of the blocks, although only 9 of them are text, as the
    // later call with enough room returns. Seven bytes hold no whole block and give 0.
    EXPECT_EQ(DesCbcDecrypt(out, 16, back, 15, "key"), 16);
    EXPECT_EQ(back[0], 0);
    EXPECT_EQ(DesCbcDecrypt(out, 7, back, 16, "key"), 0);
    EXPECT_EQ(DesCbcDecrypt(out, 19, back, 16, "key"), 9);  // trailing bytes ignored
    EXPECT_EQ(std::string(back, back + 9), std::string(data, data + 9));
}

TEST_F(ContainerFile, RoundTripsEveryLengthWithItsFileSize) {
    // The size is (length / 8 + 1) * 8 + 4. Seven bytes share one block with the count byte, 8 + 4
    // = 12; eight fill a block and need another for the count, 16 + 4 = 20.
    const struct {
        std::size_t length, fileSize;
    } cases[] = {{0, 12}, {1, 12}, {7, 12}, {8, 20}, {9, 20}, {15, 20}, {16, 28}, {17, 28}};
    for (const auto& c : cases) {
        const std::string text = TextOfLength(c.length);
        ASSERT_TRUE(WriteEncryptedFile(path, text, key)) << c.length;
        EXPECT_EQ(std::filesystem::file_size(path), c.fileSize) << c.length;
        std::string back = "previous";
        ASSERT_TRUE(ReadEncryptedFile(path, back, key)) << c.length;
        EXPECT_EQ(back, text) << c.length;
    }
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(ContainerFile, FullBlocksGetARandomFinalBlock) {
    // Sixteen bytes fill two blocks, so the third holds no text, only filling and the count. Bytes
    // 16 to 23 therefore change from one write to the next, while the checksum at 24 covers just
    // the text and stays the same.
    const std::string text = TextOfLength(16);
    ASSERT_TRUE(WriteEncryptedFile(path, text, key));
    const std::string first = FileBytes(path);
    ASSERT_TRUE(WriteEncryptedFile(path, text, key));
    const std::string second = FileBytes(path);
    EXPECT_EQ(first.substr(0, 16), second.substr(0, 16));
    EXPECT_NE(first.substr(16, 8), second.substr(16, 8));
    EXPECT_EQ(first.substr(24), second.substr(24));
    std::string back;
    ASSERT_TRUE(ReadEncryptedFile(path, back, key));
    EXPECT_EQ(back, text);
}

// Only the first eight characters key the cipher, and of each of their
// bytes the lowest bit is a parity bit the cipher ignores.
TEST_F(ContainerFile, ReadsOnlyWithTheSameCipherKey) {
    const std::string text = "Game = {\n\tScore=12\n}\n";
    ASSERT_TRUE(WriteEncryptedFile(path, text, key));
    // '1' (0x31) and '9' (0x39) differ in bit 3, which the cipher uses, so that row fails; '6' and
    // '7' differ only in bit 0.
    const struct {
        std::string keyText;
        bool reads;
    } cases[] = {
        {std::string(kResourceKeyText), true},  // differs in the ninth character
        {"90731526", true},
        {"817315265", true},  // '9' and '8' differ only in the parity bit
        {"107315265", false},
        {"907315245", false},
        {"907315275", true},  // parity bit of the eighth character
        {"", false},
    };
    for (const auto& c : cases) {
        std::string back = "unchanged";
        EXPECT_EQ(ReadEncryptedFile(path, back, c.keyText), c.reads) << c.keyText;
        EXPECT_EQ(back, c.reads ? text : "unchanged") << c.keyText;
    }
}

TEST_F(ContainerFile, RejectsAChangedChecksumOrTextBlock) {
    const std::string text = TextOfLength(20);  // blocks of 8, 8 and 4 text bytes
    ASSERT_TRUE(WriteEncryptedFile(path, text, key));
    const std::string good = FileBytes(path);
    ASSERT_EQ(good.size(), 28u);
    // The first and last byte of each of the three blocks, then the two ends of the checksum.
    for (std::size_t at : {0u, 7u, 8u, 15u, 16u, 23u, 24u, 27u}) {
        std::string bad = good;
        bad[at] = static_cast<char>(bad[at] ^ 0x10);
        PutFile(path, bad);
        std::string back = "unchanged";
        EXPECT_FALSE(ReadEncryptedFile(path, back, key)) << at;
        EXPECT_EQ(back, "unchanged");
    }
}

TEST_F(ContainerFile, ShortFilesHoldNoBlock) {
    const struct {
        std::string bytes;
        bool reads;
    } cases[] = {
        {"", false},          {"\0\0\0"s, false},         {"\0\0\0\0"s, true},
        {"\1\0\0\0"s, false}, {"1234567\0\0\0\0"s, true},  // 7 bytes before the checksum make no block
    };
    for (const auto& c : cases) {
        PutFile(path, c.bytes);
        std::string back = "unchanged";
        EXPECT_EQ(ReadEncryptedFile(path, back, key), c.reads) << c.bytes.size();
        EXPECT_EQ(back, c.reads ? "" : "unchanged");
    }
    std::string back;
    EXPECT_FALSE(ReadEncryptedFile(dir + "/absent.dat", back, key));
    EXPECT_FALSE(ReadEncryptedFile(dir, back, key));  // a folder
}

// A count byte outside 0 to 7 cannot have been written; even with a checksum
// that matches the bytes it claims, the file is refused.
TEST_F(ContainerFile, RejectsACountByteOutsideTheBlock) {
    // These are the eight characters that count in the fixture's key, so the reader decrypts the
    // blocks built here as intended.
    const ContainerCipher cipher({'9', '0', '7', '3', '1', '5', '2', '6'});
    for (int count : {8, 9, 0x7F, -1, -8}) {
        std::uint8_t plain[16] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 0};
        plain[15] = static_cast<std::uint8_t>(count);
        std::uint8_t cipherText[20] = {};
        // The chaining done by hand: the first block is encrypted as it is, the second after XOR
        // with the first one's cipher text.
        const std::uint64_t first = cipher.Encrypt(LoadBlock(plain));
        StoreBlock(first, cipherText);
        StoreBlock(cipher.Encrypt(LoadBlock(plain + 8) ^ first), cipherText + 8);
        // The checksum of what a reader without the count check would take:
        // 8 + count bytes of the decrypted buffer, zeros past its end.
        std::string claimed(reinterpret_cast<char*>(plain), 16);
        // A count of -1 leaves 7 bytes and -8 leaves none, while 0x7F stretches the text to 135
        // with zeros.
        claimed.resize(static_cast<std::size_t>(8 + count), '\0');
        const std::uint32_t checksum = Crc(claimed);
        // The checksum is stored with its lowest byte first. As it matches, only the count can be
        // the reason for the refusal.
        for (int i = 0; i < 4; ++i) cipherText[16 + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
        PutFile(path, std::string(reinterpret_cast<char*>(cipherText), 20));
        std::string back = "unchanged";
        EXPECT_FALSE(ReadEncryptedFile(path, back, key)) << count;
        EXPECT_EQ(back, "unchanged");
    }
}
