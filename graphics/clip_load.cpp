#include <cstring>
#include <vector>

#include "graphics/clip.h"
#include "graphics/clip_reader.h"

// Clip file layout (all numbers 32-bit little-endian signed):
//   header    "zorbatek clp", image count, sequence count, 8 unused bytes
//   images    width, height, format, width*height BGR pixels top row first,
//             then for formats 4..6 a width*height transparency mask
//   sequences frame count, then 28-byte frame records: x offset, y offset,
//             image index, transparent colour, command, argument 1, argument 2

namespace {

constexpr char kMagic[12] = {'z', 'o', 'r', 'b', 'a', 't', 'e', 'k', ' ', 'c', 'l', 'p'};
constexpr std::size_t kHeaderSize = 28;
constexpr int kMaxImages = 1000;
// No picture of the game comes near this; a larger side means a damaged file,
// which must not make the loader allocate whatever the header claims.
constexpr int kMaxImageSide = 4096;

bool HasMaskFormat(int format) { return format >= 4 && format <= 6; }

std::unique_ptr<OBitmap> ReadImage(ClipReader& reader) {
    int width, height, format;
    if (!reader.ReadInt(width) || !reader.ReadInt(height) || !reader.ReadInt(format)) return nullptr;
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return nullptr;
    bool masked = HasMaskFormat(format);
    std::size_t area = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (area * (masked ? 4 : 3) > reader.Remaining()) return nullptr;

    auto image = std::make_unique<OBitmap>();
    if (!image->Create(width, height)) return nullptr;
    std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    for (int row = 0; row < height; ++row) {
        if (!reader.Read(image->PixelAddress(0, row), rowBytes)) return nullptr;
    }
    if (masked) {
        image->CreateMask();
        for (int row = 0; row < height; ++row) {
            if (!reader.Read(&image->MaskAt(0, row), static_cast<std::size_t>(width))) return nullptr;
        }
    }
    return image;
}

struct FrameRecord {
    int xOffset, yOffset, image, transparentColour, command, argument1, argument2;
};

bool ReadFrameRecord(ClipReader& reader, FrameRecord& record) {
    std::uint8_t bytes[28];
    if (!reader.Read(bytes, sizeof bytes)) return false;
    int* fields[] = {&record.xOffset, &record.yOffset,   &record.image,    &record.transparentColour,
                     &record.command, &record.argument1, &record.argument2};
    for (int i = 0; i < 7; ++i) *fields[i] = ClipIntAt(bytes + 4 * i);
    return true;
}

// -1 and anything above 0xFFFFFF take the top-left pixel's colour (which is
// what -1 asks of SetTransparentColour); other negatives are stored as they
// are and match no pixel.
void ApplyTransparentColour(OBitmap& bitmap, int recorded) {
    bitmap.SetTransparentColour(recorded > 0xFFFFFF ? -1 : recorded);
}

}  // namespace

bool ReadClipFile(OClip& clip, ClipReader& reader) {
    std::uint8_t header[kHeaderSize];
    if (!reader.Read(header, sizeof header)) return false;
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0) return false;
    int imageCount = ClipIntAt(header + 12);
    int sequenceCount = ClipIntAt(header + 16);
    if (imageCount > kMaxImages || sequenceCount > kMaxClipSequences) return false;
    if (imageCount < 0) imageCount = 0;

    // Images wait here until a frame claims them; whatever is left over is
    // discarded on return.
    std::vector<std::unique_ptr<OBitmap>> images;
    for (int i = 0; i < imageCount; ++i) {
        auto image = ReadImage(reader);
        if (!image) return false;
        images.push_back(std::move(image));
    }

    if (sequenceCount == 0) {
        for (auto& image : images) {
            image->SetTransparentColour(-1);
            clip.AddFrame(std::move(image));
        }
        return true;
    }

    // The first frame naming an image takes the image itself; later ones
    // share its pixels with offsets, colour and command of their own.
    std::vector<const OBitmap*> claimed(images.size(), nullptr);
    int framesLeft = kMaxClipFrames;
    for (int sequence = 0; sequence < sequenceCount; ++sequence) {
        int frameCount;
        if (!reader.ReadInt(frameCount)) return false;
        if (frameCount > framesLeft) return false;
        if (frameCount > 0) framesLeft -= frameCount;
        OClip* target = sequenceCount == 1 ? &clip : clip.AddSubClip();
        for (int i = 0; i < frameCount; ++i) {
            FrameRecord record;
            if (!ReadFrameRecord(reader, record)) return false;
            if (record.image < 0 || record.image >= imageCount) return false;
            std::unique_ptr<OBitmap> bitmap;
            if (claimed[record.image]) {
                bitmap = std::make_unique<OBitmap>(*claimed[record.image]);
            } else {
                bitmap = std::move(images[record.image]);
                claimed[record.image] = bitmap.get();
            }
            bitmap->xOffset = record.xOffset;
            bitmap->yOffset = record.yOffset;
            ApplyTransparentColour(*bitmap, record.transparentColour);
            target->AddFrame(std::move(bitmap));
            target->SetFrameCommand(record.command, record.argument1, record.argument2, -1);
        }
    }
    return true;
}

bool OClip::Load(const std::string& path) {
    Release();
    Reinitialise();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    ClipReader reader(file);
    bool loaded = ReadClipFile(*this, reader);
    std::fclose(file);
    return loaded;
}

bool OClip::LoadFromMemory(const std::uint8_t* data, std::size_t size) {
    Release();
    Reinitialise();
    if (!data) return false;
    ClipReader reader(data, size);
    return ReadClipFile(*this, reader);
}
