#pragma once
#include <string>

#include "graphics/clip_file.h"
#include "tools/assets/canvas.h"

// The one look of the game: a deep indigo metal frame lit from the top left,
// lavender dialog faces (the screens' background colour), cyan and gold
// accents, white or dark indigo lettering in the game's Arial face.

namespace art {

namespace palette {
inline constexpr int kDialogFace = 0xA4A4FC;  // background of every screen and dialog
inline constexpr int kMetal = 0x2A2F6E;       // frame and panel body
inline constexpr int kMetalLight = 0x6B74D0;  // lit bevel
inline constexpr int kMetalDark = 0x0E1030;   // shaded bevel, recess floor
inline constexpr int kInk = 0x1C1660;         // lettering on the lavender face
inline constexpr int kCyan = 0x5FE6FF;        // glow accent
inline constexpr int kGold = 0xFFD25A;        // title lettering
inline constexpr int kSpace = 0x070A1E;       // deepest backdrop tone
}  // namespace palette

// A rounded metal plate: vertical gradient, a lit rim along the top and
// left, a shaded rim along the bottom and right. `inset` turns it into a
// recess (shaded rim at the top left instead).
void MetalPlate(Canvas& c, float left, float top, float right, float bottom, float radius, Colour base,
                bool inset = false, float alpha = 1.f);

// Lettering over any background: `fill` colour, an outline of `outline`
// pixels (0: none) and a soft drop shadow down and right (0: none).
struct Lettering {
    Colour fill = Hex(0xFFFFFF);
    Colour fillBottom = Hex(0xFFFFFF);  // vertical gradient to this colour
    Colour outlineColour = Hex(palette::kMetalDark);
    float outline = 0;
    float shadow = 0;  // shadow opacity
    int shadowOffset = 2;
    Colour emboss = Hex(0xFFFFFF);
    float embossAlpha = 0;  // a light copy one pixel down and right (engraved look)
};
// Draws the text with its top-left inked pixel at (x, y) (margins included).
void DrawLettering(Canvas& c, const Mask& text, int x, int y, const Lettering& style);
// The padding DrawLettering needs around a tight text mask.
int LetteringMargin(const Lettering& style);

// A picture that holds only the given text: a caption on the lavender face.
Canvas CaptionPicture(const std::string& text, int points, int flags = 1, int colour = palette::kInk);
// Light lettering with a dark outline: reads on the metal panel and on the
// lavender face alike.
Canvas LightCaption(const std::string& text, int points, int flags = 1, int colour = 0xE8F6FF);
// A title plaque: gold lettering on a dark metal plate, `width` wide at
// least as wide as the text needs.
Canvas TitlePlaque(const std::string& text, int points, int minWidth, const std::string& subtitle = "", int height = 0);
// Text on a translucent dark rounded plate, for overlays on the field.
Canvas OverlayPlate(const std::string& text, int points, int flags, int width, int height, Colour textColour,
                    float plateAlpha);

// Atom colour 0..5 as the field's sprites show it, `side` pixels across.
Canvas AtomPicture(int colour, int side);

// Clip files of one still picture. Opaque pictures have no transparent
// colour; pictures with a mask use the key colour where nothing is drawn.
ClipFileData StillClip(const Canvas& picture);
ClipFileData FramesClip(const std::vector<Canvas>& frames);
// Images carry no pixel of the colours screens use as keyed transparency
// (black and the dialog corners' keys): such pixels are nudged by one step.
void AvoidKeyColours(ClipFileImage& image);

// A deterministic pseudo-random sequence for textures and noise.
class Noise {
public:
    explicit Noise(unsigned seed) : state_(seed * 2654435761u + 12345u) {}
    float Next();  // 0 .. 1
private:
    unsigned state_;
};
// Smooth value noise in 0 .. 1 over the plane, period-free.
float ValueNoise(float x, float y, unsigned seed);

}  // namespace art
