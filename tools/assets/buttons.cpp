// Button clips clp/but0.clp .. clp/but13.clp: one sub-clip per look (normal,
// pressed, hover; six for the check boxes). Every button is a glossy gem or
// plate whose outside is transparent (mask and key colour), so the game's
// pixel-exact hit test follows its outline. Buttons whose captions are
// placed 40 or 50 pixels below them keep a clear band at the bottom of the
// picture, so the caption lies just under the visible gem.
//
//   clip    size   look                         used as
//   but0    64x62  green gem 62x46, "play"      restart; every dialog's yes / accept
//   but1    64x52  slate gem 62x36, three dots  options; every dialog's no / cancel, close (the help's too), clear
//                                               (a neutral plate: each use has a caption that names it)
//   but2    60x30  gold plate, star             top ten
//   but3    60x42  blue plate 58x30, globe      web; exit dialog's web; submit score
//   but4    36x26  minimise                     title bar
//   but5    36x26  question mark                help
//   but6    36x26  red cross                    exit
//   but7    250x40 text field                   the player's name
//   but8    56x38  eye                          demo mode
//   but9    30x30  check box, six looks         options
//   but10   36x22  lamp, six looks              radio boxes, bar segments
//   but11   20x20  small globe                  corner web button
//   but12   50x36  up arrow                     help: previous page
//   but13   50x36  down arrow                   help: next page

#include <cmath>
#include <functional>

#include "tools/assets/assets.h"
#include "tools/assets/style.h"

namespace {

using namespace art;

enum Look { kNormal = 0, kPressed = 1, kHover = 2 };

using Symbol = std::function<float(float x, float y)>;  // signed distance of the symbol

float PolygonDistance(float x, float y, const std::vector<std::pair<float, float>>& p) {
    float d = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        d = std::fmin(d, SegmentDistance(x, y, p[j].first, p[j].second, p[i].first, p[i].second));
        if ((p[i].second > y) != (p[j].second > y) &&
            x < (p[j].first - p[i].first) * (y - p[i].second) / (p[j].second - p[i].second) + p[i].first)
            inside = !inside;
    }
    return inside ? -d : d;
}

// A gem: rounded shape of `base` colour with a drop shadow, a lit rim, a
// gloss on its upper half and a white symbol embossed on it.
Canvas Gem(int w, int h, float left, float top, float right, float bottom, float radius, Colour base, Look look,
           const Symbol& symbol) {
    Canvas c(w, h);
    const float shift = look == kPressed ? 1.f : 0.f;
    const float t = top + shift, b = bottom + shift;
    if (look == kHover)
        c.Paint(
            [&](float x, float y) {
                return Clamp01(1 - std::fmax(0.f, BoxDistance(x, y, left, t, right, b, radius)) / 3.5f);
            },
            [](float, float) { return Hex(palette::kCyan); }, 0.55f);
    if (look != kPressed)
        c.Paint(
            [&](float x, float y) { return Coverage(BoxDistance(x, y, left + 1, t + 2, right + 1, b + 1.5f, radius)); },
            [](float, float) { return Hex(0x05061A); }, 0.45f);
    const Colour body = look == kHover ? Lighten(base, 0.18f) : look == kPressed ? Scale(base, 0.8f) : base;
    auto shape = [&](float x, float y) { return BoxDistance(x, y, left, t, right, b, radius); };
    c.Paint([&](float x, float y) { return Coverage(shape(x, y)); },
            [&](float, float y) {
                const float v = Clamp01((y - t) / (b - t));
                return Mix(Lighten(body, 0.25f), Scale(body, 0.62f), v);
            });
    // Rim: light at the top left, a darker line all round for definition.
    c.Paint(
        [&](float x, float y) {
            const float d = shape(x, y);
            return Coverage(d) * Clamp01(1 - std::fabs(d + 0.8f) / 1.2f);
        },
        [&](float x, float y) {
            const float facing =
                Clamp01(0.5f - ((x - (left + right) / 2) / (right - left) + (y - (t + b) / 2) / (b - t)));
            return Mix(Scale(body, 0.35f), Lighten(body, 0.6f), facing);
        });
    // Gloss: a soft white band over the upper half, inset from the rim.
    if (look != kPressed)
        c.Paint(
            [&](float x, float y) {
                const float d =
                    BoxDistance(x, y, left + 3, t + 2, right - 3, t + (b - t) * 0.52f, std::fmax(1.f, radius - 3));
                return Coverage(d) * (1 - Clamp01((y - t) / ((b - t) * 0.55f)) * 0.8f);
            },
            [](float, float) { return Hex(0xFFFFFF); }, 0.42f);
    if (symbol) {
        c.Paint([&](float x, float y) { return Coverage(symbol(x - 1, y - 1 - shift)); },
                [](float, float) { return Hex(0x0A0C26); }, 0.55f);
        c.Paint([&](float x, float y) { return Coverage(symbol(x, y - shift)); },
                [&](float, float y) { return Mix(Hex(0xFFFFFF), Hex(0xDCE4FF), Clamp01((y - t) / (b - t))); });
    }
    return c;
}

