// Atom colours in a screenshot of the field, and changed displays between two
// screenshots. Colours are compared in bins of 16 levels per channel: the
// atoms are drawn scaled and their edges blended, so exact colours would not
// do. A bin counts for an atom colour when that colour's picture has it and
// neither the field backdrop nor another atom colour does.
#include "tools/shot_field.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphics/bitmap.h"
#include "graphics/clip.h"

namespace {

constexpr int kColours = 6;
constexpr int kBins = 4096;                    // 16 levels per channel
constexpr int kField[4] = {12, 26, 588, 588};  // inside the frame, below the top strip
constexpr int kDarkest = 0x30;                 // the black around a picture is not the atom
constexpr int kPixelsPerColour = 30;           // a colour counts when seen this often
constexpr int kColoursNeeded = 3;

int Bin(int rgb) { return (rgb >> 20 & 0xF) << 8 | (rgb >> 12 & 0xF) << 4 | (rgb >> 4 & 0xF); }

bool Bright(int rgb) { return std::max({rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF}) >= kDarkest; }

bool BinsOf(const std::string& file, std::bitset<kBins>& bins, bool brightOnly) {
    OClip clip;
    if (!clip.Load(file) || clip.frames.empty()) return false;
    const OBitmap& frame = *clip.frames[0];
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) {
            const int rgb = frame.GetPixel(x, y);
            if (!brightOnly || Bright(rgb)) bins.set(Bin(rgb));
        }
    return true;
}

int Atoms(const OBitmap& shot, const std::string& runtime) {
    std::array<std::bitset<kBins>, kColours> atom;
    std::bitset<kBins> backdrop;
    if (!BinsOf(runtime + "/clp/bg1.clp", backdrop, false)) {
        std::fprintf(stderr, "qfshot: cannot read clp/bg1.clp\n");
        return 1;
    }
    for (int c = 0; c < kColours; ++c)
        if (!BinsOf(runtime + "/clp/" + std::to_string(c + 1) + ".clp", atom[c], true)) {
            std::fprintf(stderr, "qfshot: cannot read clp/%d.clp\n", c + 1);
            return 1;
        }
    std::array<std::bitset<kBins>, kColours> own;
    for (int c = 0; c < kColours; ++c) {
        own[c] = atom[c] & ~backdrop;
        for (int other = 0; other < kColours; ++other)
            if (other != c) own[c] &= ~atom[other];
    }
    std::array<int, kColours> seen{};
    for (int y = kField[1]; y < kField[3]; ++y)
        for (int x = kField[0]; x < kField[2]; ++x) {
            const int bin = Bin(shot.GetPixel(x, y));
            for (int c = 0; c < kColours; ++c) seen[c] += own[c].test(bin);
        }
    int colours = 0;
    for (int c = 0; c < kColours; ++c) colours += seen[c] >= kPixelsPerColour;
    std::printf("atom colours in the field: %d (pixels %d %d %d %d %d %d)\n", colours, seen[0], seen[1], seen[2],
                seen[3], seen[4], seen[5]);
    return colours >= kColoursNeeded ? 0 : 1;
}

int Differs(const OBitmap& a, const OBitmap& b, const int* r) {
    int changed = 0;
    for (int y = r[1]; y < r[3]; ++y)
        for (int x = r[0]; x < r[2]; ++x) {
            const int p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            for (int shift = 0; shift < 24; shift += 8)
                if (std::abs((p >> shift & 0xFF) - (q >> shift & 0xFF)) > 2) {
                    ++changed;
                    break;
                }
        }
    std::printf("%d pixels changed in %d,%d .. %d,%d\n", changed, r[0], r[1], r[2], r[3]);
    return changed > 0 ? 0 : 1;
}

}  // namespace

bool IsFieldCheck(const std::string& option) { return option == "--atoms" || option == "--differs"; }

int FieldCheck(int argc, char** argv, bool (*readShot)(const std::string&, OBitmap&)) {
    const std::string option = argv[1];
    OBitmap a, b;
    if (option == "--atoms" && argc == 4) {
        if (!readShot(argv[2], a)) {
            std::fprintf(stderr, "qfshot: %s is not a readable window dump\n", argv[2]);
            return 1;
        }
        return Atoms(a, argv[3]);
    }
    if (option == "--differs" && argc == 8) {
        if (!readShot(argv[2], a) || !readShot(argv[3], b)) {
            std::fprintf(stderr, "qfshot: %s or %s is not a readable window dump\n", argv[2], argv[3]);
            return 1;
        }
        const int r[4] = {std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7])};
        return Differs(a, b, r);
    }
    std::fprintf(stderr, "usage: qfshot --atoms SHOT.xwd RUNTIME_DIR | --differs A.xwd B.xwd LEFT TOP RIGHT BOTTOM\n");
    return 2;
}
