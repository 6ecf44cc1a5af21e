#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "bitmap_images.h"
#include "replaced_routines.h"

using namespace bitmap_test;

TEST(BitmapDrawSubpixel, WholePositionTakesTheRightNeighbour) {
    auto src = MakeMaskedRamp(4, 2);
    OBitmap dst;
    ASSERT_TRUE(dst.Create(12, 12, 0x0000FF));
    dst.DrawSubpixel(src.get(), 3.0, 7.0);
    for (int r = 0; r < 2; ++r) {
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(dst.GetPixel(3 + s, 7 + r), Grey(10 * (s + 1) + 100 * r)) << s << "," << r;
        // The last column's right neighbour lies outside: black and transparent.
        EXPECT_EQ(dst.GetPixel(6, 7 + r), 0x0000FF);
    }
    EXPECT_EQ(dst.GetPixel(2, 7), 0x0000FF);
    EXPECT_EQ(dst.GetPixel(3, 6), 0x0000FF);
}

TEST(BitmapDrawSubpixel, HalfPixelAveragesHorizontalNeighbours) {
    auto src = MakeMaskedRamp(4, 1);
    OBitmap dst;
    ASSERT_TRUE(dst.Create(10, 10, 0));
    dst.DrawSubpixel(src.get(), 2.5, 7.0);
    // fx = 0.5: A = (s, r) and B = (s + 1, r) weigh 128 each.
    for (int s = 0; s < 3; ++s) EXPECT_EQ(dst.GetPixel(2 + s, 7), Grey((10 * s + 10 * (s + 1)) / 2)) << s;
}

TEST(BitmapDrawSubpixel, NegativePositionFloorsTowardsMinusInfinity) {
    auto src = MakeMaskedRamp(4, 1);
    OBitmap dst;
    ASSERT_TRUE(dst.Create(6, 3, 0));
    dst.DrawSubpixel(src.get(), -0.25, 1.0);
    // ix = -1, fx = 0.75: w00 = 192 for A = (s, r), w10 = 64 for B = (s + 1, r).
    for (int X = 0; X < 2; ++X) {
        const int s = X + 1;
        EXPECT_EQ(dst.GetPixel(X, 1), Grey((192 * 10 * s + 64 * 10 * (s + 1)) >> 8)) << X;
    }
}

TEST(BitmapDrawSubpixel, VerticalFractionMixesTheRowAboveAndFadesAtTheTop) {
    auto src = MakeMaskedRamp(3, 2);
    OBitmap dst;
    ASSERT_TRUE(dst.Create(8, 8, 0xFFFFFF));
    dst.DrawSubpixel(src.get(), 2.0, 3.5);
    // fy = 0.5: B = (s + 1, r) and D = (s + 1, r - 1) weigh 128 each.
    EXPECT_EQ(dst.GetPixel(2, 4), Grey((10 + 100 + 10) / 2));
    // Row r = 0 has no row above: half of it is transparent black, so the
    // white destination shows through by half.
    const int interpolated = (128 * 10) >> 8;  // 5
    EXPECT_EQ(dst.GetPixel(2, 3), Grey(interpolated + ((255 - interpolated) * 127 >> 8)));
}

TEST(BitmapDrawSubpixel, UsesMaskAndExtraTransparency) {
    auto src = MakeMaskedRamp(3, 1);
    src->MaskAt(1, 0) = 100;
    src->extraTransparency = 28;
    OBitmap dst;
    ASSERT_TRUE(dst.Create(4, 2, 0));
    dst.DrawSubpixel(src.get(), 0.0, 0.0);
    // Pixel 0 shows source pixel 1: v = 100 + 28 = 128, grey 10 over black.
    EXPECT_EQ(dst.GetPixel(0, 0), Grey(10 + ((0 - 10) * 128 >> 8)));
    EXPECT_EQ(dst.GetPixel(1, 0), Grey(20 + ((0 - 20) * 28 >> 8)));  // floor of -2.2
}

