#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/clip_file.h"
#include "tools/shipped_config.h"

// Everything qfassets makes, by path relative to the runtime folder, held in
// memory until the whole set is ready to be written.
struct AssetFiles {
    std::map<std::string, std::vector<std::uint8_t>> files;
    bool ok = true;  // false once any file could not be made

    void Add(const std::string& path, std::vector<std::uint8_t> bytes);
    void AddClip(const std::string& path, const ClipFileData& clip);
};

// One function per family of files (tools/assets/<family>.cpp).
void MakeAtoms(AssetFiles& out);           // clp/1.clp .. clp/7.clp
void MakeGameFrame(AssetFiles& out);       // frame pieces, panel, indicators, overlays
void MakeDialogArt(AssetFiles& out);       // dialog frame, titles, captions, pictures
void MakeButtons(AssetFiles& out);         // clp/but0.clp .. clp/but13.clp
void MakeDigits(AssetFiles& out);          // clp/num.clp
void MakeIntro(AssetFiles& out);           // clp/i1.clp
void MakeSounds(AssetFiles& out);          // wav/
void MakeResourceConfig(AssetFiles& out);  // quarkfall.cfg
void MakeIcons(AssetFiles& out);           // icons/: the Windows program's icons 101 and 102, and the
                                           // desktop's PNG icons icons/hicolor/NxN/apps/quarkfall.png
// The sizes of the desktop's icons, the icon theme's usual ones.
inline constexpr int kDesktopIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
// clp/1.sizes .. clp/7.sizes, from the pictures MakeAtoms drew.
void MakeScaledSpriteSets(AssetFiles& out);

// Makes `outDir` if missing and takes away its completion stamp, before the
// set is drawn: from then on the folder does not claim to be complete. False,
// with the reason in `error`, when the folder cannot be made or changed.
bool BeginAssetFolder(const std::string& outDir, std::string& error);

// Writes the set into `outDir` (made if missing) so that a folder never
// looks complete unless it is: the completion stamp goes first, every file
// is written in a staging folder beside the targets, clp/ and wav/ are
// swapped in by rename, and the stamp is written last. On failure the reason
// goes to `error` and the stamp stays absent.
bool WriteAssetFolder(const std::string& outDir, const AssetFiles& assets, std::string& error);

// The completion stamp in the runtime folder; its presence says the folder
// holds a complete, current set.
inline constexpr const char* kAssetStampName = "qfassets.stamp";
