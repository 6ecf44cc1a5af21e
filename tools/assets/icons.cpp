// The program's icons, compiled into the Windows program as resources 101
// (the large icon: three atoms stuck into a molecule) and 102 (the small
// one: a single red atom, which stays legible at 16 pixels). Each is an
// icon file holding the picture at several sizes, 32-bit with alpha.
#include <cmath>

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

}  // namespace

void MakeIcons(AssetFiles& out) {
    out.Add("icons/quarkfall.ico", IconFile({Molecule(48), Molecule(32), Molecule(16)}));
    out.Add("icons/quarkfall_small.ico", IconFile({art::AtomPicture(0, 16), art::AtomPicture(0, 32)}));
}
