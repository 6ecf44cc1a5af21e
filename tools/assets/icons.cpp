// The program's icons, compiled into the Windows program as resources 101
// (the large icon: three atoms stuck into a molecule) and 102 (the small
// one: a single red atom, which stays legible at 16 pixels). Each is an
// icon file holding the picture at several sizes, 32-bit with alpha. The
// desktop's menus on Linux get the large one as PNG files at the usual sizes
// of the icon theme (hicolor).
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assets/assets.h"
#include "tools/assets/canvas.h"
#include "tools/assets/style.h"

namespace {

using art::Canvas;

void Put16(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, static_cast<int>(value & 0xFFFF));
    Put16(out, static_cast<int>(value >> 16));
}
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(art::Clamp01(v) * 255.f)); }

// One image of an icon file: a bitmap header with twice the height (colour
// rows, then the mask rows), blue-green-red-alpha rows bottom-up, and a mask
// of zeros: the alpha says what is transparent.
std::vector<std::uint8_t> IconImage(const Canvas& picture) {
    std::vector<std::uint8_t> out;
    const int side = picture.w;
    const int maskStride = ((side + 31) / 32) * 4;
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(side));
    Put32(out, static_cast<std::uint32_t>(side * 2));
    Put16(out, 1);   // planes
    Put16(out, 32);  // bits per pixel
    Put32(out, 0);   // no compression
    Put32(out, static_cast<std::uint32_t>(side * side * 4 + maskStride * side));
    for (int i = 0; i < 4; ++i) Put32(out, 0);
    for (int y = side - 1; y >= 0; --y) {
        for (int x = 0; x < side; ++x) {
            const art::Colour c = picture.ColourAt(x, y);
            out.push_back(Byte(c.b));
            out.push_back(Byte(c.g));
            out.push_back(Byte(c.r));
            out.push_back(Byte(picture.Alpha(x, y)));
        }
    }
    out.insert(out.end(), static_cast<std::size_t>(maskStride) * side, 0);
    return out;
}

// An icon file: its directory, then the images.
std::vector<std::uint8_t> IconFile(const std::vector<Canvas>& pictures) {
    std::vector<std::vector<std::uint8_t>> images;
    for (const Canvas& picture : pictures) images.push_back(IconImage(picture));
    std::vector<std::uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);  // an icon
    Put16(out, static_cast<int>(images.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int side = pictures[i].w;
        out.push_back(static_cast<std::uint8_t>(side >= 256 ? 0 : side));
        out.push_back(static_cast<std::uint8_t>(side >= 256 ? 0 : side));
        out.push_back(0);  // no palette
        out.push_back(0);
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, static_cast<std::uint32_t>(images[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
    return out;
}

// Three atoms of the game's colours stuck together, the front one lowest.
Canvas Molecule(int side) {
    Canvas c(side, side);
    const int atom = static_cast<int>(std::lround(side * 0.56));
    c.Draw(art::AtomPicture(2, atom), side - atom, 0);
    c.Draw(art::AtomPicture(1, atom), 0, static_cast<int>(std::lround(side * 0.12)));
    c.Draw(art::AtomPicture(0, atom), (side - atom) / 2 + side / 16, side - atom);
    return c;
}

void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The CRC-32 of PNG chunks (zlib's polynomial, reflected, inverted).
std::uint32_t PngCrc(const std::uint8_t* data, std::size_t length) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PngChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, PngCrc(out.data() + start, out.size() - start));
}

// A PNG file of the picture: 8-bit RGBA rows, each with filter 0, in a zlib
// stream of stored (uncompressed) blocks. Icons are small, and a stored
// stream needs no compressor.
std::vector<std::uint8_t> PngFile(const Canvas& picture) {
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < picture.h; ++y) {
        rows.push_back(0);
        for (int x = 0; x < picture.w; ++x) {
            const art::Colour c = picture.ColourAt(x, y);
            rows.insert(rows.end(), {Byte(c.r), Byte(c.g), Byte(c.b), Byte(picture.Alpha(x, y))});
        }
    }
    std::vector<std::uint8_t> zlib = {0x78, 0x01};
    constexpr std::size_t kBlock = 65535;
    for (std::size_t at = 0; at < rows.size() || at == 0; at += kBlock) {
        const std::size_t length = std::min(kBlock, rows.size() - at);
        zlib.push_back(at + length >= rows.size() ? 1 : 0);  // the last block
        Put16(zlib, static_cast<int>(length));
        Put16(zlib, static_cast<int>(~length & 0xFFFF));
        zlib.insert(zlib.end(), rows.begin() + static_cast<std::ptrdiff_t>(at),
                    rows.begin() + static_cast<std::ptrdiff_t>(at + length));
        if (rows.empty()) break;
    }
    std::uint32_t a = 1, b = 0;  // Adler-32 of the rows
    for (const std::uint8_t byte : rows) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(zlib, (b << 16) | a);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBig32(header, static_cast<std::uint32_t>(picture.w));
    PutBig32(header, static_cast<std::uint32_t>(picture.h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filter 0, no interlace
    PngChunk(out, "IHDR", header);
    PngChunk(out, "IDAT", zlib);
    PngChunk(out, "IEND", {});
    return out;
}

}  // namespace

void MakeIcons(AssetFiles& out) {
    out.Add("icons/quarkfall.ico", IconFile({Molecule(48), Molecule(32), Molecule(16)}));
    out.Add("icons/quarkfall_small.ico", IconFile({art::AtomPicture(0, 16), art::AtomPicture(0, 32)}));
    for (const int side : kDesktopIconSizes) {
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        out.Add("icons/hicolor/" + size + "/apps/quarkfall.png", PngFile(Molecule(side)));
    }
}
