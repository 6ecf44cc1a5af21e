// The game screen's pictures: the frame around the 600 x 600 field, the field
// backdrop, the 200-pixel panel with its recesses, the panel captions, the
// level and danger indicators, and the pause and demo overlays.
//
//   clip  role                size      placed at
//   bg1   field backdrop      590x580   (10, 10); its last 10 columns are the
//                                       field's right border, x 590..600
//   bg2   right panel         200x600   (600, 0)
//   bg3   bottom strip        590x10    (10, 590)
//   bg4   bottom-left piece   10x10     (0, 590)
//   bg5   level indicator     74x28     (603, 10), frames Novice, Expert, Master
//   bg6   left piece          10x566    (0, 24)
//   bg7   danger indicator    81x46     (625, 527), frames calm, warning, danger;
//                                       the atoms display (642, 537) sits in it
//   bg8   top strip           576x24    (24, 0): the title bar, the drag handle
//   bg9   top-left piece      24x24     (0, 0)
//   bg10, bg38                demo overlays; bg39 the pause veil over the
//                             whole field, bg40 the pause hint line
//   bg23                      the ring round the launcher while a press would
//                             not fire
//   bg26                      the banner shown for a moment when a colour has
//                             gone (the score doubled)
//   bg41                      the flash where a group explodes
//   bg46                      the legend's empty sockets, 34x34, frame i
//                             centred on colour i's atom at (682 + 45 (i mod 3),
//                             390 + 40 (i div 3))
//   bg47                      the next-wave display's unit, 64 wide, at
//                             (729, 573), centred under its recess: frame 0
//                             SHOTS, frame 1 SECONDS
//   bg52..bg55, bg57          panel captions under their buttons (57: DEMO)

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "data/config.h"
#include "tools/assets/assets.h"
#include "tools/assets/style.h"

namespace {

using namespace art;

// The projection the game uses, read from the resource configuration this
// program writes, so that the cube drawn on the backdrop is the cube the
// atoms fly in.
struct FieldProjection {
    double eye = 0, push = 0, half = 0;  // Zscreen, zc, Rebro / 2

