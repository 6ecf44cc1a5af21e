// The atoms' sprite sets precomputed at every size the field draws, each
// beside its picture (clp/1.sizes .. clp/7.sizes), made from the picture
// files drawn above by the game's own scaling: the game then reads them
// instead of scaling at every start, and scales itself whenever one is
// missing or does not match its picture.
#include "graphics/clip.h"
#include "game/sprite.h"
#include "screens/sprite_sets.h"
#include "tools/assets/assets.h"

void MakeScaledSpriteSets(AssetFiles& out) {
    for (const char* file : kSpriteFiles) {
        auto picture = out.files.find(file);
        if (picture == out.files.end()) {
            out.ok = false;
            continue;
        }
        const std::vector<std::uint8_t>& source = picture->second;
        std::unique_ptr<OClip> set = ScaleClipFile(source, kSpriteSmallestSize, CSprite::kBox, kSpriteSizeStep);
        std::vector<std::uint8_t> bytes;
        if (set) bytes = EncodeScaledClip(source, *set, kSpriteSmallestSize, CSprite::kBox, kSpriteSizeStep);
        if (bytes.empty()) {
            out.ok = false;
            continue;
        }
        out.Add(ScaledClipPath(file), std::move(bytes));
    }
}
