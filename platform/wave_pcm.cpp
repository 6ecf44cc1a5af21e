/*
 * Walks the chunks of a RIFF wave image once, noting the format fields and the sample bytes, and
 * checks them only after the walk because the two chunks may come in either order. The result
 * points into the caller's image, which must outlive it.
 */
#include "platform/wave_pcm.h"

#include <algorithm>

namespace plat {

namespace {

std::uint32_t Le32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24); }
int Le16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
bool Tag(const std::uint8_t* p, const char* tag) {
    return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

}  // namespace

bool FindWavePcm(const std::uint8_t* image, std::size_t size, WavePcm& out) {
    out = {};
    if (!image || size < 12 || !Tag(image, "RIFF") || !Tag(image + 8, "WAVE")) return false;
    bool haveFormat = false;
    int formatTag = 0;
    std::size_t at = 12;
    while (at + 8 <= size) {
        const std::uint8_t* chunk = image + at;
        // The loop condition guarantees eight header bytes, so the subtraction cannot wrap below
        // zero.
        const std::size_t length = std::min<std::size_t>(Le32(chunk + 4), size - at - 8);
        if (Tag(chunk, "fmt ") && length >= 16) {
            formatTag = Le16(chunk + 8);
            out.channels = Le16(chunk + 10);
            // Capped at 2^30 so that the value stays positive as an int.
            out.sampleRate = static_cast<int>(std::min<std::uint32_t>(Le32(chunk + 12), 1u << 30));
            out.bitsPerSample = Le16(chunk + 22);
            haveFormat = true;
        } else if (Tag(chunk, "data") && !out.data) {
            out.data = chunk + 8;
            out.bytes = length;
        }
        at += 8 + length + (length & 1);  // chunks are padded to even sizes
    }
    // Format tag 1 is uncompressed PCM. On false, out may be partly filled.
    if (!haveFormat || !out.data || formatTag != 1) return false;
    if (out.channels < 1 || out.channels > 2 || out.sampleRate <= 0) return false;
    if (out.bitsPerSample != 8 && out.bitsPerSample != 16) return false;
    const std::size_t frame = static_cast<std::size_t>(out.channels) * (out.bitsPerSample / 8);
    // Drops a trailing partial frame: 16-bit stereo has 4-byte frames, so 10 bytes become 8.
    out.bytes -= out.bytes % frame;
    return out.bytes > 0;
}

}  // namespace plat