    FieldProjection() {
        OConfig config;
        config.Parse(kResourceConfigSource);
        eye = config.GetDouble("Zscreen", 0);
        push = static_cast<int>(config.GetDouble("zc", 0));
        half = static_cast<int>(config.GetDouble("Rebro", 0)) / 2;
    }
    // Half the side of the cube's cross-section at depth z, in pixels.
    float HalfSideAt(double z) const { return static_cast<float>(eye * half / (eye + push - z)); }
};

constexpr int kTitleBarHeight = 24;  // top strip and top-left piece
constexpr int kBorder = 10;          // left, right and bottom frame width
constexpr int kPanelWidth = 200;

// The width of every panel button caption's picture.
constexpr int kPanelCaptionWidth = 90;

// Panel recesses, in panel coordinates (the panel starts at screen x 600).
constexpr float kScoreRecess[4] = {44, 466, 189, 506};      // 7 digits at (650, 473)
constexpr float kAttemptsRecess[4] = {136, 530, 186, 570};  // 2 digits at (742, 537)
constexpr float kNextRecess[4] = {5, 405, 49, 449};         // the preview atom, centred at (627, 427)
constexpr float kLegendLeft = 82;                           // centre of the legend's first column
constexpr int kLegendCell = 34;                             // an empty socket's picture, centred on its atom
constexpr int kUnitWidth = 64;                              // the next-wave unit's picture

Colour Metal(float y, float height) { return Mix(Hex(0x363C86), Hex(0x1C2058), Clamp01(y / height)); }

// Fine vertical brushing on the metal, the same on every piece.
float Brush(float x, float y) { return (ValueNoise(x * 0.9f, y * 0.03f, 11) - 0.5f) * 0.06f; }

Colour BrushedMetal(float x, float y, float height) {
    const Colour c = Metal(y, height);
    return Scale(c, 1.f + Brush(x, y));
}

// A recess: darker floor, shaded top-left rim, lit bottom-right rim.
void Recess(Canvas& c, const float* r, float radius, Colour floor) {
    c.Paint([&](float x,
                float y) { return Coverage(BoxDistance(x, y, r[0] - 1, r[1] - 1, r[2] + 1, r[3] + 1, radius + 1)); },
            [](float x, float y) { return Hex(x + y > 0 ? 0x8A93E8 : 0); }, 0.55f);
    c.Paint([&](float x, float y) { return Coverage(BoxDistance(x, y, r[0], r[1], r[2], r[3], radius)); },
            [&](float, float y) { return Mix(Scale(floor, 0.6f), floor, Clamp01((y - r[1]) / (r[3] - r[1]))); });
    // Inner shadow along the top and left.
    c.Paint(
        [&](float x, float y) {
            const float d = BoxDistance(x, y, r[0], r[1], r[2], r[3], radius);
            const float toward = Clamp01(((r[2] - x) / (r[2] - r[0]) + (r[3] - y) / (r[3] - r[1])) * 0.7f);
            return Coverage(d) * Clamp01(1 + d / 4.f) * toward;
        },
        [](float, float) { return Hex(0x000000); }, 0.7f);
}

// The field backdrop: deep space with a faint glow at the centre of gravity,
// a few stars, and the cube's walls drawn as a faint perspective grid.
Canvas Backdrop() {
    const int w = 590, h = 580;
    Canvas c(w, h);
    const float cx = 290, cy = 290;  // the projection centre, (300, 300) on screen
    c.Paint([](float, float) { return 1.f; },
            [&](float x, float y) {
                const float d = std::hypot(x - cx, y - cy) / 420.f;
                Colour sky = Mix(Hex(0x1A2266), Hex(palette::kSpace), Clamp01(d));
                sky = Mix(sky, Hex(0x2E2270), 0.35f * ValueNoise(x / 90.f, y / 90.f, 3) * Clamp01(d * 1.5f));
                return sky;
            });
    Noise n(5);
    for (int i = 0; i < 140; ++i) {
        const float x = n.Next() * w, y = n.Next() * h, b = n.Next();
        const float r = 0.4f + 0.8f * b * b;
        c.Paint([&](float px, float py) { return Coverage(CircleDistance(px, py, x, y, r)); },
                [&](float, float) { return Mix(Hex(0x8FA4FF), Hex(0xFFFFFF), b); }, 0.25f + 0.6f * b);
    }
    // The cube as the configuration projects it; grid lines on the four
    // side walls.
    const FieldProjection cube;
    const float nearHalf = cube.HalfSideAt(cube.half), farHalf = cube.HalfSideAt(-cube.half);
    auto wallLine = [&](float ax, float ay, float bx, float by, float alpha) {
        c.Paint([&](float x, float y) { return Coverage(SegmentDistance(x, y, ax, ay, bx, by) - 0.35f); },
                [](float, float) { return Hex(palette::kCyan); }, alpha);
    };
    for (int i = 0; i <= 6; ++i) {
        const float t = -1 + i / 3.f;  // across the wall
        // Lines running in depth, from the near face to the far face.
        for (int side = 0; side < 4; ++side) {
            const float sx = side < 2 ? (side == 0 ? -1.f : 1.f) : t, sy = side < 2 ? t : (side == 2 ? -1.f : 1.f);
            wallLine(cx + sx * nearHalf, cy + sy * nearHalf, cx + sx * farHalf, cy + sy * farHalf,
                     i == 0 || i == 6 ? 0.22f : 0.08f);
        }
    }
    for (int k = 0; k <= 4; ++k) {
        // Rings across the walls at even depths (perspective spacing).
        const float half = cube.HalfSideAt(-cube.half + k * cube.half / 2);
        const float a = k == 0 ? 0.25f : 0.08f;
        wallLine(cx - half, cy - half, cx + half, cy - half, a);
        wallLine(cx - half, cy + half, cx + half, cy + half, a);
        wallLine(cx - half, cy - half, cx - half, cy + half, a);
        wallLine(cx + half, cy - half, cx + half, cy + half, a);
    }
    // Gravity well glow at the centre.
    c.Paint([&](float x, float y) { return Clamp01(1 - std::hypot(x - cx, y - cy) / 120.f); },
            [](float, float) { return Hex(0x6A7CFF); }, 0.12f);
    // The field's right border (screen x 590..600) and a soft inner shadow
    // under the frame along every edge.
    c.Paint(
        [&](float x, float y) {
            const float d = std::fmin(std::fmin(x, y - 14.f), std::fmin(580.f - x, 580.f - y));
            return Clamp01(1 - d / 10.f) * 0.6f;
        },
        [](float, float) { return Hex(0x000000); });
    c.Paint([&](float x, float) { return x >= 580 ? 1.f : 0.f; },
            [&](float x, float y) {
                const Colour m = BrushedMetal(x + 10, y + 10, 600);
                if (x < 581) return Scale(m, 0.5f);
                if (x >= 589) return Scale(m, 0.55f);
                return x < 583 ? Lighten(m, 0.25f) : m;
            });
    return c;
}

// A frame piece of brushed metal whose inner edge (toward the field) is a
// shaded bevel and whose outer edge catches the light.
Canvas FramePiece(int w, int h, int screenX, int screenY, bool innerRight, bool innerBottom, bool innerTop) {
    Canvas c(w, h);
    c.Paint([](float, float) { return 1.f; },
            [&](float x, float y) {
                const float sx = x + screenX, sy = y + screenY;
                Colour m = BrushedMetal(sx, sy, 600);
                if (sx < 2 || sy < 2) m = Lighten(m, sx < 1 || sy < 1 ? 0.35f : 0.2f);
                if (innerRight && x > w - 2) m = Scale(m, 0.45f);
                if (innerRight && x > w - 3 && x <= w - 2) m = Scale(m, 0.7f);
                if (innerBottom && y > h - 2) m = Scale(m, 0.45f);
                if (innerTop && y < 1) m = Lighten(m, 0.3f);
                if (sy > 598) m = Scale(m, 0.6f);
                return m;
            });
    return c;
}

Canvas TopStrip() {
    const int w = 600 - kTitleBarHeight, h = kTitleBarHeight;
    Canvas c = FramePiece(w, h, kTitleBarHeight, 0, false, true, false);
    // Title bar sheen and the game's name on the left.
    c.Paint([&](float, float y) { return Clamp01(1 - y / 12.f); }, [](float, float) { return Hex(0x8E97F0); }, 0.22f);
    Lettering s;
    s.fill = Hex(0xFFFFFF);
    s.fillBottom = Hex(0xC8D6FF);
    s.shadow = 0.7f;
    s.shadowOffset = 1;
    const Mask name = TightTextMask("3D QUARKFALL", "Arial", 10, 1);
    const int margin = LetteringMargin(s);
    DrawLettering(c, name, 8 - margin, (h - name.h) / 2 - margin - 1, s);
    // Grip ridges from after the name to the end: the bar is the window's handle.
    const float gx0 = 8 + name.w + 14.f, gx1 = w - 12.f;
    for (int row = 0; row < 2; ++row) {
        const float y = 9.5f + row * 4;
        c.Paint([&](float x, float py) { return x > gx0 && x < gx1 ? Coverage(std::fabs(py - y) - 0.5f) : 0.f; },
                [](float, float) { return Hex(0x12153E); }, 0.8f);
        c.Paint([&](float x, float py) { return x > gx0 && x < gx1 ? Coverage(std::fabs(py - y - 1) - 0.5f) : 0.f; },
                [](float, float) { return Hex(0x7B84E0); }, 0.45f);
    }
    return c;
}

// The top-left piece: the corner of the frame with a small glowing atom badge.
Canvas TopLeft() {
    Canvas c = FramePiece(kTitleBarHeight, kTitleBarHeight, 0, 0, false, false, false);
    c.Paint([](float, float y) { return Clamp01(1 - y / 12.f); }, [](float, float) { return Hex(0x8E97F0); }, 0.22f);
    const float cx = 13, cy = 12;
    for (int i = 0; i < 3; ++i) {
        const float a = i * 1.0472f;
        c.Paint(
            [&](float x, float y) {
                const float u = (x - cx) * std::cos(a) + (y - cy) * std::sin(a);
                const float v = -(x - cx) * std::sin(a) + (y - cy) * std::cos(a);
                const float e = std::hypot(u / 8.5f, v / 3.2f);
                return Coverage((std::fabs(e - 1) * 3.2f) - 0.55f);
            },
            [](float, float) { return Hex(palette::kCyan); }, 0.9f);
    }
    c.Paint([&](float x, float y) { return Coverage(CircleDistance(x, y, cx, cy, 2.6f)); },
            [](float, float) { return Hex(0xFFF0B0); });
    return c;
}

// The six atoms with their marks, as the field shows them: the panel's legend.
// Each atom sits in a shallow socket; without its atom (a colour gone from
// play) the socket stays, empty.
constexpr float kLegendTop = 366;
float LegendX(int colour) { return kLegendLeft + (colour % 3) * 45.f; }
float LegendY(int colour) { return kLegendTop + 24 + (colour / 3) * 40.f; }

void AtomLegend(Canvas& c, bool withAtoms) {
    for (int i = 0; i < 6; ++i) {
        const float cx = LegendX(i), cy = LegendY(i);
        c.Paint([&](float x, float y) { return Coverage(std::fabs(CircleDistance(x, y, cx, cy, 13)) - 0.6f); },
                [](float, float) { return Hex(0x7B84E0); }, 0.35f);
        if (!withAtoms) continue;
        c.Paint([&](float x, float y) { return Coverage(CircleDistance(x, y, cx + 1.5f, cy + 2, 13)) * 0.5f; },
                [](float, float) { return Hex(0); });
        c.Draw(AtomPicture(i, 26), static_cast<int>(cx) - 13, static_cast<int>(cy) - 13);
    }
}

Canvas Panel(bool withLegendAtoms = true) {
    const int w = kPanelWidth, h = 600;
    Canvas c(w, h);
    c.Paint([](float, float) { return 1.f; },
            [&](float x, float y) {
                Colour m = BrushedMetal(x + 600, y, h);
                if (x < 1) return Scale(m, 0.4f);      // seam against the field border
                if (x < 3) return Lighten(m, 0.3f);    // lit left bevel
                if (x > w - 2) return Scale(m, 0.5f);  // window edge
                if (y < 1) return Lighten(m, 0.35f);
                if (y > h - 2) return Scale(m, 0.55f);
                return m;
            });
    // The title-bar band behind the level indicator and the window buttons.
    c.Paint([&](float, float y) { return y < kTitleBarHeight + 16 ? Clamp01(1 - y / 12.f) : 0.f; },
            [](float, float) { return Hex(0x8E97F0); }, 0.22f);
    const float groove = 44;
    c.Paint([&](float x, float y) { return x > 4 && x < w - 4 ? Coverage(std::fabs(y - groove) - 0.5f) : 0.f; },
            [](float, float) { return Hex(0x0C0E2C); }, 0.8f);
    c.Paint([&](float x, float y) { return x > 4 && x < w - 4 ? Coverage(std::fabs(y - groove - 1) - 0.5f) : 0.f; },
            [](float, float) { return Hex(0x7B84E0); }, 0.5f);
    // The logo: "3D" and "QUARKFALL" with an orbit swept around them.
    {
        Lettering big;
        big.fill = Hex(0xFFF6CF);
        big.fillBottom = Hex(palette::kGold);
        big.outline = 1.5f;
        big.outlineColour = Hex(0x2A1800);
        big.shadow = 0.6f;
        const Mask three = TightTextMask("3D", "Arial", 34, 1);
        const Mask name = TightTextMask("QUARKFALL", "Arial", 17, 1);
        Lettering small = big;
        small.fill = Hex(0xFFFFFF);
        small.fillBottom = Hex(0xBFE8FF);
        small.outlineColour = Hex(0x0A1030);
        const int m = LetteringMargin(big);
        const float ocx = w / 2.f, ocy = 86;
        // The orbit behind the letters, brighter toward the light.
        c.Paint(
            [&](float x, float y) {
                const float u = (x - ocx) * 0.94f + (y - ocy) * 0.34f, v = -(x - ocx) * 0.34f + (y - ocy) * 0.94f;
                const float e = std::hypot(u / 84, v / 30);
                return Coverage(std::fabs(e - 1) * 30 - 0.9f);
            },
            [&](float x, float) { return Mix(Hex(0xE8FCFF), Hex(0x3AA8E0), Clamp01((x - 20) / 160)); }, 0.85f);
        c.Paint([&](float x, float y) { return Coverage(CircleDistance(x, y, ocx + 70, ocy + 26, 4.5f)); },
                [](float, float) { return Hex(0xFF6A5A); });
        DrawLettering(c, three, static_cast<int>(ocx) - three.w / 2 - m, 52 - m, big);
        DrawLettering(c, name, static_cast<int>(ocx) - name.w / 2 - m, 52 + three.h + 6 - m, small);
    }
    // The control deck behind the buttons: a shallow inset plate.
    MetalPlate(c, 5, 150, w - 5, 352, 10, Hex(0x232862), true, 0.9f);
    // The next atom's place: the game shows its preview there, centred at
    // (27, 427) of the panel and at most 41 pixels wide.
    const Canvas next = LightCaption("NEXT", 9, 1, 0xB8C4FF);
    c.Draw(next, static_cast<int>((kNextRecess[0] + kNextRecess[2]) / 2) - next.w / 2, 387);
    Recess(c, kNextRecess, (kNextRecess[2] - kNextRecess[0]) / 2, Hex(0x05061A));
    // Legend of the atoms and their marks, right of it.
    const Canvas legendTitle = LightCaption("COLOURS IN PLAY", 9, 1, 0xB8C4FF);
    c.Draw(legendTitle, static_cast<int>(kLegendLeft + 45) - legendTitle.w / 2, 355);
    AtomLegend(c, withLegendAtoms);
    // Score, atoms and next-wave displays.
    const Canvas score = LightCaption("SCORE", 9);
    c.Draw(score, static_cast<int>(kScoreRecess[0]), 448);
    Recess(c, kScoreRecess, 6, Hex(0x05061A));
    const Canvas atoms = LightCaption("ATOMS", 8);
    c.Draw(atoms, 25, 508);
    const Canvas wave = LightCaption("NEXT WAVE", 8);
    c.Draw(wave, static_cast<int>(kAttemptsRecess[2]) - wave.w + 3, 508);
    Recess(c, kAttemptsRecess, 6, Hex(0x05061A));
    // The danger indicator lies in a recess of its own.
    const float danger[4] = {24, 526, 107, 574};
    Recess(c, danger, 8, Hex(0x05061A));
    return c;
}

// Level indicator: a small plaque with the level's name and one to three pips.
Canvas LevelIndicator(int level) {
    static const char* kNames[3] = {"NOVICE", "EXPERT", "MASTER"};
    static constexpr int kGlow[3] = {0x6CFF8E, 0xFFD25A, 0xFF6A5A};
    const int w = 74, h = 28;
    Canvas c(w, h);
    MetalPlate(c, 0.5f, 0.5f, w - 0.5f, h - 0.5f, 6, Hex(0x151A4A), true);
    const Canvas name = LightCaption(kNames[level], 9, 1, 0xDCE6FF);
    c.Draw(name, 3, (h - name.h) / 2);
    for (int i = 0; i < 3; ++i) {
        // Pips stacked at the right end, lit from the bottom up to the level.
        const float x = w - 7.f, y = h / 2.f + 6.f - i * 6.f;
        const bool on = i <= level;
        c.Paint([&](float px, float py) { return Coverage(CircleDistance(px, py, x, y, 2.3f)); },
                [&](float, float) { return on ? Hex(kGlow[level]) : Hex(0x2A2F5A); });
        if (on)
            c.Paint([&](float px, float py) { return Clamp01(1 - std::hypot(px - x, py - y) / 5.f); },
                    [&](float, float) { return Hex(kGlow[level]); }, 0.3f);
    }
    return c;
}

// Danger indicator: the atoms display's window, lit green, amber or red.
Canvas DangerIndicator(int state) {
    static constexpr int kLight[3] = {0x3CE070, 0xFFB830, 0xFF3A30};
    const int w = 81, h = 46;
    const Colour light = Hex(kLight[state]);
    Canvas c(w, h);
    c.Paint([&](float x, float y) { return Coverage(BoxDistance(x, y, 0.5f, 0.5f, w - 0.5f, h - 0.5f, 8)); },
            [&](float x, float y) {
                const float glow = Clamp01(1 - std::hypot((x - 48) / 40, (y - 23) / 24));
                return Mix(Hex(0x05061A), Scale(light, 0.55f), 0.2f + 0.5f * glow);
            });
    // Coloured rim and the lamp at the left.
    c.Paint(
        [&](float x, float y) {
            const float d = BoxDistance(x, y, 0.5f, 0.5f, w - 0.5f, h - 0.5f, 8);
            return Coverage(std::fabs(d + 1.5f) - 0.9f);
        },
        [&](float, float) { return Lighten(light, 0.2f); }, 0.9f);
    // The lamp at the left: three segments, as many lit as the danger is high.
    const float lx = 9;
    for (int i = 0; i < 3; ++i) {
        const float top = 31.f - i * 9.f;
        const bool on = i <= state;
        c.Paint([&](float x, float y) { return Coverage(BoxDistance(x, y, lx - 3.5f, top, lx + 3.5f, top + 7, 2.f)); },
                [&](float, float y) {
                    return on ? Mix(Lighten(light, 0.6f), light, Clamp01((y - top) / 7)) : Hex(0x1A1E40);
                });
    }
    return c;
}

}  // namespace

