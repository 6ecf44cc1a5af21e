#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/clip_file.h"

// The generator's drawing surface: premultiplied RGBA in floats, painted by
// coverage functions. Edges are antialiased analytically: a shape is given
// as a signed distance in pixels (negative inside) and a pixel is covered by
// 0.5 - distance, clamped to 0..1, which is what a box filter one pixel wide
// gives for a straight edge. Every picture of the game is built from these
// and converted to clip images at the end.

namespace art {

struct Colour {
    float r = 0, g = 0, b = 0;
};

Colour Hex(int rgb);
Colour Mix(Colour a, Colour b, float t);  // a at t = 0, b at t = 1
Colour Scale(Colour c, float k);          // brightness, clamped later
Colour Lighten(Colour c, float t);        // towards white
float Clamp01(float v);
float SmoothStep(float e0, float e1, float x);

// Signed distances (pixels; negative inside).
float CircleDistance(float x, float y, float cx, float cy, float radius);
float BoxDistance(float x, float y, float left, float top, float right, float bottom, float radius);
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by);
float Coverage(float distance);  // 0.5 - distance, clamped

// A grey coverage image: text, masks, blurred shadows.
struct Mask {
    int w = 0, h = 0;
    std::vector<float> v;
    Mask() = default;
    Mask(int width, int height) : w(width), h(height), v(static_cast<std::size_t>(width) * height, 0.f) {}
    float At(int x, int y) const {
        return x < 0 || y < 0 || x >= w || y >= h ? 0.f : v[static_cast<std::size_t>(y) * w + x];
    }
    float& Ref(int x, int y) { return v[static_cast<std::size_t>(y) * w + x]; }
};

Mask Blur(const Mask& m, int radius, int passes = 3);  // repeated box blur, grows by radius * passes
Mask Dilate(const Mask& m, float radius);              // round structuring element
Mask Pad(const Mask& m, int border);

class Canvas {
public:
    int w = 0, h = 0;
    Canvas(int width, int height);

    // Lays `colour` over pixel (x, y) with opacity `alpha`.
    void Over(int x, int y, Colour colour, float alpha);
    // Every pixel whose centre gets a coverage above 0 from `coverage` is
    // painted over with `shade` at that coverage times the shade's alpha.
    void Paint(const std::function<float(float, float)>& coverage, const std::function<Colour(float, float)>& shade,
               float alpha = 1.f);
    void PaintMask(const Mask& m, int x, int y, const std::function<Colour(float, float)>& shade, float alpha = 1.f);
    void Fill(Colour colour);
    // Another canvas laid over this one at (x, y).
    void Draw(const Canvas& other, int x, int y, float alpha = 1.f);
    // Multiplies the alpha of every pixel by `keep` (0 cuts it away).
    void CutAlpha(const std::function<float(float, float)>& keep);

    float Alpha(int x, int y) const { return a_[Index(x, y)]; }
    Colour ColourAt(int x, int y) const;  // un-premultiplied; black where empty

    // A clip image: opaque pixels as they are, the rest with a transparency
    // mask (format 4) and `key` where nothing is drawn, so that a keyed
    // transparent colour hides the same pixels the mask does.
    ClipFileImage ToImage(int key = 0xFF00FF) const;
    // The picture laid over a solid background, without a mask.
    ClipFileImage OnBackground(Colour background) const;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * w + x; }
    std::vector<float> r_, g_, b_, a_;  // premultiplied
};

// Text through the game's own text drawing (OBitmap::DrawText with the
// application's rasteriser), as coverage. `points` as in the text style;
// flags: 1 bold, 2 italic. The image has the text's full cell size.
Mask TextMask(const std::string& text, const char* face, int points, int flags);
// The same, cropped to the inked pixels plus `margin` on every side.
Mask TightTextMask(const std::string& text, const char* face, int points, int flags, int margin = 0);

}  // namespace art
