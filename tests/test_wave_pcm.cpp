// Finding the samples in a wave file image.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wave_pcm.h"

namespace {

// Appends the low byte first, the order RIFF files use; shifting gives the same image whatever the
// host's byte order.
void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& s, int v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
// The size field holds claimed, not body.size(), so a case can announce more bytes than it
// supplies. No pad byte is added: after an odd body the caller appends one itself if another chunk
// follows.
std::string Chunk(const std::string& tag, const std::string& body, std::uint32_t claimed) {
    std::string s = tag;
    Put32(s, claimed);
    return s + body;
}
// Builds the 16-byte format body. Byte rate and frame size are derived: 2 channels at 22050 Hz and
// 16 bits give 88200 bytes a second and 4 bytes a frame.
std::string Format(int tag, int channels, int rate, int bits) {
    std::string s;
    Put16(s, tag);
    Put16(s, channels);
    Put32(s, static_cast<std::uint32_t>(rate));
    Put32(s, static_cast<std::uint32_t>(rate * channels * bits / 8));
    Put16(s, channels * bits / 8);
    Put16(s, bits);
    return s;
}
std::string Wave(const std::string& chunks) {
    std::string s = "RIFF";
    // The size counts what follows this field, so the 4 bytes of WAVE are added to the chunks.
    Put32(s, static_cast<std::uint32_t>(chunks.size() + 4));
    return s + "WAVE" + chunks;
}

struct WaveCase {
    const char* name;
    std::string image;
    bool found;
    // This and the fields below are compared only when found is true.
    std::size_t bytes;  // of samples found
    int channels, rate, bits;
};

TEST(WavePcm, FindsTheSamplesOrRefusesTheImage) {
    const std::string fmt16 = Chunk("fmt ", Format(1, 2, 22050, 16), 16);
    // Three whole 4-byte frames in the fmt16 format; two more bytes make 14, and the expected
    // count stays 12.
    const std::string samples(12, '\x10');
    const WaveCase cases[] = {
        {"canonical", Wave(fmt16 + Chunk("data", samples, 12)), true, 12, 2, 22050, 16},
        {"other chunks first, odd one padded",
         Wave(Chunk("LIST", "abc", 3) + std::string(1, '\0') + fmt16 + Chunk("data", samples, 12)), true, 12, 2, 22050,
         16},
        {"data claims more than the file holds", Wave(fmt16 + Chunk("data", samples, 0x7FFFFFF0)), true, 12, 2, 22050,
         16},
        {"a partial frame at the end is dropped", Wave(fmt16 + Chunk("data", samples + "\x01\x02", 14)), true, 12, 2,
         22050, 16},
        {"8-bit mono", Wave(Chunk("fmt ", Format(1, 1, 8000, 8), 16) + Chunk("data", "\x80\x81\x82", 3)), true, 3, 1,
         8000, 8},
        {"compressed format", Wave(Chunk("fmt ", Format(2, 1, 8000, 4), 16) + Chunk("data", samples, 12)), false, 0, 0,
         0, 0},
        {"three channels", Wave(Chunk("fmt ", Format(1, 3, 8000, 16), 16) + Chunk("data", samples, 12)), false, 0, 0, 0,
         0},
        {"no data chunk", Wave(fmt16), false, 0, 0, 0, 0},
        {"no format chunk", Wave(Chunk("data", samples, 12)), false, 0, 0, 0, 0},
        {"not a wave file", "RIFX" + std::string(40, '\0'), false, 0, 0, 0, 0},
        {"empty data", Wave(fmt16 + Chunk("data", "", 0)), false, 0, 0, 0, 0},
    };
    for (const WaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* image = reinterpret_cast<const std::uint8_t*>(c.image.data());
        plat::WavePcm pcm;
        ASSERT_EQ(plat::FindWavePcm(image, c.image.size(), pcm), c.found);
        if (!c.found) continue;
        EXPECT_EQ(pcm.bytes, c.bytes);
        EXPECT_EQ(pcm.channels, c.channels);
        EXPECT_EQ(pcm.sampleRate, c.rate);
        EXPECT_EQ(pcm.bitsPerSample, c.bits);
        // The result must point into the image itself and end within it, even when the data chunk
        // claims 0x7FFFFFF0 bytes.
        EXPECT_GE(pcm.data, image);
        EXPECT_LE(pcm.data + pcm.bytes, image + c.image.size());
    }
}

}  // namespace
