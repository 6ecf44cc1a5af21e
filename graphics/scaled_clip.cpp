#include <algorithm>
#include <cstdio>
#include <cstring>

#include "graphics/clip.h"

namespace {

// The smallest size a sprite is drawn at; smaller sizes asked for use it.
constexpr int kMinimumDrawnSize = 8;

// The sprite's two renderings: frame 0 on black, frame 1 on white. The
// scaled frames keep the black one's fill colour.
constexpr int kOnBlack = 0x000000, kOnWhite = 0xFFFFFF;

// The precomputed form (all numbers little-endian):
//   header  "qfsizes1", smallest, box, step, frame count (32-bit signed),
//           the source clip file's size and its FNV-1a hash (64-bit)
//   frames  in size order: the transparent colour (32-bit signed), the
//           pixel store's bytes as OBitmap keeps them (bottom-up rows with
//           their padding, the spare row and the tail), the mask's bytes
// Every size follows from the parameters, so the file's length is known
// before it is read: a file of any other length, another header or a
// source that changed since is not taken.
constexpr char kScaledMagic[8] = {'q', 'f', 's', 'i', 'z', 'e', 's', '1'};
constexpr std::size_t kScaledHeaderSize = sizeof kScaledMagic + 4 * 4 + 8 + 8;
// A clip file larger than this is not taken as a sprite's source.
constexpr std::size_t kMaxSourceBytes = std::size_t{64} << 20;

int FloorHalf(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

// Replaces the image by its 2 x 2 box-filtered version, cropped to the
// image's own size.
void SmoothInPlace(OBitmap& image) {
    OBitmap smoothed;
    smoothed.Smooth(&image);
    image.Draw(&smoothed, 0, 0);
}

// The side of every frame of a set, in order; empty for parameters that make
// no set.
std::vector<int> FrameSides(int smallest, int box, int step) {
    std::vector<int> sides;
    if (smallest >= box || step < 1) return sides;  // a step that does not grow would never reach the box
    for (long long size = smallest; size < box; size += step)
        sides.push_back(std::max(static_cast<int>(size), kMinimumDrawnSize) + 2);
    return sides;
}

std::uint64_t Fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (std::uint8_t b : bytes) hash = (hash ^ b) * 0x100000001b3u;
    return hash;
}

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t GetLittleEndian(const std::uint8_t* at, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
    return value;
}

std::vector<std::uint8_t> ScaledHeader(const std::vector<std::uint8_t>& source, int smallest, int box, int step,
                                       std::size_t frames) {
    std::vector<std::uint8_t> header(kScaledMagic, kScaledMagic + sizeof kScaledMagic);
    for (int value : {smallest, box, step, static_cast<int>(frames)})
        PutLittleEndian(header, static_cast<std::uint32_t>(value), 4);
    PutLittleEndian(header, source.size(), 8);
    PutLittleEndian(header, Fnv1a(source), 8);
    return header;
}

// A frame's empty bitmap as the scaling leaves it: the black rendering's
// fill colour, its place in the box and a mask.
std::unique_ptr<OBitmap> EmptyFrame(int side, int box) {
    auto frame = std::make_unique<OBitmap>();
    if (!frame->Create(side, side, kOnBlack)) return nullptr;
    frame->CreateMask();
    frame->xOffset = frame->yOffset = FloorHalf(box - side);
    return frame;
}

// Reads a whole file of at most `limit` bytes; false when it cannot be
// opened or read, or is longer.
bool ReadWholeFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& out) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[65536];
    std::size_t got;
    while (bytes.size() <= limit && (got = std::fread(block, 1, sizeof block, file)) > 0)
        bytes.insert(bytes.end(), block, block + got);
    const bool ok = !std::ferror(file) && bytes.size() <= limit;
    std::fclose(file);
    if (ok) out = std::move(bytes);
    return ok;
}

// The length a precomputed file of these sides has.
std::size_t ScaledFileSize(const std::vector<int>& sides, int box) {
    std::size_t size = kScaledHeaderSize;
    for (int side : sides) {
        std::unique_ptr<OBitmap> frame = EmptyFrame(side, box);
        if (!frame) return 0;
        size += 4 + frame->store->pixels.size() + frame->store->mask.size();
    }
    return size;
}

}  // namespace

