/*
 * Serialises images and frame sequences into clip file bytes and writes them to disk. A 28-byte
 * header is followed by the images and then the sequences, with no offsets between them, so a
 * block of the wrong length would shift all that follows. EncodeClipFile therefore checks the
 * images before it emits anything.
 */
#include "graphics/clip_file.h"

#include <cstdio>

namespace {

constexpr char kMagic[12] = {'z', 'o', 'r', 'b', 'a', 't', 'e', 'k', ' ', 'c', 'l', 'p'};

void PutInt(std::vector<std::uint8_t>& out, int value) {
    // Low byte first: 258 becomes 2, 1, 0, 0, and -1 becomes four bytes of 255.
    auto word = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(word >> shift));
}

bool HasMaskFormat(int format) { return format >= 4 && format <= 6; }

// An image with a side of 0 or less has no pixels; the reader turns such a
// header down, and tools that make damaged files for tests can still write it.
bool Describable(const ClipFileImage& image) {
    // Stays 0 for a side of 0 or less, so such an image must carry no pixels. Otherwise a pixel
    // takes three bytes, and a mask one.
    std::size_t area = 0;
    if (image.width > 0 && image.height > 0) {
        area = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    }
    if (image.pixels.size() != area * 3) return false;
    return !HasMaskFormat(image.format) || image.mask.size() == area;
}

}  // namespace

std::vector<std::uint8_t> EncodeClipFile(const ClipFileData& data) {
    for (const auto& image : data.images) {
        if (!Describable(image)) return {};
    }
    std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
    PutInt(out, static_cast<int>(data.images.size()));
    PutInt(out, static_cast<int>(data.sequences.size()));
    out.resize(out.size() + 8, 0);  // reserved, never read

    for (const auto& image : data.images) {
        PutInt(out, image.width);
        PutInt(out, image.height);
        PutInt(out, image.format);
        out.insert(out.end(), image.pixels.begin(), image.pixels.end());
        if (HasMaskFormat(image.format)) out.insert(out.end(), image.mask.begin(), image.mask.end());
    }
    for (const auto& sequence : data.sequences) {
        PutInt(out, static_cast<int>(sequence.size()));
        for (const auto& frame : sequence) {
            for (int field : {frame.xOffset, frame.yOffset, frame.image, frame.transparentColour, frame.command,
                              frame.argument1, frame.argument2}) {
                PutInt(out, field);
            }
        }
    }
    return out;
}

bool WriteClipFile(const std::string& path, const ClipFileData& data) {
    std::vector<std::uint8_t> bytes = EncodeClipFile(data);
    // Even data without images encodes to 28 bytes, so empty means refused; returning before fopen
    // leaves an existing file untouched.
    if (bytes.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes buffered bytes, so a write error may only show here.
    if (std::fclose(file) != 0) written = false;
    return written;
}
