// clp/i1.clp: the intro picture, 400 x 400 (what the small intro window
// shows). The version line is typeset by the intro screen at (13, 350) in
// dark letters on white cells, so the bottom band is light.

#include <cmath>

#include "tools/assets/assets.h"
#include "tools/assets/style.h"

namespace {

using namespace art;

constexpr int kSize = 400;
constexpr float kBand = 334;  // top of the light band with the version line

// Paints a faint glow that falls off linearly to nothing at 1.9 radii, then the shaded sphere over
// it. The glow of a later ball also tints the balls already on the canvas, so the order of calls
// shows.
void Ball(Canvas& c, float cx, float cy, float r, int colour) {
    const Colour base = Hex(colour);
    c.Paint([&](float x, float y) { return Clamp01(1 - std::hypot(x - cx, y - cy) / (r * 1.9f)); },
            [&](float, float) { return base; }, 0.18f);
    c.Paint([&](float x, float y) { return Coverage(CircleDistance(x, y, cx, cy, r)); },
            [&](float x, float y) {
                const float u = (x - cx) / r, v = (y - cy) / r;
                // Height of the unit sphere over the disc, used as the normal's z. The clamp
                // matters at the antialiased rim, where u * u + v * v can pass 1 and the root
                // would be NaN.
                const float nz = std::sqrt(std::fmax(0.f, 1 - u * u - v * v));
                // The light comes from the upper left and the front, as y grows downwards. At the
                // centre u = v = 0 and nz = 1, so diffuse is 0.65 and the first scale is 0.2 +
                // 0.585 = 0.785.
                const float diffuse = Clamp01(-0.55f * u - 0.62f * v + 0.65f * nz);
                Colour s = Scale(base, 0.2f + 0.9f * diffuse);
                s = Scale(s, 0.55f + 0.45f * std::pow(nz, 0.35f));
                const float spot = Clamp01(1 - std::hypot(u + 0.36f, v + 0.4f) / 0.3f);
                return Mix(s, Colour{1, 1, 1}, Clamp01(spot * spot * 1.2f));
            });
}

Canvas Intro() {
    Canvas c(kSize, kSize);
    c.Paint([](float, float) { return 1.f; },
            [](float x, float y) {
                const float d = std::hypot(x - 200, y - 150) / 320.f;
                Colour sky = Mix(Hex(0x2A3290), Hex(palette::kSpace), Clamp01(d));
                return Mix(sky, Hex(0x3A2A80), 0.35f * ValueNoise(x / 70.f, y / 70.f, 9));
            });
    Noise n(21);
    for (int i = 0; i < 90; ++i) {
        // With the fixed seed, three draws per star in this order give the same sky on each run.
        // Squaring b for the radius favours small stars.
        const float x = n.Next() * kSize, y = n.Next() * kBand, b = n.Next();
        c.Paint([&](float px, float py) { return Coverage(CircleDistance(px, py, x, y, 0.4f + 0.8f * b * b)); },
                [](float, float) { return Hex(0xFFFFFF); }, 0.3f + 0.6f * b);
    }
    // A molecule of glossy atoms, orbits behind it.
    for (int i = 0; i < 3; ++i) {
        const float a = 0.3f + i * 1.0472f;
        c.Paint(
            [&](float x, float y) {
                const float u = (x - 200) * std::cos(a) + (y - 205) * std::sin(a);
                const float v = -(x - 200) * std::sin(a) + (y - 205) * std::cos(a);
                // The hypot is 1 on the ellipse, and times 44 it is a pixel distance only near the
                // short axis. At the long tips the same step spans 150 / 44, about 3.4 times as
                // far, so the orbit is thicker there.
                return Coverage(std::fabs(std::hypot(u / 150, v / 44) - 1) * 44 - 0.8f);
            },
            [](float, float) { return Hex(palette::kCyan); }, 0.35f);
    }
    struct B {
        float x, y, r;
        int colour;
    };
    for (const B& b : {B{150, 228, 26, 0x3858E8}, B{196, 196, 30, 0xE0302C}, B{246, 222, 27, 0x35C04A},
                       B{214, 252, 24, 0xF4C21C}, B{168, 270, 21, 0xC443D8}, B{262, 270, 19, 0x22C6D6},
                       B{330, 150, 12, 0xF4C21C}, B{70, 300, 10, 0x22C6D6}, B{84, 140, 8, 0xE0302C}})
        Ball(c, b.x, b.y, b.r, b.colour);
    // The name.
    Lettering gold;
    gold.fill = Hex(0xFFF6CF);
    gold.fillBottom = Hex(palette::kGold);
    gold.outline = 2.f;
    gold.outlineColour = Hex(0x2A1800);
    gold.shadow = 0.7f;
    gold.shadowOffset = 3;
    const Mask three = TightTextMask("3D", "Arial", 40, 1);
    const Mask name = TightTextMask("QUARKFALL", "Arial", 34, 1);
    // DrawLettering adds this margin to the position it gets, so it is subtracted below to place
    // the glyphs themselves. The white style may share it because it changes only colours, not the
    // outline or shadow.
    const int m = LetteringMargin(gold);
    DrawLettering(c, three, (kSize - three.w) / 2 - m, 24 - m, gold);
    Lettering white = gold;
    white.fill = Hex(0xFFFFFF);
    white.fillBottom = Hex(0xBFE8FF);
    white.outlineColour = Hex(0x0A1030);
    DrawLettering(c, name, (kSize - name.w) / 2 - m, 24 + three.h + 8 - m, white);
    // The light band for the version line, with a hint on its right.
    c.Paint([](float, float y) { return y >= kBand ? 1.f : Clamp01((y - kBand + 6) / 6) * 0.6f; },
            [](float, float y) { return Mix(Hex(0xFFFFFF), Hex(0xE4E4FF), Clamp01((y - kBand) / 66)); });
    c.Paint([](float, float y) { return Coverage(std::fabs(y - kBand - 0.5f) - 0.6f); },
            [](float, float) { return Hex(0x5FB8E0); });
    const Canvas hint = CaptionPicture("Click or press a key", 9, 1, 0x3A3290);
    c.Draw(hint, kSize - hint.w - 12, 352);
    const Canvas credit = CaptionPicture("A 3D arcade puzzle", 8, 0, 0x5A5AA0);
    c.Draw(credit, kSize - credit.w - 12, 372);
    return c;
}

}  // namespace

void MakeIntro(AssetFiles& out) { out.AddClip("clp/i1.clp", StillClip(Intro())); }