void MakeGameFrame(AssetFiles& out) {
    out.AddClip("clp/bg1.clp", StillClip(Backdrop()));
    out.AddClip("clp/bg2.clp", StillClip(Panel()));
    // The legend's empty sockets, one frame per colour: the screen lays
    // frame i over the legend's atom i when that colour has left play.
    {
        const Canvas bare = Panel(false);
        std::vector<Canvas> sockets;
        for (int i = 0; i < 6; ++i) {
            Canvas socket(kLegendCell, kLegendCell);
            socket.Draw(bare, -(static_cast<int>(LegendX(i)) - kLegendCell / 2),
                        -(static_cast<int>(LegendY(i)) - kLegendCell / 2));
            sockets.push_back(std::move(socket));
        }
        out.AddClip("clp/bg46.clp", FramesClip(sockets));
    }
    // What the next-wave display counts: shots (frame 0) or seconds (frame 1).
    {
        const Canvas shots = LightCaption("SHOTS", 8), seconds = LightCaption("SECONDS", 8);
        Canvas units[2] = {Canvas(kUnitWidth, seconds.h), Canvas(kUnitWidth, seconds.h)};
        units[0].Draw(shots, (kUnitWidth - shots.w) / 2, 0);
        units[1].Draw(seconds, (kUnitWidth - seconds.w) / 2, 0);
        out.AddClip("clp/bg47.clp", FramesClip({units[0], units[1]}));
    }
    out.AddClip("clp/bg3.clp", StillClip(FramePiece(590, kBorder, kBorder, 590, false, false, true)));
    out.AddClip("clp/bg4.clp", StillClip(FramePiece(kBorder, kBorder, 0, 590, false, false, false)));
    out.AddClip("clp/bg5.clp", FramesClip({LevelIndicator(0), LevelIndicator(1), LevelIndicator(2)}));
    out.AddClip("clp/bg6.clp", StillClip(FramePiece(kBorder, 600 - kTitleBarHeight - kBorder, 0, kTitleBarHeight, true,
                                                    false, false)));
    out.AddClip("clp/bg7.clp", FramesClip({DangerIndicator(0), DangerIndicator(1), DangerIndicator(2)}));
    out.AddClip("clp/bg8.clp", StillClip(TopStrip()));
    out.AddClip("clp/bg9.clp", StillClip(TopLeft()));
    // Pause: a veil over the whole field (so that a pause cannot be used to
    // plan shots) with the headline, and a blinking line that says how to go
    // on. The screen centres the veil's clip over the field's 584 columns at
    // the top of the field: the picture is 596 wide, so it starts at x -6,
    // and its first 16 columns stay clear of the frame; the veil covers the
    // field's 10..590 both ways, the headline stands at (162, 250).
    {
        constexpr int kFieldSide = 580, kWidth = 596, kLeft = (584 - kWidth) / 2, kTop = 10;
        Canvas veil(kWidth, kFieldSide);
        // Clear of the title bar above the field and of the corner web
        // button (580, 580; 20 x 20), which stay in sight and usable.
        auto onField = [&](float x, float y) {
            const float sx = x + kLeft, sy = y + kTop;
            return sx >= kBorder && sy >= kTitleBarHeight && !(sx >= 578 && sy >= 578);
        };
        veil.Paint([&](float x, float y) { return onField(x, y) ? 1.f : 0.f; },
                   [&](float x, float y) {
                       const float r =
                           std::hypot(x - (10 - kLeft) - kFieldSide / 2.f, y - kFieldSide / 2.f) / kFieldSide;
                       return Mix(Hex(0x161A48), Hex(palette::kSpace), Clamp01(r * 1.6f));
                   },
                   0.97f);
        const Canvas headline = OverlayPlate("PAUSED", 26, 1, 260, 46, Hex(palette::kGold), 0.82f);
        veil.Draw(headline, (584 - headline.w) / 2 - kLeft, 250 - kTop);
        out.AddClip("clp/bg39.clp", StillClip(veil));
    }
    out.AddClip("clp/bg40.clp",
                StillClip(OverlayPlate("Click or press a key to play on", 11, 1, 300, 30, Hex(0xCFF6FF), 0.82f)));
    // Demo: a banner across the bottom of the field (its lower half stays
    // clear for the hint line, which lies over it) and the hint itself.
    {
        Canvas banner(580, 80);
        // The plate stands left of the launcher atom (centred at x 290 of
        // the banner, y 522 of the screen), which it must not hide.
        banner.Draw(OverlayPlate("DEMO", 22, 1, 180, 38, Hex(palette::kGold), 0.82f), 40, 0);
        out.AddClip("clp/bg38.clp", StillClip(banner));
        out.AddClip("clp/bg10.clp", StillClip(OverlayPlate("Press a key or click the field to play", 10, 1, 570, 22,
                                                           Hex(0xCFF6FF), 0.7f)));
    }
    // Round the launcher while a press would not fire: an amber ring of
    // dashes, open in the middle so the growing atom shows through.
    {
        constexpr int kSide = 64;
        constexpr float kCentre = kSide / 2.f, kRing = 27.f;
        Canvas cue(kSide, kSide);
        auto dashes = [&](float x, float y) {
            const float a = std::atan2(y - kCentre, x - kCentre);
            const float along = std::fabs(std::remainder(a, 6.2831853f / 12)) * kRing;  // pixels from a dash's middle
            return Coverage(std::fabs(std::hypot(x - kCentre, y - kCentre) - kRing) - 2.2f) * Clamp01(5.f - along);
        };
        cue.Paint([&](float x,
                      float y) { return Clamp01(1 - std::fabs(std::hypot(x - kCentre, y - kCentre) - kRing) / 5.f); },
                  [](float, float) { return Hex(0x1A0E00); }, 0.45f);
        cue.Paint(
            dashes, [](float, float) { return Hex(0xFFB43C); }, 0.95f);
        out.AddClip("clp/bg23.clp", StillClip(cue));
    }
    // For a moment when a colour has gone from the field: the score doubled.
    {
        const Canvas head = OverlayPlate("COLOUR CLEARED!", 22, 1, 330, 44, Hex(palette::kGold), 0.88f);
        const Canvas line = OverlayPlate("Score doubled  \xD7 2", 12, 1, 220, 26, Hex(0x9CFFB4), 0.88f);
        Canvas banner(head.w, head.h + line.h + 4);
        banner.Draw(head, 0, 0);
        banner.Draw(line, (head.w - line.w) / 2, head.h + 4);
        out.AddClip("clp/bg26.clp", StillClip(banner));
    }
    // The flash where a group explodes: a soft white-gold glow with rays,
    // translucent at its edge, shown for a moment over the burst.
    {
        constexpr int kSide = 96;
        constexpr float kCentre = kSide / 2.f;
        Canvas flash(kSide, kSide);
        flash.Paint([&](float x, float y) { return Clamp01(1 - std::hypot(x - kCentre, y - kCentre) / kCentre); },
                    [&](float x, float y) {
                        return Mix(Hex(0xFFFFF0), Hex(0xFFB030),
                                   Clamp01(std::hypot(x - kCentre, y - kCentre) / kCentre * 1.4f));
                    },
                    0.85f);
        for (int i = 0; i < 8; ++i) {
            const float a = i * 0.7854f + 0.2f;
            flash.Paint(
                [&](float x, float y) {
                    return Coverage(SegmentDistance(x, y, kCentre, kCentre, kCentre + 44 * std::cos(a),
                                                    kCentre + 44 * std::sin(a)) -
                                    1.2f) *
                           Clamp01(1 - std::hypot(x - kCentre, y - kCentre) / 46);
                },
                [](float, float) { return Hex(0xFFF6C0); }, 0.9f);
        }
        out.AddClip("clp/bg41.clp", StillClip(flash));
    }
    // The panel buttons' captions, each centred in a picture of one width,
    // so that the layout centres every caption under its button by placing
    // all of them at the button's middle less half that width.
    for (const auto& [clip, text] : {std::pair{52, "NEW GAME"}, std::pair{53, "WEBSITE"}, std::pair{54, "OPTIONS"},
                                     std::pair{55, "TOP TEN"}, std::pair{57, "DEMO"}}) {
        const Canvas caption = LightCaption(text, 9);
        Canvas centred(kPanelCaptionWidth, caption.h);
        centred.Draw(caption, (kPanelCaptionWidth - caption.w) / 2, 0);
        out.AddClip("clp/bg" + std::to_string(clip) + ".clp", StillClip(centred));
    }
}
