// qfsheet: contact sheets of the game's pictures, for reviewing the art.
//
//   qfsheet RUNTIME_DIR OUTDIR
//
// Writes OUTDIR/sheet_*.png: every clip file of RUNTIME_DIR/clp, every frame
// of every sub-clip on a checker background, labelled with its file name,
// sub-clip and frame; the atom sets also at the sizes the field draws them.
// Writes OUTDIR/mock_*.png too: game-screen and dialog mock-ups composed from
// the clips by their screen layouts. Exit status: 0 done, 1 a clip could not
// be read or a sheet not written (one line on standard error), 2 usage.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/graphics_state.h"
#include "graphics/clip.h"
#include "platform/sdl/sdl_backends.h"
#include "program/reset_app.h"
#include "shell/app.h"
#include "tools/sheet/mock_screens.h"
#include "tools/sheet/png_write.h"

namespace {

constexpr int kSheetWidth = 1500;
constexpr int kMaxSheetHeight = 1500;
constexpr int kPad = 10;     // between tiles
constexpr int kLabelH = 14;  // label strip above every tile

struct Tile {
    std::string label;
    const OBitmap* frame;
};

// Every clip read stays loaded until the sheets are written.
std::vector<std::unique_ptr<OClip>> loaded;

void Checker(OBitmap& b, int x0, int y0, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool dark = ((x / 8) + (y / 8)) % 2;
            std::uint8_t* p = b.PixelAddress(x0 + x, y0 + y);
            const std::uint8_t v = dark ? 0x88 : 0xB8;
            p[0] = p[1] = p[2] = v;
        }
}

void Label(OBitmap& sheet, const std::string& text, int x, int y) {
    Graphics().textStyle = TextStyle::Make(0x101010, 0xF0F0F0, 1, 8, "Arial");
    sheet.DrawText(text, x, y + 1);
}

// Lays the tiles out in shelves and writes as many sheets as they need.
bool WriteSheets(const std::string& outDir, const std::string& name, const std::vector<Tile>& tiles) {
    if (tiles.empty()) return true;
    std::vector<std::vector<std::pair<const Tile*, std::pair<int, int>>>> sheets(1);
    std::vector<int> heights(1, 0);
    int x = kPad, y = kPad, shelf = 0;
    for (const Tile& t : tiles) {
        const int w = std::max(t.frame->Width(), 70), h = t.frame->Height() + kLabelH;
        if (x + w + kPad > kSheetWidth) x = kPad, y += shelf + kPad, shelf = 0;
        if (y + h + kPad > kMaxSheetHeight && !sheets.back().empty()) {
            sheets.emplace_back();
            heights.push_back(0);
            x = kPad, y = kPad, shelf = 0;
        }
        sheets.back().push_back({&t, {x, y}});
        heights.back() = std::max(heights.back(), y + h + kPad);
        x += w + kPad;
        shelf = std::max(shelf, h);
    }
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        OBitmap sheet;
        sheet.Create(kSheetWidth, heights[s], 0xF0F0F0);
        for (const auto& [tile, at] : sheets[s]) {
            const OBitmap& f = *tile->frame;
            Label(sheet, tile->label, at.first, at.second);
            Checker(sheet, at.first, at.second + kLabelH, f.Width(), f.Height());
            sheet.Draw(&f, at.first, at.second + kLabelH);
        }
        const std::string path =
            outDir + "/sheet_" + name + (sheets.size() > 1 ? "_" + std::to_string(s + 1) : "") + ".png";
        if (!WritePng(path, sheet)) {
            std::fprintf(stderr, "qfsheet: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

// Every frame of a clip file, sub-clip by sub-clip.
bool AddClipTiles(const std::string& runtime, const std::string& file, std::vector<Tile>& tiles) {
    auto clip = std::make_unique<OClip>();
    if (!clip->Load(runtime + "/clp/" + file)) {
        std::fprintf(stderr, "qfsheet: cannot read %s/clp/%s\n", runtime.c_str(), file.c_str());
        return false;
    }
    const std::string stem = file.substr(0, file.find('.'));
    for (std::size_t i = 0; i < clip->frames.size(); ++i)
        tiles.push_back({stem + " #" + std::to_string(i), clip->frames[i].get()});
    for (std::size_t s = 0; s < clip->subClips.size(); ++s)
        for (std::size_t i = 0; i < clip->subClips[s]->frames.size(); ++i)
            tiles.push_back(
                {stem + " s" + std::to_string(s) + " #" + std::to_string(i), clip->subClips[s]->frames[i].get()});
    loaded.push_back(std::move(clip));
    return true;
}

}  // namespace

// Fontconfig keeps a little memory from reading its configuration that it
// never frees; in a sanitizer build that is the library's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qfsheet RUNTIME_DIR OUTDIR\n");
        return 2;
    }
    const std::string runtime = argv[1], out = argv[2];
    plat::Platform platform;
    platform.text = plat::MakeSdlText();
    ResetApp(std::move(platform));
    std::error_code ec;
    std::filesystem::create_directories(out, ec);

    // A clip that cannot be read is reported and left out; the sheets of the
    // rest are still written, and the exit status says something was missing.
    bool ok = true;
    std::vector<Tile> atoms, backgrounds, buttons, others;
    std::vector<std::unique_ptr<OClip>> scaled;
    for (int i = 1; i <= 7; ++i) {
        ok = AddClipTiles(runtime, std::to_string(i) + ".clp", atoms) && ok;
        // The sizes the field shows: frame k is k + 1 pixels wide.
        auto set = MakeScaledClip(runtime + "/clp/" + std::to_string(i) + ".clp", 1, 70, 1);
        if (!set) continue;
        for (int k : {19, 25, 33, 47, 59, 67})
            atoms.push_back({std::to_string(i) + " size " + std::to_string(k + 1), set->frames[k].get()});
        scaled.push_back(std::move(set));
    }
    for (int i = 1; i <= 67; ++i) ok = AddClipTiles(runtime, "bg" + std::to_string(i) + ".clp", backgrounds) && ok;
    for (int i = 0; i <= 13; ++i) ok = AddClipTiles(runtime, "but" + std::to_string(i) + ".clp", buttons) && ok;
    ok = AddClipTiles(runtime, "num.clp", others) && ok;
    ok = AddClipTiles(runtime, "i1.clp", others) && ok;
    const bool written = WriteSheets(out, "atoms", atoms) && WriteSheets(out, "backgrounds", backgrounds) &&
                         WriteSheets(out, "buttons", buttons) && WriteSheets(out, "digits_intro", others);
    ok = written && ok && WriteMockScreens(runtime, out);
    loaded.clear();
    scaled.clear();
    ResetApp({});
    return ok ? 0 : 1;
}