// One sub-clip per look, one frame each, outside keyed and masked.
ClipFileData Looks(const std::vector<Canvas>& looks) {
    ClipFileData data;
    for (const Canvas& look : looks) {
        ClipFileImage image = look.ToImage();
        AvoidKeyColours(image);
        ClipFileFrame frame;
        frame.image = static_cast<int>(data.images.size());
        frame.transparentColour = 0xFF00FF;
        data.images.push_back(std::move(image));
        data.sequences.push_back({frame});
    }
    return data;
}

ClipFileData GemButton(int w, int h, float l, float t, float r, float b, float radius, int colour,
                       const Symbol& symbol) {
    return Looks({Gem(w, h, l, t, r, b, radius, Hex(colour), kNormal, symbol),
                  Gem(w, h, l, t, r, b, radius, Hex(colour), kPressed, symbol),
                  Gem(w, h, l, t, r, b, radius, Hex(colour), kHover, symbol)});
}

Symbol Play(float cx, float cy, float s) {
    return [=](float x, float y) {
        return PolygonDistance(x, y, {{cx - s * 0.55f, cy - s}, {cx + s, cy}, {cx - s * 0.55f, cy + s}}) - 1.2f;
    };
}
Symbol Cross(float cx, float cy, float s, float width) {
    return [=](float x, float y) {
        return std::fmin(SegmentDistance(x, y, cx - s, cy - s, cx + s, cy + s),
                         SegmentDistance(x, y, cx - s, cy + s, cx + s, cy - s)) -
               width;
    };
}
// Three dots in a row: a plain mark for a plate whose meaning its caption
// gives (options, cancel, no, close, clear share the one picture).
Symbol ThreeDots(float cx, float cy, float r, float gap) {
    return [=](float x, float y) {
        float d = 1e9f;
        for (int i = -1; i <= 1; ++i) d = std::fmin(d, std::hypot(x - cx - i * gap, y - cy) - r);
        return d;
    };
}
// An eye (watch the game play itself): an almond outline with its pupil.
Symbol Eye(float cx, float cy, float halfWidth, float halfHeight) {
    const float r = (halfWidth * halfWidth + halfHeight * halfHeight) / (2 * halfHeight);
    return [=](float x, float y) {
        const float almond =
            std::fmax(std::hypot(x - cx, y - cy + r - halfHeight), std::hypot(x - cx, y - cy - r + halfHeight)) - r;
        const float outline = std::fabs(almond) - 1.4f;
        const float pupil = std::hypot(x - cx, y - cy) - 3.6f;
        return std::fmin(outline, pupil);
    };
}
Symbol Star(float cx, float cy, float r) {
    std::vector<std::pair<float, float>> p;
    for (int i = 0; i < 10; ++i) {
        const float a = -1.5708f + i * 0.6283f, rr = i % 2 ? r * 0.45f : r;
        p.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    return [=](float x, float y) { return PolygonDistance(x, y, p) - 0.5f; };
}
Symbol Globe(float cx, float cy, float r, float line) {
    return [=](float x, float y) {
        const float u = x - cx, v = y - cy;
        float d = std::fabs(std::hypot(u, v) - r) - line;                                  // outline
        d = std::fmin(d, std::fabs(std::hypot(u / 0.45f, v) * 0.45f - r * 0.45f) - line);  // meridian
        d = std::fmin(d, std::fabs(u) - line * 0.8f);
        d = std::fmin(d, std::fabs(v) - line * 0.8f);
        d = std::fmin(d, std::fabs(v - r * 0.5f) - line * 0.7f);
        d = std::fmin(d, std::fabs(v + r * 0.5f) - line * 0.7f);
        return std::fmax(d, std::hypot(u, v) - r - line);
    };
}
Symbol Arrow(float cx, float cy, float s, bool up) {
    const float k = up ? -1.f : 1.f;
    return [=](float x, float y) {
        return PolygonDistance(x, y,
                               {{cx - s, cy - k * s * 0.5f}, {cx + s, cy - k * s * 0.5f}, {cx, cy + k * s * 0.6f}}) -
               1.f;
    };
}
Symbol TextSymbol(const std::string& text, int points, int w, int h, float dy = 0) {
    const Mask m = TightTextMask(text, "Arial", points, 1);
    const float x0 = (w - m.w) / 2.f, y0 = (h - m.h) / 2.f + dy;
    // Coverage turned back into a distance so text shares the symbol path.
    return [=](float x, float y) {
        return 0.5f - m.At(static_cast<int>(std::floor(x - x0)), static_cast<int>(std::floor(y - y0)));
    };
}

// Text field: an inset light well inside a metal bezel.
Canvas TextField(Look look) {
    const int w = 250, h = 40;
    Canvas c(w, h);
    MetalPlate(c, 0.5f, 0.5f, w - 0.5f, h - 0.5f, 9, Hex(palette::kMetal));
    const Colour well = look == kHover ? Hex(0xFFFFFF) : Hex(0xF4F6FF);
    c.Paint([&](float x, float y) { return Coverage(BoxDistance(x, y, 6, 6, w - 6, h - 6, 5)); },
            [&](float, float) { return well; });
    c.Paint(
        [&](float x, float y) {
            const float d = BoxDistance(x, y, 6, 6, w - 6, h - 6, 5);
            return Coverage(d) * Clamp01(1 + d / 3.f) * Clamp01((h - 6 - y) / (h - 12));
        },
        [](float, float) { return Hex(0x3A3F80); }, 0.35f);
    if (look == kPressed)  // focused: a cyan glow ring inside the bezel
        c.Paint([&](float x, float y) { return Coverage(std::fabs(BoxDistance(x, y, 5, 5, w - 5, h - 5, 6)) - 1.1f); },
                [](float, float) { return Hex(palette::kCyan); });
    // A pen mark at the right end invites typing.
    c.Paint([&](float x, float y) { return Coverage(SegmentDistance(x, y, w - 20, h - 13, w - 12, h - 24) - 1.4f); },
            [](float, float) { return Hex(0x8088C8); });
    return c;
}

// Check box: a light well with a green check mark when checked.
Canvas CheckBox(bool checked, Look look) {
    const int s = 30;
    Canvas c(s, s);
    const float shift = look == kPressed ? 1.f : 0.f;
    if (look == kHover)
        c.Paint([&](float x,
                    float y) { return Clamp01(1 - std::fmax(0.f, BoxDistance(x, y, 2, 2, s - 2, s - 2, 6)) / 2.5f); },
                [](float, float) { return Hex(palette::kCyan); }, 0.6f);
    MetalPlate(c, 2.5f, 2.5f + shift, s - 2.5f, s - 2.5f + shift, 6, Hex(palette::kMetal));
    c.Paint([&](float x,
                float y) { return Coverage(BoxDistance(x, y, 6.5f, 6.5f + shift, s - 6.5f, s - 6.5f + shift, 3)); },
            [&](float, float y) { return Mix(Hex(0xC8CCEE), Hex(0xFFFFFF), Clamp01((y - 6) / 17)); });
    if (checked) {
        auto tick = [&](float x, float y) {
            return std::fmin(SegmentDistance(x, y, 9, 15 + shift, 13.5f, 20 + shift),
                             SegmentDistance(x, y, 13.5f, 20 + shift, 22, 9 + shift)) -
                   1.9f;
        };
        c.Paint([&](float x, float y) { return Coverage(tick(x - 0.8f, y - 1)); },
                [](float, float) { return Hex(0x0A2A10); }, 0.4f);
        c.Paint([&](float x, float y) { return Coverage(tick(x, y)); }, [](float, float) { return Hex(0x1FAE4A); });
    }
    return c;
}

// Lamp: a dark pill that glows cyan when on.
Canvas Lamp(bool on, Look look) {
    const int w = 36, h = 22;
    Canvas c(w, h);
    const float shift = look == kPressed ? 1.f : 0.f;
    if (look == kHover)
        c.Paint([&](float x,
                    float y) { return Clamp01(1 - std::fmax(0.f, BoxDistance(x, y, 2, 2, w - 2, h - 2, 8)) / 2.5f); },
                [](float, float) { return Hex(0xFFFFFF); }, 0.55f);
    MetalPlate(c, 2.5f, 2.5f + shift, w - 2.5f, h - 2.5f + shift, 8, Hex(palette::kMetal));
    const Colour glass = on ? Hex(0x4FE3FF) : Hex(0x1A2050);
    c.Paint([&](float x, float y) { return Coverage(BoxDistance(x, y, 6, 6 + shift, w - 6, h - 6 + shift, 4.5f)); },
            [&](float x, float y) {
                const float g = Clamp01(1 - std::hypot((x - w / 2.f) / 14, (y - h / 2.f) / 6));
                return on ? Mix(Scale(glass, 0.75f), Lighten(glass, 0.7f), g)
                          : Mix(Scale(glass, 0.8f), Lighten(glass, 0.1f), g * 0.5f);
            });
    c.Paint([&](float x, float y) { return Coverage(BoxDistance(x, y, 8, 7 + shift, w - 8, 10 + shift, 1.5f)); },
            [](float, float) { return Hex(0xFFFFFF); }, on ? 0.55f : 0.18f);
    return c;
}

ClipFileData SixLooks(const std::function<Canvas(bool, Look)>& draw) {
    // unchecked, checked, pressed unchecked, pressed checked, hover unchecked, hover checked
    return Looks({draw(false, kNormal), draw(true, kNormal), draw(false, kPressed), draw(true, kPressed),
                  draw(false, kHover), draw(true, kHover)});
}

}  // namespace