TEST(BitmapDrawSubpixel, UnmaskedAndOutOfRangeDrawNothing) {
    auto plain = MakeImage(4, 4, Coded);
    auto masked = MakeMaskedRamp(4, 4);
    OBitmap dst;
    ASSERT_TRUE(dst.Create(6, 6, 0x0000FF));
    dst.DrawSubpixel(plain.get(), 1.0, 1.0);
    dst.DrawSubpixel(masked.get(), 6.0, 0.0);
    dst.DrawSubpixel(masked.get(), 0.0, 6.5);
    dst.DrawSubpixel(masked.get(), -4.0, 0.0);
    dst.DrawSubpixel(masked.get(), -1e300, 0.0);
    dst.DrawSubpixel(masked.get(), std::nan(""), 0.0);
    dst.DrawSubpixel(nullptr, 0.0, 0.0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(dst.GetPixel(x, y), 0x0000FF) << x << "," << y;
    // Part of the source, clipped on the right of the destination.
    auto twoRows = MakeMaskedRamp(4, 2);
    ORect part{0, 0, 3, 2};
    dst.DrawSubpixel(twoRows.get(), 4.0, 0.0, &part);
    EXPECT_EQ(dst.GetPixel(4, 0), Grey(10));
    EXPECT_EQ(dst.GetPixel(5, 1), Grey(20 + 100));
    EXPECT_EQ(dst.GetPixel(4, 2), 0x0000FF);
}

// Wide rows of varied colours and mask values at a fraction both ways, each
// pixel checked against the four-neighbour rule.
TEST(BitmapDrawSubpixel, WideRowsFollowTheFourNeighbourRule) {
    const int w = 23, h = 3;
    auto colour = [](int x, int y) { return (x * 0x0B0D03 + y * 0x300517 + 0x102030) & 0xFFFFFF; };
    auto maskOf = [](int x, int y) { return (x * 53 + y * 91) % 256; };
    auto src = MakeImage(w, h, colour);
    src->CreateMask();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) src->MaskAt(x, y) = static_cast<std::uint8_t>(maskOf(x, y));
    src->extraTransparency = 10;
    auto background = [](int x, int y) { return (0x808080 + x * 0x010203 - y * 0x030201) & 0xFFFFFF; };
    auto dst = MakeImage(w + 4, h + 4, background);
    dst->DrawSubpixel(src.get(), 1.75, 2.25);  // ix = 1, iy = 2, fx = 0.75, fy = 0.25
    const int wa = 144, wb = 48, wc = 48, wd = 16;
    auto pixel = [&](int s, int r) { return s < w && r >= 0 ? colour(s, r) : 0; };
    auto transparency = [&](int s, int r) { return s < w && r >= 0 ? maskOf(s, r) : 255; };
    for (int Y = 0; Y < h + 4; ++Y)
        for (int X = 0; X < w + 4; ++X) {
            const int s = X - 1, r = Y - 2;
            int expected = background(X, Y);
            if (s >= 0 && s < w && r >= 0 && r < h) {
                const int v = ((wa * transparency(s, r) + wb * transparency(s + 1, r) + wc * transparency(s, r - 1) +
                                wd * transparency(s + 1, r - 1)) >>
                               8) +
                              10;
                int mixed = 0;
                for (int shift = 0; shift < 24; shift += 8) {
                    auto ch = [&](int c) { return (c >> shift) & 0xFF; };
                    const int in = (wa * ch(pixel(s, r)) + wb * ch(pixel(s + 1, r)) + wc * ch(pixel(s, r - 1)) +
                                    wd * ch(pixel(s + 1, r - 1))) >>
                                   8;
                    const int d = ch(expected);
                    mixed |= (v >= 255 ? d : in + (((d - in) * v) >> 8)) << shift;
                }
                expected = mixed;
            }
            EXPECT_EQ(dst->GetPixel(X, Y), expected) << X << "," << Y;
        }
}

namespace {

// A sprite of `width` x `height` with colours and transparencies from a
// generator: every transparency from 0 to 255 occurs, in runs of all lengths.
// Opaque and clear pixels come in runs of `run` (in tiles of run x run
// pixels beyond 5, so that whole blocks of both rows are opaque or clear).
std::unique_ptr<OBitmap> NoisySprite(int width, int height, std::uint32_t seed, int run = 5) {
    auto sprite = std::make_unique<OBitmap>(width, height);
    sprite->CreateMask();
    std::uint32_t state = seed;
    auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t r = next();
            std::uint8_t* p = sprite->PixelAddress(x, y);
            p[0] = r >> 8 & 0xFF, p[1] = r >> 16 & 0xFF, p[2] = r >> 24;
            // Mostly whole runs of opaque or clear pixels, some of every value.
            const int kind = (x / run + (run > 5 ? y / run : y)) % 4;
            sprite->MaskAt(x, y) = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<std::uint8_t>(r >> 3);
        }
    return sprite;
}