// The file holds the sprite twice, frame 0 drawn on black and frame 1 on
// white; comparing the two scaled renderings gives each size its mask.
std::unique_ptr<OClip> ScaleClipFile(const std::vector<std::uint8_t>& source, int smallest, int box, int step) {
    const std::vector<int> sides = FrameSides(smallest, box, step);
    if (sides.empty()) return nullptr;
    OClip clip;
    if (!clip.LoadFromMemory(source.data(), source.size())) return nullptr;

    OBitmap* onBlack = clip.frames.size() > 0 ? clip.frames[0].get() : nullptr;
    OBitmap* onWhite = clip.frames.size() > 1 ? clip.frames[1].get() : nullptr;
    if (onBlack) onBlack->fillColour = kOnBlack;
    if (onWhite) onWhite->fillColour = kOnWhite;

    auto result = std::make_unique<OClip>();
    for (int side : sides) {
        const int n = side - 2;
        std::unique_ptr<OBitmap> black = onBlack ? onBlack->Scale(n, n) : nullptr;
        std::unique_ptr<OBitmap> white = onWhite ? onWhite->Scale(n, n) : nullptr;
        if (!black || !white) continue;
        // Scaled images are (n + 2) pixels square, framed in the fill colour.
        if (side % 2 == 1) {
            SmoothInPlace(*black);
            SmoothInPlace(*white);
        }
        black->MakeMaskFromPair(white.get());
        black->xOffset = black->yOffset = FloorHalf(box - side);
        result->AddFrame(std::move(black));
    }
    return result;
}

std::vector<std::uint8_t> EncodeScaledClip(const std::vector<std::uint8_t>& source, const OClip& set, int smallest,
                                           int box, int step) {
    const std::vector<int> sides = FrameSides(smallest, box, step);
    if (sides.empty() || set.frames.size() != sides.size()) return {};
    std::vector<std::uint8_t> out = ScaledHeader(source, smallest, box, step, sides.size());
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const OBitmap& frame = *set.frames[i];
        std::unique_ptr<OBitmap> empty = EmptyFrame(sides[i], box);
        // Only a frame laid out as a scaled one would be can be read back.
        if (!empty || !frame.HasImage() || frame.store->pixels.size() != empty->store->pixels.size() ||
            frame.store->mask.size() != empty->store->mask.size() || frame.Width() != sides[i] ||
            frame.Height() != sides[i] || frame.xOffset != empty->xOffset || frame.yOffset != empty->yOffset)
            return {};
        PutLittleEndian(out, static_cast<std::uint32_t>(frame.transparentColour), 4);
        out.insert(out.end(), frame.store->pixels.begin(), frame.store->pixels.end());
        out.insert(out.end(), frame.store->mask.begin(), frame.store->mask.end());
    }
    return out;
}

std::unique_ptr<OClip> DecodeScaledClip(const std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& source,
                                        int smallest, int box, int step) {
    const std::vector<int> sides = FrameSides(smallest, box, step);
    if (sides.empty() || file.size() != ScaledFileSize(sides, box)) return nullptr;
    const std::vector<std::uint8_t> header = ScaledHeader(source, smallest, box, step, sides.size());
    if (!std::equal(header.begin(), header.end(), file.begin())) return nullptr;
    auto result = std::make_unique<OClip>();
    const std::uint8_t* at = file.data() + header.size();
    for (int side : sides) {
        std::unique_ptr<OBitmap> frame = EmptyFrame(side, box);
        frame->transparentColour = static_cast<std::int32_t>(GetLittleEndian(at, 4));
        at += 4;
        std::vector<std::uint8_t>& pixels = frame->store->pixels;
        std::vector<std::uint8_t>& mask = frame->store->mask;
        std::memcpy(pixels.data(), at, pixels.size());
        at += pixels.size();
        std::memcpy(mask.data(), at, mask.size());
        at += mask.size();
        result->AddFrame(std::move(frame));
    }
    return result;
}

std::string ScaledClipPath(const std::string& path) {
    const std::string extension = ".clp";
    const bool clip = path.size() >= extension.size() &&
                      path.compare(path.size() - extension.size(), extension.size(), extension) == 0;
    return (clip ? path.substr(0, path.size() - extension.size()) : path) + ".sizes";
}

std::unique_ptr<OClip> MakeScaledClip(const std::string& path, int smallest, int box, int step) {
    const std::vector<int> sides = FrameSides(smallest, box, step);
    std::vector<std::uint8_t> source;
    if (path.empty() || sides.empty() || !ReadWholeFile(path, kMaxSourceBytes, source)) return nullptr;
    std::vector<std::uint8_t> precomputed;
    if (ReadWholeFile(ScaledClipPath(path), ScaledFileSize(sides, box), precomputed)) {
        if (std::unique_ptr<OClip> set = DecodeScaledClip(precomputed, source, smallest, box, step)) return set;
    }
    return ScaleClipFile(source, smallest, box, step);
}