void MakeButtons(AssetFiles& out) {
    out.AddClip("clp/but0.clp", GemButton(64, 62, 1, 0.5f, 63, 46, 20, 0x23B04C, Play(34, 23, 10)));
    out.AddClip("clp/but1.clp", GemButton(64, 52, 1, 0.5f, 63, 36, 16, 0x56608E, ThreeDots(32, 18, 3.6f, 11)));
    out.AddClip("clp/but2.clp", GemButton(60, 30, 1, 0.5f, 59, 28, 10, 0xD99A1A, Star(30, 15, 10)));
    out.AddClip("clp/but3.clp", GemButton(60, 42, 1, 0.5f, 59, 30, 11, 0x2F6FE0, Globe(30, 16, 10, 1.1f)));
    out.AddClip("clp/but4.clp", GemButton(36, 26, 1, 0.5f, 35, 24, 7, 0x4A55B8,
                                          [](float x, float y) { return BoxDistance(x, y, 11, 15, 25, 18, 1); }));
    out.AddClip("clp/but5.clp", GemButton(36, 26, 1, 0.5f, 35, 24, 7, 0x4A55B8, TextSymbol("?", 13, 36, 25, -0.5f)));
    out.AddClip("clp/but6.clp", GemButton(36, 26, 1, 0.5f, 35, 24, 7, 0xD8343A, Cross(18, 12, 5, 1.8f)));
    out.AddClip("clp/but7.clp", Looks({TextField(kNormal), TextField(kPressed), TextField(kHover)}));
    out.AddClip("clp/but8.clp", GemButton(56, 38, 1, 0.5f, 55, 34, 12, 0x8A46D8, Eye(28, 17, 12, 6.5f)));
    out.AddClip("clp/but9.clp", SixLooks(CheckBox));
    out.AddClip("clp/but10.clp", SixLooks(Lamp));
    out.AddClip("clp/but11.clp", GemButton(20, 20, 1, 0.5f, 19, 18.5f, 9, 0x2F6FE0, Globe(10, 9.5f, 5.5f, 0.8f)));
    out.AddClip("clp/but12.clp", GemButton(50, 36, 1, 0.5f, 49, 33, 12, 0x4A55B8, Arrow(25, 16.5f, 9, true)));
    out.AddClip("clp/but13.clp", GemButton(50, 36, 1, 0.5f, 49, 33, 12, 0x4A55B8, Arrow(25, 16.5f, 9, false)));
}