std::vector<std::uint8_t> Bytes(const OBitmap& bitmap) {
    return {bitmap.Bits(), bitmap.Bits() + static_cast<std::size_t>(bitmap.Stride()) * bitmap.Height()};
}

struct BlitCase {
    int width, height;  // of the sprite
    double x, y;        // where it is drawn on a 40 x 30 destination
    int extra;          // extra transparency
    ORect part;         // part of the sprite drawn; empty rectangle: all of it
    int run = 5;        // of the sprite's opaque and clear pixels (NoisySprite)
};

}  // namespace

// The faster blits against the routines they replaced: every byte of the
// destination the same, for sprite widths on both sides of a 16-pixel block,
// sub-pixel places with every kind of weight, clipping at all four sides,
// parts, and extra transparencies that hide, blend and show everything.
TEST(BitmapBlitsAsBefore, SameBytesAsTheRoutinesTheyReplaced) {
    const BlitCase cases[] = {
        {1, 1, 3.5, 4.25, 0, {}},
        {15, 7, 2.3, 5.7, 0, {}},
        {16, 9, 0.0, 0.0, 0, {}},
        {17, 9, 10.75, 3.5, 0, {}},
        {33, 20, 4.1, 2.9, 0, {}},
        {40, 30, 0.5, 0.5, 0, {}},
        {70, 12, -20.3, 6.6, 0, {}},
        {70, 12, 13.2, -3.4, 0, {}},
        {35, 35, 20.6, 10.1, 0, {}},
        {48, 5, -3.0, 27.9, 0, {}},
        {33, 20, 4.1, 2.9, 1, {}},
        {33, 20, 4.1, 2.9, 100, {}},
        {33, 20, 4.1, 2.9, 254, {}},
        {33, 20, 4.1, 2.9, 255, {}},
        {33, 20, 4.1, 2.9, 300, {}},
        {33, 20, 4.1, 2.9, -40, {}},
        {33, 20, 4.1, 2.9, -300, {}},
        {33, 20, 4.1, 2.9, 0, {3, 2, 30, 19}},
        {33, 20, 4.1, 2.9, 0, {0, 0, 17, 20}},
        {33, 20, 4.1, 2.9, 0, {16, 1, 33, 20}},
        {64, 20, 1.999, 1.001, 0, {}},
        {64, 20, 7.0001, 3.9999, 10, {}},
        // Whole blocks opaque or clear, where the weights' sum (256 at whole
        // places, less at others) and the extra transparency decide alone.
        {48, 30, 3.3, 2.7, 0, {}, 20},
        {48, 30, 3.3, 2.7, 2, {}, 20},
        {48, 30, 3.3, 2.7, 3, {}, 20},
        {48, 30, 3.3, 2.7, -1, {}, 20},
        {48, 30, 3.3, 2.7, 255, {}, 20},
        {48, 30, 3.3, 2.7, -300, {}, 20},
        {48, 30, 5.0, 3.0, 0, {}, 20},
        {48, 30, 5.0, 3.0, -1, {}, 20},
        {48, 30, -4.5, 0.5, 1, {}, 20},
        {40, 30, 0.0, 0.0, 0, {}, 32},
        {48, 30, 3.3, 2.7, 1, {}, 20},
        {48, 30, 5.0, 3.0, 1, {}, 20},
    };
    int index = 0;
    for (const BlitCase& c : cases) {
        auto sprite = NoisySprite(c.width, c.height, 17u + static_cast<std::uint32_t>(index), c.run);
        sprite->extraTransparency = c.extra;
        const ORect* part = c.part.Empty() ? nullptr : &c.part;
        auto fresh = [&] {
            auto d = NoisySprite(40, 30, 99);  // a busy destination
            return d;
        };
        auto mine = fresh(), old = fresh();
        mine->DrawSubpixel(sprite.get(), c.x, c.y, part);
        replaced::DrawSubpixel(*old, sprite.get(), c.x, c.y, part);
        EXPECT_EQ(Bytes(*mine), Bytes(*old)) << "sub-pixel case " << index;
        mine = fresh(), old = fresh();
        const int ix = static_cast<int>(std::floor(c.x)), iy = static_cast<int>(std::floor(c.y));
        mine->Draw(sprite.get(), ix, iy, part);
        if (c.extra < 255) replaced::DrawMasked(*old, sprite.get(), ix, iy, part);
        EXPECT_EQ(Bytes(*mine), Bytes(*old)) << "masked case " << index;
        ++index;
    }
}

