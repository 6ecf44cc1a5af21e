// The six atoms as players with colour-vision deficiencies see them: the
// generated atom sprites at the sizes the field draws, their mean colours
// simulated for protanopia, deuteranopia and tritanopia (Machado, Oliveira
// and Fernandes 2009, full severity, on linear RGB), must stay far apart in
// CIELAB; and the mark each colour carries must tell the atoms apart by
// lightness alone at the smallest size a player meets (26 pixels).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "graphics/clip.h"
#include "test_support.h"

namespace {

using Rgb = std::array<double, 3>;  // 0..1, sRGB-encoded
using Lab = std::array<double, 3>;
using Matrix = std::array<std::array<double, 3>, 3>;

double ToLinear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

Lab ToLab(const Rgb& linear) {
    const double x = 0.4124 * linear[0] + 0.3576 * linear[1] + 0.1805 * linear[2];
    const double y = 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
    const double z = 0.0193 * linear[0] + 0.1192 * linear[1] + 0.9505 * linear[2];
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double DeltaE(const Lab& a, const Lab& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

struct Vision {
    const char* name;
    Matrix m;
};
const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

Lab Seen(const Rgb& srgb, const Matrix& m) {
    const Rgb linear{ToLinear(srgb[0]), ToLinear(srgb[1]), ToLinear(srgb[2])};
    Rgb out{};
    for (int r = 0; r < 3; ++r)
        out[r] = std::clamp(m[r][0] * linear[0] + m[r][1] * linear[1] + m[r][2] * linear[2], 0.0, 1.0);
    return ToLab(out);
}

// The six atom sets scaled as the game scales them; frame s - 1 is s pixels.
class AtomColourVision : public ::testing::Test {
protected:
    static inline std::vector<std::unique_ptr<OClip>> sets;
    static void SetUpTestSuite() {
        for (int n = 1; n <= 6; ++n)
            sets.push_back(MakeScaledClip(RuntimeDir() + "/clp/" + std::to_string(n) + ".clp", 1, 70, 1));
    }
    static void TearDownTestSuite() { sets.clear(); }

    // The opaque pixels of atom `atom` at `side` pixels, sRGB 0..1.
    static std::vector<Rgb> Pixels(int atom, int side, std::vector<std::pair<int, int>>* where = nullptr) {
        std::vector<Rgb> pixels;
        OBitmap& f = *sets[static_cast<std::size_t>(atom)]->frames[static_cast<std::size_t>(side - 1)];
        for (int y = 0; y < f.Height(); ++y)
            for (int x = 0; x < f.Width(); ++x) {
                if (f.MaskAt(x, y) != 0) continue;
                const int rgb = f.GetPixel(x, y);
                pixels.push_back({(rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0});
                if (where) where->push_back({x, y});
            }
        return pixels;
    }
    static Rgb Mean(int atom, int side) {
        Rgb sum{0, 0, 0};
        const std::vector<Rgb> pixels = Pixels(atom, side);
        for (const Rgb& p : pixels)
            for (int c = 0; c < 3; ++c) sum[c] += p[c] / static_cast<double>(pixels.size());
        return sum;
    }
};

TEST_F(AtomColourVision, TheSimulationAndDistanceGiveKnownValues) {
    // White and black are 100 apart in every vision; pure red and green, far
    // apart for normal vision, come close for the red-green deficiencies.
    for (const Vision& v : kVisions)
        EXPECT_NEAR(DeltaE(Seen({1, 1, 1}, v.m), Seen({0, 0, 0}, v.m)), 100, 0.5) << v.name;
    const Rgb red{0.8, 0.2, 0.1}, green{0.35, 0.55, 0.1};
    EXPECT_GT(DeltaE(Seen(red, kVisions[0].m), Seen(green, kVisions[0].m)), 60);
    EXPECT_LT(DeltaE(Seen(red, kVisions[2].m), Seen(green, kVisions[2].m)), 20);
}

TEST_F(AtomColourVision, MeanColoursStayApartForEveryDeficiencyAtEverySize) {
    for (const auto& set : sets) ASSERT_TRUE(set && set->frames.size() >= 60);
    // Atoms on the cube's far face, at its centre and on its near face.
    for (int side : {25, 32, 45}) {
        for (const Vision& v : kVisions) {
            double closest = 1e9;
            std::string pair;
            for (int a = 0; a < 6; ++a)
                for (int b = a + 1; b < 6; ++b) {
                    const double d = DeltaE(Seen(Mean(a, side), v.m), Seen(Mean(b, side), v.m));
                    if (d < closest) closest = d, pair = std::to_string(a + 1) + " and " + std::to_string(b + 1);
                }
            std::printf("%-12s %2d px: closest pair %s, dE %.1f\n", v.name, side, pair.c_str(), closest);
            EXPECT_GE(closest, 20.0) << v.name << " at " << side << " px: atoms " << pair << " only " << closest
                                     << " apart";
        }
    }
}

// Lightness alone (what a player who sees no colour at all keeps): each
// atom's picture at 26 pixels, brought to the same mean lightness, differs
// from every other's over a mark-sized patch by a clearly visible step. The
// gloss, which lies on the same pixels of every atom (among each one's
// brightest), is left out: a light and a dark atom without marks differ there.
TEST_F(AtomColourVision, EveryAtomsMarkTellsItApartByLightnessAt26Pixels) {
    for (const auto& set : sets) ASSERT_TRUE(set && set->frames.size() >= 60);
    constexpr int kSide = 26;
    constexpr double kStep = 15;  // L* units: a plainly visible difference
    constexpr int kPatch = 6;     // pixels: a mark, not a stray edge pixel
    std::vector<std::vector<double>> lightness(6);
    std::vector<std::pair<int, int>> where0;
    for (int a = 0; a < 6; ++a) {
        std::vector<std::pair<int, int>> where;
        for (const Rgb& p : Pixels(a, kSide, &where)) lightness[a].push_back(Seen(p, kVisions[0].m)[0]);
        if (a == 0) where0 = where;
        ASSERT_EQ(where, where0) << "every atom covers the same pixels";
        double mean = 0;
        for (double l : lightness[a]) mean += l / static_cast<double>(lightness[a].size());
        for (double& l : lightness[a]) l += 50 - mean;
    }
    const std::size_t count = where0.size();
    std::vector<int> brightIn(count, 0);
    for (const auto& l : lightness) {
        std::vector<double> sorted = l;
        std::sort(sorted.begin(), sorted.end());
        const double bright = sorted[count * 85 / 100];
        for (std::size_t i = 0; i < count; ++i) brightIn[i] += l[i] >= bright;
    }
    double weakest = 1e9;
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b) {
            std::vector<double> steps;
            for (std::size_t i = 0; i < count; ++i)
                if (brightIn[i] < 6) steps.push_back(std::fabs(lightness[a][i] - lightness[b][i]));
            ASSERT_GE(steps.size(), static_cast<std::size_t>(kPatch));
            std::sort(steps.rbegin(), steps.rend());
            weakest = std::min(weakest, steps[kPatch - 1]);
            EXPECT_GE(steps[kPatch - 1], kStep) << "atoms " << a + 1 << " and " << b + 1 << ": the " << kPatch
                                                << "th largest lightness step is " << steps[kPatch - 1];
        }
    RecordProperty("weakest_mark_step_L", std::to_string(weakest));
    std::printf("weakest mark step at %d px: %.1f L*\n", kSide, weakest);
}

}  // namespace
