// qfshot: checks a screenshot of the running game against the runtime
// folder's pictures, for the real-window test.
//
//   qfshot [--screen NAME | --help-screen] SHOT.xwd RUNTIME_DIR [OUT.png]
//
// Reads an X window dump (as xwd writes it, 24 or 32 bits per pixel) of the
// game window and compares points of what NAME shows with the pixels of the
// clips laid out there:
//
//   NAME       window     points
//   game       800 x 600  the frame and the panel (the default)
//   intro      400 x 400  the intro picture
//   help, options, gameover, top10, exit, restart, clear
//              800 x 600  the dialog's title and a point of its top frame edge
//
// --help-screen is --screen help. OUT.png, when given, receives the
// screenshot for a person to look at. Exit status: 0 every point matches,
// 1 a point differs or a file cannot be read (one line per problem on
// standard error), 2 usage. The checks of the field in play (--atoms,
// --differs) are in shot_field.h.
#include <cstdint>
#include <deque>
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
    {0, 0, "bg9.clp", 0, 0},         {12, 12, "bg9.clp", 12, 12},     {5, 300, "bg6.clp", 5, 276},
    {300, 12, "bg8.clp", 276, 12},   {60, 12, "bg8.clp", 36, 12},     {300, 595, "bg3.clp", 290, 5},
    {595, 300, "bg1.clp", 585, 290}, {700, 70, "bg2.clp", 100, 70},   {610, 500, "bg2.clp", 10, 500},
    {720, 468, "bg2.clp", 120, 468}, {799, 599, "bg2.clp", 199, 599}, {650, 400, "bg2.clp", 50, 400},
};

// A dialog: its rectangle, its title picture and where its layout puts it.
// The title's x is given by a rule of the dialog's width and the clips'
// sizes; its y by a number or the top edge's height.
struct DialogPlace {
    const char* name;
    int x, y, width;
    int title;                                       // background clip number
    int (*titleX)(int width, int titleW, int rowW);  // in the dialog
    int titleY;                                      // -1: the top edge's height
};
int Centred(int width, int titleW, int) { return (width - titleW) / 2; }
constexpr DialogPlace kDialogs[] = {
    {"help", 10, 37, 600, 21, Centred, 20},
    {"options", 90, 10, 441, 16, [](int, int, int) { return 127; }, 10},
    {"gameover", 115, 92, 370, 18, [](int, int, int) { return 38; }, 10},
    // Centred over the rows, which are centred in the dialog.
    {"top10", 35, 0, 530, 20, [](int w, int t, int row) { return (w - row) / 2 + (row - t) / 2; }, 10},
    {"exit", 150, 165, 299, 27, [](int, int, int) { return 19; }, 15},
    {"restart", 137, 180, 315, 28, [](int w, int t, int) { return (w - t) / 2 - 10; }, 12},
    {"clear", 140, 185, 320, 29, Centred, -1},
};

std::string Bg(int number) { return "bg" + std::to_string(number) + ".clp"; }

// A point of the clip's first frame that is drawn (not its transparent
// colour), searched from its middle along the middle row, then along the row
// at a quarter of its height (a tall title whose middle is see-through, such
// as the exit title with its row of atoms at the foot).
bool DrawnPoint(const OClip& clip, int& u, int& v) {
    const OBitmap& frame = *clip.frames[0];
    for (int row : {frame.Height() / 2, frame.Height() / 4}) {
        v = row;
        for (int d = 0; d < frame.Width(); ++d)
            for (int sign : {1, -1}) {
                u = frame.Width() / 2 + sign * d;
                if (u >= 0 && u < frame.Width() && frame.GetPixel(u, v) != frame.transparentColour) return true;
            }
    }
    return false;
}

