// Atom sprite sets clp/1.clp .. clp/6.clp and the 3D cursor clp/7.clp. Each
// file holds the picture twice, on black and on white; the game derives every
// size and its transparency from the pair. Pictures are drawn at twice the
// largest size the field shows (68 pixels), so every size is a shrink.

#include <cmath>

#include "tools/assets/assets.h"
#include "tools/assets/style.h"

namespace {

using namespace art;

constexpr int kSide = 136;  // picture side: twice the largest atom on screen
constexpr float kRadius = kSide / 2.f - 0.5f;

// The six atom colours and the mark each carries. The colours differ in
// lightness as well as in hue, so that they stay apart for players who tell
// red from green or blue from yellow poorly (the pairs that share a hue for
// them differ in lightness); every colour has a mark of its own, bold enough
// to read on the smallest atom the field draws.
enum class Mark { Band, Dot, Ring, Cross, ThreeDots, TwoBars };
struct AtomKind {
    int colour;
    Mark mark;
};
constexpr AtomKind kAtoms[6] = {
    {0xC43A12, Mark::Band},       // red, mid dark
    {0xFFFC15, Mark::Dot},        // yellow, the lightest
    {0x84FFB0, Mark::Ring},       // green, light
    {0x0F889E, Mark::Cross},      // teal, mid
    {0x140A80, Mark::ThreeDots},  // deep blue, the darkest
    {0x8600FF, Mark::TwoBars},    // violet, dark
};

struct Vec {
    float x, y, z;
};
Vec Normalise(Vec v) {
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}
float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// How strongly the mark darkens the surface point with normal n (0..1),
// softened over about one picture pixel (1 / kRadius in normal units).
float MarkAt(Mark mark, Vec n, float radius) {
    const float px = 1.f / radius;
    auto line = [&](float distance, float halfWidth) {
        return Clamp01((halfWidth - std::fabs(distance)) / (1.5f * px) + 0.5f);
    };
    auto spot = [&](Vec centre, float size) {
        const float angle = std::acos(std::fmin(1.f, Dot(n, Normalise(centre))));
        return Clamp01((size - angle) / (1.5f * px) + 0.5f);
    };
    switch (mark) {
    case Mark::Band: return line(n.y + 0.05f, 0.17f);
    case Mark::Dot: return spot({-0.12f, 0.12f, 1}, 0.4f);
    case Mark::Ring: return line(std::acos(std::fmin(1.f, Dot(n, Normalise({-0.12f, 0.12f, 1})))) - 0.55f, 0.13f);
    case Mark::Cross: return std::fmax(line(n.y + 0.05f, 0.11f), line(n.x + 0.05f, 0.11f)) * (n.z > 0.2f ? 1.f : 0.f);
    case Mark::ThreeDots: {
        float m = 0;
        for (int i = 0; i < 3; ++i) {
            const float a = 1.5708f + i * 2.0944f;
            m = std::fmax(m, spot({0.5f * std::cos(a) - 0.08f, 0.5f * std::sin(a) + 0.08f, 1}, 0.25f));
        }
        return m;
    }
    case Mark::TwoBars: return std::fmax(line(n.x + 0.4f, 0.12f), line(n.x - 0.3f, 0.12f)) * (n.z > 0.2f ? 1.f : 0.f);
    }
    return 0;
}

Canvas Atom(const AtomKind& kind, int side) {
    Canvas c(side, side);
    const float radius = side / 2.f - 0.5f;
    const Colour base = Hex(kind.colour);
    const bool dark = 0.2126f * base.r + 0.7152f * base.g + 0.0722f * base.b < 0.3f;
    const Vec light = Normalise({-0.55f, 0.62f, 0.65f});
    const Vec half = Normalise({light.x, light.y, light.z + 1});
    const Vec bounce = Normalise({0.6f, -0.7f, 0.2f});
    const float centre = side / 2.f;
    c.Paint([&](float x, float y) { return Coverage(CircleDistance(x, y, centre, centre, radius)); },
            [&](float x, float y) {
                const float u = (x - centre) / radius, v = (centre - y) / radius;
                const float r2 = std::fmin(u * u + v * v, 1.f);
                const Vec n{u, v, std::sqrt(1 - r2)};
                const float diffuse = std::fmax(0.f, Dot(n, light));
                Colour body = Scale(base, 0.38f + 0.8f * diffuse);
                // Light bouncing back from below right keeps the shaded side round.
                body = Mix(body, Lighten(base, 0.2f), 0.35f * std::fmax(0.f, Dot(n, bounce)) * (1 - n.z));
                // The mark: a pigment in the surface, much darker than a light
                // atom or much lighter than a dark one, and less glossy.
                const float m = MarkAt(kind.mark, n, radius);
                body = Mix(body, dark ? Lighten(body, 0.4f) : Scale(body, 0.3f), 0.9f * m);
                // Edge darkening, then the gloss: a broad sheen and a sharp spot.
                body = Scale(body, 0.68f + 0.32f * std::pow(n.z, 0.35f));
                const float nh = std::fmax(0.f, Dot(n, half));
                const float gloss = (0.28f * std::pow(nh, 9.f) + 0.95f * std::pow(nh, 60.f)) * (1 - 0.5f * m);
                return Mix(body, Colour{1, 1, 1}, Clamp01(gloss));
            });
    return c;
}

// The 3D cursor: a translucent cyan aiming ring with four ticks and a faint
// lens inside, so the atom it points at stays visible through it.
Canvas Cursor() {
    Canvas c(kSide, kSide);
    const float centre = kSide / 2.f;
    const float ring = kRadius * 0.78f, thick = kRadius * 0.075f;
    c.Paint([&](float x, float y) { return Coverage(CircleDistance(x, y, centre, centre, ring)); },
            [&](float, float y) { return Mix(Hex(0x9FF4FF), Hex(0x2A8CC0), y / kSide); }, 0.16f);
    auto ringDistance = [&](float x, float y) { return std::fabs(CircleDistance(x, y, centre, centre, ring)) - thick; };
    // A dark halo makes the ring readable over light atoms too.
    c.Paint([&](float x, float y) { return Coverage(ringDistance(x, y) - 3.f); },
            [](float, float) { return Hex(0x001826); }, 0.35f);
    c.Paint([&](float x, float y) { return Coverage(ringDistance(x, y)); },
            [&](float x, float y) {
                const float lit = Clamp01(0.5f - ((x - centre) + (y - centre)) / (2.8f * ring));
                return Mix(Hex(0x32C8F0), Hex(0xE8FFFF), lit);
            },
            0.9f);
    const float inner = ring - thick, outer = kRadius - 1.f;
    for (int i = 0; i < 4; ++i) {
        const float dx = i == 0 ? 1.f : i == 1 ? -1.f : 0.f, dy = i == 2 ? 1.f : i == 3 ? -1.f : 0.f;
        auto tick = [&](float x, float y) {
            return SegmentDistance(x, y, centre + dx * (inner - 12), centre + dy * (inner - 12), centre + dx * outer,
                                   centre + dy * outer) -
                   thick * 0.7f;
        };
        c.Paint([&](float x, float y) { return Coverage(tick(x, y) - 2.5f); },
                [](float, float) { return Hex(0x001826); }, 0.35f);
        c.Paint([&](float x, float y) { return Coverage(tick(x, y)); }, [](float, float) { return Hex(0xD8FCFF); },
                0.9f);
    }
    c.Paint([&](float x, float y) { return Coverage(CircleDistance(x, y, centre, centre, thick * 0.9f)); },
            [](float, float) { return Hex(0xFFFFFF); }, 0.85f);
    return c;
}

// Frame 0 on black, frame 1 on white; no mask, no transparent colour.
ClipFileData OnBlackAndWhite(const Canvas& picture) {
    ClipFileData data;
    data.images.push_back(picture.OnBackground(Hex(0x000000)));
    data.images.push_back(picture.OnBackground(Hex(0xFFFFFF)));
    data.sequences.emplace_back();
    for (int i = 0; i < 2; ++i) {
        ClipFileFrame frame;
        frame.image = i;
        frame.transparentColour = -2;
        data.sequences[0].push_back(frame);
    }
    return data;
}

}  // namespace

art::Canvas art::AtomPicture(int colour, int side) { return Atom(kAtoms[colour % 6], side); }

void MakeAtoms(AssetFiles& out) {
    for (int i = 0; i < 6; ++i)
        out.AddClip("clp/" + std::to_string(i + 1) + ".clp", OnBlackAndWhite(Atom(kAtoms[i], kSide)));
    out.AddClip("clp/7.clp", OnBlackAndWhite(Cursor()));
}
