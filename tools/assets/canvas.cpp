/*
 * Builds pictures in float layers and turns them into clip images. Signed distances become
 * coverage, and painting, masks and drawing one canvas on another all blend through Over, which
 * keeps colour premultiplied by alpha. Masks are separate grey images that come from text or from
 * padding, blurring and dilating, and reach a canvas through PaintMask. Layers go down in call
 * order, so a cut affects only what was painted before it. ToImage or OnBackground then rounds the
 * floats to bytes.
 */
#include "tools/assets/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/bitmap.h"
#include "graphics/graphics_state.h"
#include "shell/app.h"

namespace art {

Colour Hex(int rgb) { return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f}; }

Colour Mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour Scale(Colour c, float k) { return {c.r * k, c.g * k, c.b * k}; }
Colour Lighten(Colour c, float t) { return Mix(c, Colour{1, 1, 1}, t); }
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Runs from 0 at e0 to 1 at e1 with a level slope at both ends, so e0 and e1 must differ. With 10
// and 60, x = 35 gives t = 0.5 and returns 0.5, while x = 22.5 gives t = 0.25 and returns about
// 0.16.
float SmoothStep(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

float CircleDistance(float x, float y, float cx, float cy, float radius) { return std::hypot(x - cx, y - cy) - radius; }

float BoxDistance(float x, float y, float left, float top, float right, float bottom, float radius) {
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    // The half extents are shrunk by the corner radius, and the radius is taken off the distance
    // at the end, which rounds the corners. For a box 0..10 with radius 2, point (0, 5) gives qx =
    // 2 and qy = -3, so 2 - 2 = 0: exactly on the edge.
    const float hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
    const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    // Inside the shrunken box `outside` is 0, and the larger (least negative) of qx and qy
    // supplies the depth.
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    // Clamping t makes the ends round caps; a segment of zero length is measured as the point a.
    const float t = len2 > 0 ? Clamp01((px * dx + py * dy) / len2) : 0.f;
    return std::hypot(px - dx * t, py - dy * t);
}

float Coverage(float distance) { return Clamp01(0.5f - distance); }

Mask Blur(const Mask& m, int radius, int passes) {
    // Each pass spreads the mask by `radius` on every side, so the padding is added once for all
    // passes. Radius 1 with 2 passes adds 2 pixels per side.
    Mask out = Pad(m, radius * passes);
    Mask tmp(out.w, out.h);
    const float norm = 1.f / (2 * radius + 1);
    for (int p = 0; p < passes; ++p) {
        // Rows go into tmp and columns back into out, which costs two short sums per pixel instead
        // of a full square. Reads past the border count as 0 through At.
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) {
                float s = 0;
                for (int k = -radius; k <= radius; ++k) s += out.At(x + k, y);
                tmp.Ref(x, y) = s * norm;
            }
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) {
                float s = 0;
                for (int k = -radius; k <= radius; ++k) s += tmp.At(x, y + k);
                out.Ref(x, y) = s * norm;
            }
    }
    return out;
}

Mask Dilate(const Mask& m, float radius) {
    const int r = static_cast<int>(std::ceil(radius));
    Mask src = Pad(m, r + 1);
    Mask out(src.w, src.h);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            float best = 0;
            // The window reaches one pixel beyond r to take in the fading rim. With radius 1.5, a
            // diagonal neighbour at 1.41 weighs about 0.59 and one at distance 2 weighs 0.
            for (int dy = -r - 1; dy <= r + 1; ++dy)
                for (int dx = -r - 1; dx <= r + 1; ++dx) {
                    // A neighbour counts fully inside the radius and fades
                    // over the last pixel, which keeps the outline smooth.
                    const float weight = Coverage(std::hypot(static_cast<float>(dx), static_cast<float>(dy)) - radius);
                    if (weight > 0) best = std::max(best, src.At(x + dx, y + dy) * weight);
                }
            out.Ref(x, y) = best;
        }
    return out;
}

Mask Pad(const Mask& m, int border) {
    Mask out(m.w + 2 * border, m.h + 2 * border);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) out.Ref(x + border, y + border) = m.At(x, y);
    return out;
}

Canvas::Canvas(int width, int height)
    : w(width), h(height), r_(static_cast<std::size_t>(width) * height, 0.f), g_(r_), b_(r_), a_(r_) {}

// Takes a plain colour and premultiplies it here. Pixels off the canvas are skipped, so callers
// may place shapes and pictures partly outside. Laying alpha 0.5 over an existing 0.5 gives 0.5 +
// 0.5 * 0.5 = 0.75.
void Canvas::Over(int x, int y, Colour c, float alpha) {
    if (x < 0 || y < 0 || x >= w || y >= h || alpha <= 0) return;
    // Colour and alpha are both limited here, so shades brightened past 1 by Scale can be passed
    // in.
    alpha = std::min(alpha, 1.f);
    const std::size_t i = Index(x, y);
    const float keep = 1 - alpha;
    r_[i] = Clamp01(c.r) * alpha + r_[i] * keep;
    g_[i] = Clamp01(c.g) * alpha + g_[i] * keep;
    b_[i] = Clamp01(c.b) * alpha + b_[i] * keep;
    a_[i] = alpha + a_[i] * keep;
}

void Canvas::Paint(const std::function<float(float, float)>& coverage, const std::function<Colour(float, float)>& shade,
                   float alpha) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float c = coverage(px, py);
            if (c > 0) Over(x, y, shade(px, py), c * alpha);
        }
}