bool DialogProbes(const std::string& runtime, const DialogPlace& d, std::vector<Probe>& probes) {
    OClip title, corner, top, row;
    if (!title.Load(runtime + "/clp/" + Bg(d.title)) || !corner.Load(runtime + "/clp/bg32.clp") ||
        !top.Load(runtime + "/clp/bg35.clp") || !row.Load(runtime + "/clp/bg42.clp") || title.frames.empty())
        return false;
    int u = 0, v = 0;
    if (!DrawnPoint(title, u, v)) return false;
    const int titleX = d.titleX(d.width, title.width, row.width), titleY = d.titleY < 0 ? top.height : d.titleY;
    static std::deque<std::string> names;  // the probes keep pointers to the names
    names.push_back(Bg(d.title));
    probes.push_back({d.x + titleX + u, d.y + titleY + v, names.back().c_str(), u, v});
    // The top edge, right of the bottom-left corner's width, clear of the title.
    probes.push_back({d.x + corner.width + 4, d.y + 2, "bg35.clp", 4, 2});
    return true;
}

// The intro picture's top-left 400 x 400, away from the version line.
constexpr Probe kIntroProbes[] = {
    {20, 20, "i1.clp", 20, 20},
    {200, 40, "i1.clp", 200, 40},
    {380, 200, "i1.clp", 380, 200},
    {100, 300, "i1.clp", 100, 300},
};

bool Close(int a, int b) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs((a >> shift & 0xFF) - (b >> shift & 0xFF)) > 2) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && IsFieldCheck(argv[1])) return FieldCheck(argc, argv, ReadXwd);
    std::string screen = "game";
    if (argc > 1 && std::string(argv[1]) == "--help-screen") {
        screen = "help";
        ++argv, --argc;
    } else if (argc > 2 && std::string(argv[1]) == "--screen") {
        screen = argv[2];
        argv += 2, argc -= 2;
    }
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: qfshot [--screen NAME | --help-screen] SHOT.xwd RUNTIME_DIR [OUT.png]\n");
        return 2;
    }
    std::vector<Probe> probes;
    const bool intro = screen == "intro";
    if (screen == "game") probes.assign(std::begin(kProbes), std::end(kProbes));
    if (intro) probes.assign(std::begin(kIntroProbes), std::end(kIntroProbes));
    for (const DialogPlace& d : kDialogs)
        if (screen == d.name && !DialogProbes(argv[2], d, probes)) {
            std::fprintf(stderr, "qfshot: cannot read the %s screen's pictures\n", d.name);
            return 1;
        }
    if (probes.empty()) {
        std::fprintf(stderr, "qfshot: no screen called %s\n", screen.c_str());
        return 2;
    }
    OBitmap shot;
    if (!ReadXwd(argv[1], shot)) {
        std::fprintf(stderr, "qfshot: %s is not a readable window dump\n", argv[1]);
        return 1;
    }
    if (argc == 4 && !WritePng(argv[3], shot)) std::fprintf(stderr, "qfshot: cannot write %s\n", argv[3]);
    const int wantWidth = intro ? 400 : 800, wantHeight = intro ? 400 : 600;
    if (shot.Width() != wantWidth || shot.Height() != wantHeight) {
        std::fprintf(stderr, "qfshot: the window is %dx%d, not %dx%d\n", shot.Width(), shot.Height(), wantWidth,
                     wantHeight);
        return 1;
    }
    int differing = 0;
    for (const Probe& p : probes) {
        OClip clip;
        if (!clip.Load(std::string(argv[2]) + "/clp/" + p.clip) || clip.frames.empty()) {
            std::fprintf(stderr, "qfshot: cannot read clp/%s\n", p.clip);
            return 1;
        }
        // A picture with several frames (a title that says how the game
        // ended, or which table it shows) matches when any frame does.
        const int got = shot.GetPixel(p.x, p.y);
        int want = clip.frames[0]->GetPixel(p.u, p.v);
        for (const auto& frame : clip.frames)
            if (Close(frame->GetPixel(p.u, p.v), got)) want = got;
        if (!Close(want, got)) {
            std::fprintf(stderr, "qfshot: at %d,%d the window shows %06X, %s has %06X\n", p.x, p.y, got, p.clip, want);
            ++differing;
        }
    }
    std::printf("%d of %zu points match the %s screen's pictures\n", static_cast<int>(probes.size()) - differing,
                probes.size(), screen.c_str());
    return differing == 0 ? 0 : 1;
}
