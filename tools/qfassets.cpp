// qfassets: draws and synthesises every picture and sound of the game and
// writes the complete runtime data set:
//
//   qfassets OUTDIR     writes OUTDIR/clp/, OUTDIR/wav/, OUTDIR/quarkfall.cfg,
//                       OUTDIR/icons/ (the Windows program's icons) and,
//                       last, OUTDIR/qfassets.stamp
//
// The output depends on nothing but this program and the installed fonts,
// so two runs write the same bytes. Exit status: 0 done; 1 the set could not
// be made or written (one line on standard error; the stamp is then absent);
// 2 wrong arguments.
#include <cstdio>
#include <string>

#include "platform/sdl/sdl_backends.h"
#include "program/reset_app.h"
#include "shell/app.h"
#include "tools/assets/assets.h"

// Fontconfig keeps a little memory from reading its configuration that it
// never frees; in a sanitizer build that is the library's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: qfassets OUTDIR\n");
        return 2;
    }
    // Text is drawn by the game's own text drawing on the SDL rasteriser;
    // nothing else of the platform is needed.
    // A folder that cannot be written is refused before anything is drawn.
    std::string error;
    if (!BeginAssetFolder(argv[1], error)) {
        std::fprintf(stderr, "qfassets: cannot write %s\n", error.c_str());
        return 1;
    }
    plat::Platform platform;
    platform.text = plat::MakeSdlText();
    ResetApp(std::move(platform));

    AssetFiles assets;
    MakeAtoms(assets);
    MakeGameFrame(assets);
    MakeDialogArt(assets);
    MakeButtons(assets);
    MakeDigits(assets);
    MakeIntro(assets);
    MakeSounds(assets);
    MakeResourceConfig(assets);
    MakeIcons(assets);
    MakeScaledSpriteSets(assets);
    int status = 0;
    if (!assets.ok) {
        std::fprintf(stderr, "qfassets: a picture could not be drawn (no usable font?)\n");
        status = 1;
    } else if (!WriteAssetFolder(argv[1], assets, error)) {
        std::fprintf(stderr, "qfassets: cannot write %s\n", error.c_str());
        status = 1;
    }
    ResetApp({});
    return status;
}
