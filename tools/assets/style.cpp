/*
 * Supplies the shared look of the pictures and turns finished canvases into clip data. Text
 * becomes a mask, DrawLettering paints it in layers, and the caption, plaque and plate functions
 * wrap that in a canvas of fitting size. LetteringMargin ties them together: the drawing code and
 * those who size or centre a picture must use the same value for the same style. FramesClip then
 * converts each canvas to an image, shifts colours that would collide with transparency keys and
 * adds a frame for it. The noise functions depend only on their seed and input, so pictures come
 * out the same on each run.
 */
#include "tools/assets/style.h"

#include <algorithm>
#include <cmath>

namespace art {

// An inset plate reverses both cues of a raised one: its gradient runs from dark to light, and its
// rim is lit at the lower right.
void MetalPlate(Canvas& c, float l, float t, float r, float b, float radius, Colour base, bool inset, float alpha) {
    const Colour top = inset ? Scale(base, 0.7f) : Lighten(base, 0.18f);
    const Colour bottom = inset ? Scale(base, 1.05f) : Scale(base, 0.72f);
    const Colour lit = Lighten(base, inset ? 0.25f : 0.45f);
    const Colour shaded = Scale(base, 0.35f);
    auto shape = [=](float x, float y) { return Coverage(BoxDistance(x, y, l, t, r, b, radius)); };
    c.Paint(
        shape, [=](float, float y) { return Mix(top, bottom, Clamp01((y - t) / std::max(1.f, b - t))); }, alpha);
    // Rims: a band one and a half pixels wide inside the edge, lit where the
    // outward normal faces the light (up and left), shaded where it faces away.
    c.Paint(
        [=](float x, float y) {
            const float d = BoxDistance(x, y, l, t, r, b, radius);
            // The rim is strongest one pixel inside the edge and gone 1.6 pixels to either side of
            // that: d = -1 gives 1, d = 0 gives 0.375, d = -2.6 gives 0.
            return Coverage(d) * Clamp01(1.f - std::fabs(d + 1.f) / 1.6f);
        },
        [=](float x, float y) {
            const float e = 0.5f;
            // Central differences over a span of 2 * e = 1 pixel, so gx and gy need no division
            // and approximate the unit outward normal.
            const float gx = BoxDistance(x + e, y, l, t, r, b, radius) - BoxDistance(x - e, y, l, t, r, b, radius);
            const float gy = BoxDistance(x, y + e, l, t, r, b, radius) - BoxDistance(x, y - e, l, t, r, b, radius);
            // Dot product with the direction to the light. A top edge has the normal (0, -1) and
            // gives 0.71, a bottom edge -0.71, and the top left corner's diagonal 1.
            float facing = -(gx + gy) * 0.7071f;  // +1 facing the light
            if (inset) facing = -facing;
            return facing >= 0 ? Mix(base, lit, Clamp01(facing)) : Mix(base, shaded, Clamp01(-facing));
        },
        alpha);
}

// Room needed on each side of the text. An outline of 1.1 with a shadow at offset 1 and no emboss
// gives 2 + 4 + 0 + 1 = 7. The shadow falls only down and right, but an equal margin all round
// keeps centring simple.
int LetteringMargin(const Lettering& s) {
    return static_cast<int>(std::ceil(s.outline)) + (s.shadow > 0 ? s.shadowOffset + 3 : 0) +
           (s.embossAlpha > 0 ? 1 : 0) + 1;
}

// x and y name the corner of the margin box, not of the glyphs, which start one margin further in.
// The layers go from back to front: shadow, emboss, outline, fill.
void DrawLettering(Canvas& c, const Mask& text, int x, int y, const Lettering& s) {
    const int m = LetteringMargin(s);
    const int x0 = x + m, y0 = y + m;
    const Mask body = s.outline > 0 ? Dilate(text, s.outline) : text;
    const int bodyPad = (body.w - text.w) / 2;
    if (s.shadow > 0) {
        const Mask soft = Blur(body, 1, 2);
        // Measured against the text rather than the body, so it covers the growth from both the
        // outline and the blur and keeps the shadow aligned with the glyphs.
        const int pad = (soft.w - text.w) / 2;
        c.PaintMask(
            soft, x0 - pad + s.shadowOffset, y0 - pad + s.shadowOffset, [](float, float) { return Colour{}; },
            s.shadow);
    }
    if (s.embossAlpha > 0)
        c.PaintMask(
            text, x0 + 1, y0 + 1, [&](float, float) { return s.emboss; }, s.embossAlpha);
    if (s.outline > 0) c.PaintMask(body, x0 - bodyPad, y0 - bodyPad, [&](float, float) { return s.outlineColour; });
    // The minimum of 1 keeps the gradient from dividing by zero when the text mask has no height.
    const float top = static_cast<float>(y0), height = static_cast<float>(std::max(1, text.h));
    c.PaintMask(text, x0, y0, [&](float, float py) { return Mix(s.fill, s.fillBottom, Clamp01((py - top) / height)); });
}

// `text` in Arial lettered in style `s`, on a picture just large enough for
// the lettering's outline, emboss and shadow.
static Canvas LetteredText(const std::string& text, int points, int flags, const Lettering& s) {
    const Mask m = TightTextMask(text, "Arial", points, flags);
    const int margin = LetteringMargin(s);
    Canvas c(m.w + 2 * margin, m.h + 2 * margin);
    DrawLettering(c, m, 0, 0, s);
    return c;
}

Canvas CaptionPicture(const std::string& text, int points, int flags, int colour) {
    Lettering s;
    s.fill = s.fillBottom = Hex(colour);
    s.emboss = Hex(0xE4E4FF);
    s.embossAlpha = 0.9f;
    return LetteredText(text, points, flags, s);
}

Canvas LightCaption(const std::string& text, int points, int flags, int colour) {
    Lettering s;
    s.fill = Hex(0xFFFFFF);
    s.fillBottom = Hex(colour);
    s.outline = 1.1f;
    s.outlineColour = Hex(0x0C0E2C);
    s.shadow = 0.45f;
    s.shadowOffset = 1;
    return LetteredText(text, points, flags, s);
}

// minWidth and height are lower limits; the plaque grows when the lettering needs more room.
Canvas TitlePlaque(const std::string& text, int points, int minWidth, const std::string& subtitle, int height) {
    Lettering s;
    s.fill = Hex(0xFFF3C4);
    s.fillBottom = Hex(palette::kGold);
    s.outline = 1.2f;
    s.outlineColour = Hex(0x3A2300);
    s.shadow = 0.6f;
    const Mask m = TightTextMask(text, "Arial", points, 1);
    const int margin = LetteringMargin(s);
    Mask sub;
    Lettering subStyle;
    subStyle.fill = subStyle.fillBottom = Hex(0xDDE2FF);
    subStyle.shadow = 0.5f;
    subStyle.shadowOffset = 1;
    // The subtitle is 55 percent of the title size, rounded down, but at least 9 points: 24 gives
    // 13, while 16 gives 8 and is raised to 9.
    if (!subtitle.empty()) sub = TightTextMask(subtitle, "Arial", std::max(9, points * 11 / 20), 0);
    const int subMargin = LetteringMargin(subStyle);
    const int w = std::max(minWidth, std::max(m.w, sub.w) + 2 * margin + 36);
    const int textH = m.h + 2 * margin + (subtitle.empty() ? 0 : sub.h + 2 * subMargin);
    const int h = std::max(height, textH + 16);
    Canvas c(w, h);
    // The plate hangs from the dialog's top edge: square top, rounded bottom.
    MetalPlate(c, 0.5f, -12.f, w - 0.5f, h - 2.5f, 12.f, Hex(palette::kMetal));
    // A cyan hairline under the lettering ties the plaque to the glow accents.
    c.Paint(
        [&](float x, float y) {
            // The line fades out towards both ends: nothing within 10 pixels of a side, half
            // strength at 25, full from 40.
            return Coverage(std::fabs(y - (h - 7.5f)) - 0.6f) * SmoothStep(10, 40, std::min(x, w - x));
        },
        [](float, float) { return Hex(palette::kCyan); }, 0.8f);
    // Six pixels are kept free at the bottom for the hairline. textH already includes the margins,
    // so y0 is passed on without subtracting one, unlike the x positions.
    const int y0 = (h - 6 - textH) / 2;
    DrawLettering(c, m, (w - m.w) / 2 - margin, y0, s);
    if (!subtitle.empty()) DrawLettering(c, sub, (w - sub.w) / 2 - subMargin, y0 + m.h + 2 * margin, subStyle);
    return c;
}

// The size is fixed by the caller and does not grow with the text, which is centred in it.
Canvas OverlayPlate(const std::string& text, int points, int flags, int width, int height, Colour textColour,
                    float plateAlpha) {
    Canvas c(width, height);
    c.Paint(
        [&](float x, float y) {
            return Coverage(BoxDistance(x, y, 0.5f, 0.5f, width - 0.5f, height - 0.5f, height * 0.3f));
        },
        [&](float, float y) { return Mix(Hex(0x20265E), Hex(0x080A22), y / height); }, plateAlpha);
    c.Paint(
        [&](float x, float y) {
            const float d = BoxDistance(x, y, 0.5f, 0.5f, width - 0.5f, height - 0.5f, height * 0.3f);
            return Coverage(std::fabs(d + 1.5f) - 0.7f);
        },
        [](float, float) { return Hex(palette::kCyan); }, 0.55f);
    Lettering s;
    s.fill = Lighten(textColour, 0.4f);
    s.fillBottom = textColour;
    s.outline = points >= 20 ? 1.5f : 0.f;
    s.shadow = 0.7f;
    const Mask m = TightTextMask(text, "Arial", points, flags);
    const int margin = LetteringMargin(s);
    DrawLettering(c, m, (width - m.w) / 2 - margin, (height - m.h) / 2 - margin, s);
    return c;
}

void AvoidKeyColours(ClipFileImage& image) {
    static constexpr int kKeys[] = {0x000000, 0x000A00, 0x003300, 0xFF00FF, 0x004129, 0x0B0A0A};
    const std::size_t n = static_cast<std::size_t>(image.width) * image.height;
    for (std::size_t i = 0; i < n; ++i) {
        // Fully transparent pixels keep their colour, as the key colour is meant to stand there.
        // An image without a mask has every pixel checked.
        if (!image.mask.empty() && image.mask[i] == 255) continue;
        std::uint8_t* p = &image.pixels[i * 3];
        // Pixels are stored blue first. The value is taken once, before the loop, so a pixel moves
        // by a single step of blue, and none of the shifted colours is itself a key: 0xFF00FF
        // becomes 0xFF00FE.
        const int rgb = (p[2] << 16) | (p[1] << 8) | p[0];
        for (int key : kKeys)
            if (rgb == key) p[0] = static_cast<std::uint8_t>(p[0] == 255 ? 254 : p[0] + 1);
    }
}

namespace {

ClipFileFrame FrameFor(const ClipFileImage& image, int index) {
    ClipFileFrame f;
    f.image = index;
    // Pictures with a mask are drawn through it; the key colour stands where
    // the mask is fully transparent, so hit tests agree with what is seen.
    f.transparentColour = image.mask.empty() ? -2 : 0xFF00FF;
    return f;
}

}  // namespace

ClipFileData StillClip(const Canvas& picture) { return FramesClip({picture}); }

ClipFileData FramesClip(const std::vector<Canvas>& frames) {
    ClipFileData data;
    data.sequences.emplace_back();
    for (const Canvas& frame : frames) {
        ClipFileImage image = frame.ToImage();
        AvoidKeyColours(image);
        // The image count before the push is the index this image will get. The frame must be
        // built before the move below, since FrameFor reads the mask.
        data.sequences[0].push_back(FrameFor(image, static_cast<int>(data.images.size())));
        // Still pictures hold their frame: a screen that shows one never
        // expects it to step on to the next.
        data.sequences[0].back().command = 1;
        data.images.push_back(std::move(image));
    }
    return data;
}

float Noise::Next() {
    // A linear congruential step that relies on unsigned wrap-around. Its low bits are the least
    // random, so the return value drops eight of them; the remaining 24 fit a float exactly and
    // stay below 1.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 16777216.f;
}

namespace {
float Lattice(int x, int y, unsigned seed) {
    // Unsigned arithmetic keeps the hash well defined for negative coordinates and on overflow.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.f;
}
}  // namespace

float ValueNoise(float x, float y, unsigned seed) {
    // floor rather than a plain cast, so that negative coordinates also leave a fraction from 0 to
    // 1.
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = x - ix, fy = y - iy;
    // Smoothstep weights have zero slope at the lattice points, which hides creases between cells:
    // a fraction of 0.25 becomes 0.0625 * 2.5 = 0.156.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
    const float c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

}  // namespace art