// The row routine the processor runs (the wide one where it has it) against
// the narrow one every build has: the same bytes for rows of every length
// around the blocks of sixteen, with and without a last column at the
// source's edge, for weights of whole and split places and for extra
// transparencies that hide, blend and show. Rows of mixed, opaque and clear
// pixels, so that every way through a block is taken.
TEST(BitmapBlitsAsBefore, TheWideSubpixelRowGivesTheNarrowOnesBytes) {
    using namespace bitmap_detail;
    if (!kSubpixelRowWide) GTEST_SKIP() << "this build has no wide row routine";
    std::uint32_t state = 5;
    auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    constexpr int kMost = 80;
    // Room for the reads one pixel and one vector past the last.
    std::vector<std::uint8_t> row((kMost + 1) * 3 + 16), above(row.size()), rowMask(kMost + 17), aboveMask(kMost + 17);
    const SubpixelWeights weightsOf[] = {
        {0, 256, 0, 0}, {144, 48, 48, 16}, {0, 192, 0, 64}, {63, 63, 63, 63}, {200, 0, 50, 0}};
    int rows = 0;
    for (int width = 1; width <= kMost; ++width)
        for (const SubpixelWeights& w : weightsOf)
            for (int extra : {-300, -1, 0, 1, 3, 100, 255})
                for (bool lastAtEdge : {false, true}) {
                    const int kind = static_cast<int>(next() >> 29);  // mostly runs, sometimes all one
                    for (std::size_t k = 0; k < row.size(); ++k) row[k] = static_cast<std::uint8_t>(next() >> 24);
                    for (std::size_t k = 0; k < above.size(); ++k) above[k] = static_cast<std::uint8_t>(next() >> 24);
                    for (auto* mask : {&rowMask, &aboveMask})
                        for (std::size_t k = 0; k < mask->size(); ++k) {
                            const int run = static_cast<int>(k / 7 + kind) % 4;
                            (*mask)[k] = kind == 6   ? 0
                                         : kind == 7 ? 255
                                         : run == 0  ? 0
                                         : run == 1  ? 255
                                                     : static_cast<std::uint8_t>(next() >> 24);
                        }
                    std::vector<std::uint8_t> narrow(static_cast<std::size_t>(width) * 3 + 4);
                    for (auto& byte : narrow) byte = static_cast<std::uint8_t>(next() >> 24);
                    std::vector<std::uint8_t> wide = narrow;
                    kSubpixelRowNarrow(row.data(), rowMask.data(), above.data(), aboveMask.data(), width, lastAtEdge, w,
                                       extra, narrow.data());
                    kSubpixelRowWide(row.data(), rowMask.data(), above.data(), aboveMask.data(), width, lastAtEdge, w,
                                     extra, wide.data());
                    ASSERT_EQ(narrow, wide) << "width " << width << ", weights " << w.a << " " << w.b << " " << w.c
                                            << " " << w.d << ", extra " << extra << ", edge " << lastAtEdge;
                    ++rows;
                }
    EXPECT_GT(rows, 5000);
}

// The shrinking resampler sums each source row across before it takes the
// row weights; the pictures must come out byte for byte as before, for every
// size the game's sprite sets take from their 136-pixel pictures and for
// shapes that are not square.
TEST(BitmapBlitsAsBefore, ShrinkingGivesTheSameBytesAsBefore) {
    auto source = NoisySprite(136, 136, 5);
    std::vector<std::pair<int, int>> sizes;
    for (int n = 1; n < 136; ++n) sizes.push_back({n, n});
    sizes.insert(sizes.end(), {{136, 7}, {3, 136}, {50, 37}, {135, 1}});
    for (auto [w, h] : sizes) {
        auto mine = source->Scale(w, h);
        auto old = replaced::Shrunk(*source, w, h);
        ASSERT_TRUE(mine && old);
        bool same = true;
        for (int y = 0; y < h && same; ++y)
            same = std::memcmp(mine->PixelAddress(1, y + 1), old->PixelAddress(0, y),
                               static_cast<std::size_t>(w) * 3) == 0;
        EXPECT_TRUE(same) << w << " x " << h;
    }
}
