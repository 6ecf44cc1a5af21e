// qfshot: checks a screenshot of the running game against the runtime
// folder's pictures, for the real-window test.
//
//   qfshot [--help-screen] SHOT.xwd RUNTIME_DIR [OUT.png]
//
// Reads an X window dump (as xwd writes it, 24 or 32 bits per pixel) of the
// 800 x 600 game window and compares points of the frame and the panel with
// the pixels of the clips laid out there; with --help-screen, points of the
// help screen's title and frame over the game screen instead. OUT.png, when
// given, receives the screenshot for a person to look at. Exit status: 0
// every point matches, 1 a point differs or a file cannot be read (one line
// per problem on standard error), 2 usage. The checks of the field in play
// (--atoms, --differs) are in shot_field.h.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/file_io.h"
#include "graphics/bitmap.h"
#include "graphics/clip.h"
#include "tools/sheet/png_write.h"
#include "tools/shot_field.h"

namespace {

std::uint32_t Big32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 2])) << 8 | static_cast<std::uint8_t>(b[at + 3]);
}

int Shift(std::uint32_t mask) {
    int s = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++s;
    return s;
}

// The dump as a bitmap; false when it is not a ZPixmap of 24 or 32 bits.
bool ReadXwd(const std::string& path, OBitmap& out) {
    std::string b;
    if (!ReadWholeFile(path, b) || b.size() < 100) return false;
    const std::uint32_t headerSize = Big32(b, 0), format = Big32(b, 8), width = Big32(b, 16), height = Big32(b, 20);
    const std::uint32_t byteOrder = Big32(b, 28), bitsPerPixel = Big32(b, 44), bytesPerLine = Big32(b, 48);
    const std::uint32_t red = Big32(b, 56), green = Big32(b, 60), blue = Big32(b, 64), colours = Big32(b, 76);
    if (format != 2 || (bitsPerPixel != 24 && bitsPerPixel != 32) || width == 0 || height == 0 || width > 4096 ||
        height > 4096)
        return false;
    const std::size_t start = headerSize + static_cast<std::size_t>(colours) * 12;
    if (b.size() < start + static_cast<std::size_t>(bytesPerLine) * height) return false;
    out.Create(static_cast<int>(width), static_cast<int>(height), 0);
    const int bytes = static_cast<int>(bitsPerPixel / 8);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::size_t at = start + static_cast<std::size_t>(y) * bytesPerLine + x * bytes;
            std::uint32_t v = 0;
            for (int i = 0; i < bytes; ++i) {
                const std::uint32_t byte = static_cast<std::uint8_t>(b[at + i]);
                v |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (bytes - 1 - i));
            }
            std::uint8_t* p = out.PixelAddress(static_cast<int>(x), static_cast<int>(y));
            p[2] = static_cast<std::uint8_t>((v & red) >> Shift(red));
            p[1] = static_cast<std::uint8_t>((v & green) >> Shift(green));
            p[0] = static_cast<std::uint8_t>((v & blue) >> Shift(blue));
        }
    return true;
}

// Points of the game screen and the clip pixel laid out over each; none lies
// under a button, a decoration or a number display, nor where atoms fly.
struct Probe {
    int x, y;
    const char* clip;
    int u, v;
};
constexpr Probe kProbes[] = {
    {0, 0, "bg9.clp", 0, 0},          {12, 12, "bg9.clp", 12, 12},      {5, 300, "bg6.clp", 5, 276},
    {300, 12, "bg8.clp", 276, 12},    {60, 12, "bg8.clp", 36, 12},      {300, 595, "bg3.clp", 290, 5},
    {595, 300, "bg1.clp", 585, 290},  {700, 70, "bg2.clp", 100, 70},    {610, 500, "bg2.clp", 10, 500},
    {720, 468, "bg2.clp", 120, 468},  {799, 599, "bg2.clp", 199, 599},  {650, 400, "bg2.clp", 50, 400},
};

// The help screen lies at (10, 37), 600 x 525: its title (background clip
// 21) is centred 20 pixels down, its top edge (35) starts right of the
// bottom-left corner (32). Points are the middle of the title and a point of
// the top edge, placed by the clips' sizes.
constexpr int kHelpX = 10, kHelpY = 37, kHelpWidth = 600;

bool HelpProbes(const std::string& runtime, std::vector<Probe>& probes) {
    OClip title, corner;
    if (!title.Load(runtime + "/clp/bg21.clp") || !corner.Load(runtime + "/clp/bg32.clp")) return false;
    probes.push_back({kHelpX + (kHelpWidth - title.width) / 2 + title.width / 2, kHelpY + 20 + title.height / 2,
                      "bg21.clp", title.width / 2, title.height / 2});
    probes.push_back({kHelpX + corner.width + 40, kHelpY + 2, "bg35.clp", 40, 2});
    return true;
}

bool Close(int a, int b) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs((a >> shift & 0xFF) - (b >> shift & 0xFF)) > 2) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && IsFieldCheck(argv[1])) return FieldCheck(argc, argv, ReadXwd);
    const bool helpScreen = argc > 1 && std::string(argv[1]) == "--help-screen";
    if (helpScreen) ++argv, --argc;
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: qfshot [--help-screen] SHOT.xwd RUNTIME_DIR [OUT.png]\n");
        return 2;
    }
    OBitmap shot;
    if (!ReadXwd(argv[1], shot)) {
        std::fprintf(stderr, "qfshot: %s is not a readable window dump\n", argv[1]);
        return 1;
    }
    if (argc == 4 && !WritePng(argv[3], shot)) std::fprintf(stderr, "qfshot: cannot write %s\n", argv[3]);
    if (shot.Width() != 800 || shot.Height() != 600) {
        std::fprintf(stderr, "qfshot: the window is %dx%d, not 800x600\n", shot.Width(), shot.Height());
        return 1;
    }
    std::vector<Probe> probes(std::begin(kProbes), std::end(kProbes));
    if (helpScreen) {
        probes.clear();
        if (!HelpProbes(argv[2], probes)) {
            std::fprintf(stderr, "qfshot: cannot read the help screen's pictures\n");
            return 1;
        }
    }
    int differing = 0;
    for (const Probe& p : probes) {
        OClip clip;
        if (!clip.Load(std::string(argv[2]) + "/clp/" + p.clip) || clip.frames.empty()) {
            std::fprintf(stderr, "qfshot: cannot read clp/%s\n", p.clip);
            return 1;
        }
        const int want = clip.frames[0]->GetPixel(p.u, p.v), got = shot.GetPixel(p.x, p.y);
        if (!Close(want, got)) {
            std::fprintf(stderr, "qfshot: at %d,%d the window shows %06X, %s has %06X\n", p.x, p.y, got, p.clip, want);
            ++differing;
        }
    }
    std::printf("%d of %zu points match the %s pictures\n", static_cast<int>(probes.size()) - differing,
                probes.size(), helpScreen ? "help screen's" : "frame and panel");
    return differing == 0 ? 0 : 1;
}