void Canvas::PaintMask(const Mask& m, int x0, int y0, const std::function<Colour(float, float)>& shade, float alpha) {
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            // The shade receives canvas coordinates, not mask coordinates, so a gradient across
            // the mask must subtract its position.
            const float c = m.At(x, y);
            if (c > 0) Over(x0 + x, y0 + y, shade(x0 + x + 0.5f, y0 + y + 0.5f), c * alpha);
        }
}

void Canvas::Fill(Colour colour) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Over(x, y, colour, 1.f);
}

void Canvas::Draw(const Canvas& other, int x0, int y0, float alpha) {
    for (int y = 0; y < other.h; ++y)
        for (int x = 0; x < other.w; ++x) {
            // ColourAt divides the alpha out because Over multiplies it in again; passing the
            // stored values would darken soft edges.
            const float a = other.Alpha(x, y);
            if (a > 0) Over(x0 + x, y0 + y, other.ColourAt(x, y), a * alpha);
        }
}

void Canvas::CutAlpha(const std::function<float(float, float)>& keep) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float k = Clamp01(keep(x + 0.5f, y + 0.5f));
            const std::size_t i = Index(x, y);
            // All four channels shrink together, which leaves the colour that ColourAt returns
            // unchanged.
            r_[i] *= k, g_[i] *= k, b_[i] *= k, a_[i] *= k;
        }
}

Colour Canvas::ColourAt(int x, int y) const {
    const std::size_t i = Index(x, y);
    // Avoids dividing by zero. Coordinates are not checked here, so they must lie on the canvas.
    if (a_[i] <= 0) return {};
    return {r_[i] / a_[i], g_[i] / a_[i], b_[i] / a_[i]};
}

namespace {

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.f)); }

void PutPixel(ClipFileImage& image, std::size_t i, Colour c) {
    // Pixels are stored as three bytes, blue first.
    image.pixels[i * 3 + 0] = Byte(c.b);
    image.pixels[i * 3 + 1] = Byte(c.g);
    image.pixels[i * 3 + 2] = Byte(c.r);
}

}  // namespace

ClipFileImage Canvas::ToImage(int key) const {
    ClipFileImage image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<std::size_t>(w) * h * 3);
    bool anyTransparent = false;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = Index(x, y);
            // The mask holds transparency, not opacity: 0 is opaque and 255 is empty. Alpha 0.5
            // rounds to 128 and is stored as 127.
            const std::uint8_t transparency = static_cast<std::uint8_t>(255 - Byte(a_[i]));
            mask[i] = transparency;
            anyTransparent = anyTransparent || transparency != 0;
            // The test uses the rounded value, so a pixel too faint to register in the mask also
            // takes the key colour.
            PutPixel(image, i, transparency == 255 ? Hex(key) : ColourAt(x, y));
        }
    if (anyTransparent) {
        image.format = 4;
        image.mask = std::move(mask);
    }
    return image;
}

ClipFileImage Canvas::OnBackground(Colour background) const {
    ClipFileImage image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = Index(x, y);
            // The stored colour already carries its alpha, so only the background is weighted.
            // White at alpha 0.25 over a background of 0.4 gives 0.25 + 0.3 = 0.55.
            const Colour c{r_[i] + background.r * (1 - a_[i]), g_[i] + background.g * (1 - a_[i]),
                           b_[i] + background.b * (1 - a_[i])};
            PutPixel(image, i, c);
        }
    return image;
}

Mask TextMask(const std::string& text, const char* face, int points, int flags) {
    // This is a reference into the shared graphics state, so the style set here stays in force
    // after the call.
    TextStyle& style = Graphics().textStyle;
    style = TextStyle::Make(0xFFFFFF, 0, flags, points, face);
    style.backgroundColour = 0x000000;
    OBitmap probe(1, 1);
    int width = 0, height = 0;
    // Text that cannot be measured or has no area yields an empty 0 x 0 mask.
    if (!probe.MeasureText(text, width, height) || width <= 0 || height <= 0) return {};
    OBitmap target;
    target.Create(width, height, 0x000000);
    target.DrawText(text, 0, 1);  // DrawText puts its top row at y - 1
    Mask m(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) m.Ref(x, y) = (target.GetPixel(x, y) & 0xFF) / 255.f;
    return m;
}

Mask TightTextMask(const std::string& text, const char* face, int points, int flags, int margin) {
    const Mask full = TextMask(text, face, points, flags);
    // The bounds start inverted, so the first inked pixel sets all four.
    int left = full.w, right = -1, top = full.h, bottom = -1;
    for (int y = 0; y < full.h; ++y)
        for (int x = 0; x < full.w; ++x)
            if (full.At(x, y) > 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    // Text without ink, including an empty mask from TextMask, becomes one blank pixel plus
    // margins, so callers can divide by the size.
    if (right < 0) return Mask(1 + 2 * margin, 1 + 2 * margin);
    // Both bounds are inclusive, hence the + 1. Ink in columns 3 to 9 with margin 2 gives a width
    // of 7 + 4 = 11, and column 3 lands at 2.
    Mask out(right - left + 1 + 2 * margin, bottom - top + 1 + 2 * margin);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) out.Ref(x - left + margin, y - top + margin) = full.At(x, y);
    return out;
}

}  // namespace art
