#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "graphics/bitmap.h"
#include "test_support.h"

namespace {

// A w x h bitmap whose pixel (x, y) is colour(x, y).
std::unique_ptr<OBitmap> MakeImage(int w, int h, const std::function<int(int, int)>& colour) {
    auto bitmap = std::make_unique<OBitmap>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int c = colour(x, y);
            std::uint8_t* p = bitmap->PixelAddress(x, y);
            p[0] = c & 0xFF, p[1] = (c >> 8) & 0xFF, p[2] = (c >> 16) & 0xFF;
        }
    return bitmap;
}

int Grey(int v) { return v * 0x010101; }

// A colour that tells every pixel of a small image apart.
int Coded(int x, int y) { return 0x100000 + y * 0x100 + x; }

}  // namespace

// --- Create, Fill, Share ------------------------------------------------------

TEST(BitmapCreate, LaysOutBottomUpRowsWithASpareRow) {
    OBitmap b;
    EXPECT_FALSE(b.HasImage());
    ASSERT_TRUE(b.Create(3, 2, 0xA4A4FC));
    EXPECT_EQ(b.Stride(), 12);
    EXPECT_EQ(b.fillColour, 0xA4A4FC);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(b.GetPixel(x, y), 0xA4A4FC);
    // Image row 0 is memory row 1 (height - 1 - y); memory row 2 is the spare row.
    EXPECT_EQ(b.PixelAddress(0, 0), b.Bits() + 12);
    EXPECT_EQ(b.PixelAddress(0, 1), b.Bits());
    for (int i = 24; i < 36; ++i) EXPECT_EQ(b.Bits()[i], 0) << "spare row byte " << i;
    EXPECT_EQ(b.Bits()[0], 0xFC);  // blue first
    EXPECT_EQ(b.Bits()[2], 0xA4);
}

TEST(BitmapCreate, ColourMinusOneKeepsTheFillColourAndBadSizesFail) {
    OBitmap b;
    b.fillColour = 0x123456;
    ASSERT_TRUE(b.Create(4, 4));
    EXPECT_EQ(b.GetPixel(3, 3), 0x123456);
    EXPECT_EQ(b.Stride(), 12);
    EXPECT_FALSE(b.Create(0, 5));
    EXPECT_FALSE(b.HasImage());
    EXPECT_FALSE(b.Create(-3, 5));
    EXPECT_FALSE(b.Create(100000, 100000));
    EXPECT_FALSE(b.HasImage());
}

TEST(BitmapFill, ClipsTheRectangleToTheImage) {
    OBitmap b;
    ASSERT_TRUE(b.Create(5, 4, 0));
    b.fillColour = 0xFF0000;
    ORect r{-3, 2, 2, 10};
    b.Fill(&r);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(b.GetPixel(x, y), (x < 2 && y >= 2) ? 0xFF0000 : 0) << x << "," << y;
    ORect outside{10, 10, 20, 20};
    b.fillColour = 0x00FF00;
    b.Fill(&outside);
    ORect inverted{3, 3, 1, 1};
    b.Fill(&inverted);
    EXPECT_EQ(b.GetPixel(4, 0), 0);
    EXPECT_EQ(b.GetPixel(2, 2), 0);
}

TEST(BitmapShare, SharesPixelsAndDrawingFieldsButNotTheFrameCommand) {
    OBitmap a;
    ASSERT_TRUE(a.Create(4, 4, 0x111111));
    a.xOffset = 3, a.yOffset = -2, a.extraTransparency = 40, a.transparentColour = 0x111111;
    a.frameCommand = 5, a.argument1 = 6;
    auto copy = std::make_unique<OBitmap>(a);
    EXPECT_EQ(copy->Bits(), a.Bits());
    EXPECT_EQ(copy->xOffset, 3);
    EXPECT_EQ(copy->yOffset, -2);
    EXPECT_EQ(copy->extraTransparency, 40);
    EXPECT_EQ(copy->transparentColour, 0x111111);
    EXPECT_EQ(copy->frameCommand, 0);
    EXPECT_EQ(copy->argument1, 0);
    EXPECT_FALSE(copy->Share(nullptr));
    // Re-creating one user leaves the other with the old pixels.
    ASSERT_TRUE(a.Create(2, 2, 0x222222));
    EXPECT_EQ(copy->Width(), 4);
    EXPECT_EQ(copy->GetPixel(3, 3), 0x111111);
    copy.reset();
    EXPECT_EQ(a.GetPixel(1, 1), 0x222222);
}

TEST(BitmapTransparentColour, MinusOneTakesTheTopLeftPixel) {
    auto b = MakeImage(3, 3, [](int x, int y) { return x == 0 && y == 0 ? 0xA4A4FC : 0x00FF00; });
    b->SetTransparentColour(-1);
    EXPECT_EQ(b->GetTransparentColour(), 0xA4A4FC);
    b->SetTransparentColour(0x123456);
    EXPECT_EQ(b->GetTransparentColour(), 0x123456);
}

TEST(BitmapMask, IsCreatedTransparentWithASpareRowAndOneExtraByte) {
    OBitmap b(5, 3);
    EXPECT_FALSE(b.HasMask());
    b.CreateMask();
    ASSERT_TRUE(b.HasMask());
    EXPECT_EQ(b.store->mask.size(), 5u * 4 + 1);
    for (std::uint8_t v : b.store->mask) EXPECT_EQ(v, 255);
    b.MaskAt(1, 0) = 7;  // image row 0 is mask row 2
    EXPECT_EQ(b.store->mask[2 * 5 + 1], 7);
}

TEST(BitmapGetPixel, OutsideTheImageMatchesNoColour) {
    OBitmap b(2, 2);
    EXPECT_EQ(b.GetPixel(-1, 0), -1);
    EXPECT_EQ(b.GetPixel(2, 0), -1);
    EXPECT_EQ(b.GetPixel(0, 2), -1);
    OBitmap empty;
    EXPECT_EQ(empty.GetPixel(0, 0), -1);
    EXPECT_EQ(empty.Bits(), nullptr);
}

// --- Draw ---------------------------------------------------------------------

TEST(BitmapDraw, NegativeOffsetCopiesTheOverlappingCorner) {
    auto src = MakeImage(10, 10, Coded);
    OBitmap dst;
    ASSERT_TRUE(dst.Create(20, 20, 0));
    dst.Draw(src.get(), -5, -5);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(dst.GetPixel(x, y), x < 5 && y < 5 ? Coded(x + 5, y + 5) : 0) << x << "," << y;
}

// Rectangles partly or wholly outside either bitmap: only the overlap is drawn
// (the sanitizer build checks that no byte outside is touched).
struct ClipCase {
    const char* name;
    int x, y;
    ORect part;
    bool usePart;
    ORect expected;  // destination pixels written, in destination coordinates
};

class BitmapDrawClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(BitmapDrawClip, DrawsOnlyTheOverlap) {
    const ClipCase& c = GetParam();
    auto src = MakeImage(6, 5, Coded);
    OBitmap dst;
    ASSERT_TRUE(dst.Create(8, 7, 0));
    dst.Draw(src.get(), c.x, c.y, c.usePart ? &c.part : nullptr);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= c.expected.left && x < c.expected.right && y >= c.expected.top &&
                                y < c.expected.bottom;
            EXPECT_EQ(dst.GetPixel(x, y), inside ? Coded(x - c.x, y - c.y) : 0) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, BitmapDrawClip,
    ::testing::Values(ClipCase{"Whole", 1, 1, {}, false, {1, 1, 7, 6}},
                      ClipCase{"PastRightAndBottom", 5, 4, {}, false, {5, 4, 8, 7}},
                      ClipCase{"PastLeftAndTop", -4, -3, {}, false, {0, 0, 2, 2}},
                      ClipCase{"WhollyRight", 8, 0, {}, false, {}},
                      ClipCase{"WhollyBelow", 0, 7, {}, false, {}},
                      ClipCase{"WhollyLeft", -6, 0, {}, false, {}},
                      ClipCase{"WhollyAbove", 0, -5, {}, false, {}},
                      ClipCase{"FarAway", -2000000000, 2000000000, {}, false, {}},
                      ClipCase{"PartInside", 0, 0, {1, 2, 4, 4}, true, {1, 2, 4, 4}},
                      ClipCase{"PartPastTheSource", 2, 2, {-3, -3, 100, 100}, true, {2, 2, 8, 7}},
                      ClipCase{"PartOutsideTheSource", 0, 0, {7, 0, 12, 5}, true, {}},
                      ClipCase{"PartInverted", 0, 0, {4, 4, 1, 1}, true, {}},
                      ClipCase{"PartShiftedOut", -3, 0, {0, 0, 3, 5}, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BitmapDraw, EmptyBitmapsDrawNothing) {
    OBitmap empty, dst(4, 4);
    dst.Draw(&empty, 0, 0);
    dst.Draw(nullptr, 0, 0);
    EXPECT_EQ(dst.GetPixel(0, 0), 0xFFFFFF);
    auto src = MakeImage(2, 2, Coded);
    empty.Draw(src.get(), 0, 0);
    EXPECT_FALSE(empty.HasImage());
}

TEST(BitmapDraw, SkipsTheTransparentColourAndCopiesAllWithoutOne) {
    auto src = MakeImage(4, 1, [](int x, int) { return x % 2 ? 0xA4A4FC : 0x102030; });
    OBitmap dst(4, 1);
    src->SetTransparentColour(-1);  // top-left is 0x102030
    dst.Draw(src.get(), 0, 0);
    EXPECT_EQ(dst.GetPixel(0, 0), 0xFFFFFF);
    EXPECT_EQ(dst.GetPixel(1, 0), 0xA4A4FC);
    src->transparentColour = -1;
    dst.Draw(src.get(), 0, 0);
    EXPECT_EQ(dst.GetPixel(0, 0), 0x102030);
    EXPECT_EQ(dst.GetPixel(2, 0), 0x102030);
}

TEST(BitmapDraw, SetTransparentColourMinusOneHidesEveryPixelOfTheTopLeftColour) {
    auto src = MakeImage(5, 5, [](int x, int y) { return (x + y) % 3 ? 0xA4A4FC : 0x0000FF; });
    src->SetTransparentColour(-1);
    OBitmap dst;
    ASSERT_TRUE(dst.Create(5, 5, 0x123456));
    dst.Draw(src.get(), 0, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(dst.GetPixel(x, y), (x + y) % 3 ? 0xA4A4FC : 0x123456);
}

// One pixel through each blend mode: source and destination grey levels, the
// source's mask value (-1: no mask) and extra transparency.
struct BlendCase {
    const char* name;
    int src, dst, mask, extra, expected;
};

class BitmapDrawBlend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BitmapDrawBlend, MixesSourceAndDestination) {
    const BlendCase& c = GetParam();
    auto src = MakeImage(1, 1, [&](int, int) { return Grey(c.src); });
    auto dst = MakeImage(1, 1, [&](int, int) { return Grey(c.dst); });
    if (c.mask >= 0) {
        src->CreateMask();
        src->MaskAt(0, 0) = static_cast<std::uint8_t>(c.mask);
    }
    src->extraTransparency = c.extra;
    dst->Draw(src.get(), 0, 0);
    EXPECT_EQ(dst->GetPixel(0, 0), Grey(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BitmapDrawBlend,
    ::testing::Values(BlendCase{"MaskOpaque", 200, 100, 0, 0, 200},
                      BlendCase{"MaskTransparent", 200, 100, 255, 0, 100},
                      BlendCase{"ExtraHalfUp", 200, 100, 0, 128, 150},
                      BlendCase{"ExtraHalfDown", 100, 200, 0, 128, 150},
                      BlendCase{"MaskAndExtraReach255", 200, 100, 254, 1, 100},
                      BlendCase{"MaskQuarter", 0, 255, 64, 0, 63},          // 0 + floor(255 * 64 / 256)
                      BlendCase{"MaskRoundsDown", 255, 0, 64, 0, 191},      // 255 + floor(-255 * 64 / 256)
                      BlendCase{"MaskNearlyTransparent", 0, 200, 254, 0, 198},
                      BlendCase{"NoMaskExtraHalf", 200, 100, -1, 128, 150},
                      BlendCase{"NoMaskExtra255", 0, 256 - 1, -1, 255, 254},
                      BlendCase{"NoMaskExtraHuge", 0, 100, -1, 300, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BitmapDraw, MaskedSpriteBlendsEachChannelOnItsOwn) {
    auto src = MakeImage(3, 1, [](int, int) { return 0xC864FF; });
    auto dst = MakeImage(3, 1, [](int, int) { return 0x64C800; });
    src->CreateMask();
    src->MaskAt(0, 0) = 0;
    src->MaskAt(1, 0) = 128;
    src->MaskAt(2, 0) = 255;
    dst->Draw(src.get(), 0, 0);
    EXPECT_EQ(dst->GetPixel(0, 0), 0xC864FF);
    EXPECT_EQ(dst->GetPixel(1, 0), 0x96967F);  // (200+100)/2, (100+200)/2, 255 + floor(-255/2)
    EXPECT_EQ(dst->GetPixel(2, 0), 0x64C800);
}

TEST(BitmapDraw, LongRowsOfMixedMaskValuesMatchThePerPixelRule) {
    // Runs of opaque, clear and blended pixels of every length, with and
    // without extra transparency.
    const int w = 61;
    auto mask = [](int x, int y) { return x < 3 ? 0 : x < 40 ? (x * 37 + y * 11) % 254 + 1 : x < 45 ? 255 : (x * 7) % 256; };
    auto src = MakeImage(w, 2, [](int x, int y) { return (x * 0x0B0D03 + y * 0x300517) & 0xFFFFFF; });
    src->CreateMask();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < w; ++x) src->MaskAt(x, y) = static_cast<std::uint8_t>(mask(x, y));
    for (int extra : {0, 20}) {
        auto dstColour = [](int x, int y) { return (0xFFFFFF - x * 0x030507 - y * 0x1F0000) & 0xFFFFFF; };
        auto dst = MakeImage(w + 3, 2, dstColour);
        src->extraTransparency = extra;
        dst->Draw(src.get(), 1, 0);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < w; ++x) {
                const int v = mask(x, y) + extra;
                const int s = src->GetPixel(x, y), d = dstColour(x + 1, y);
                int expected = 0;
                for (int shift = 0; shift < 24; shift += 8) {
                    const int sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                    const int c = v == 0 ? sc : v >= 255 ? dc : sc + (((dc - sc) * v) >> 8);
                    expected |= c << shift;
                }
                EXPECT_EQ(dst->GetPixel(x + 1, y), expected) << x << "," << y << " extra " << extra;
            }
        EXPECT_EQ(dst->GetPixel(0, 0), dstColour(0, 0));
        EXPECT_EQ(dst->GetPixel(w + 1, 1), dstColour(w + 1, 1));
    }
}

// --- DrawSubpixel -------------------------------------------------------------

namespace {

// An opaque masked source whose pixel (x, y) is grey 10 * x + 100 * y.
std::unique_ptr<OBitmap> MakeMaskedRamp(int w, int h) {
    auto src = MakeImage(w, h, [](int x, int y) { return Grey(10 * x + 100 * y); });
    src->CreateMask();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) src->MaskAt(x, y) = 0;
    return src;
}

}  // namespace

TEST(BitmapDrawSubpixel, WholePositionTakesTheRightNeighbour) {
    auto src = MakeMaskedRamp(4, 2);
    OBitmap dst;
    ASSERT_TRUE(dst.Create(12, 12, 0x0000FF));
    dst.DrawSubpixel(src.get(), 3.0, 7.0);
    for (int r = 0; r < 2; ++r) {
        for (int s = 0; s < 3; ++s) EXPECT_EQ(dst.GetPixel(3 + s, 7 + r), Grey(10 * (s + 1) + 100 * r)) << s << "," << r;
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
    const int interpolated = (128 * 10) >> 8;                            // 5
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

// --- Scale, Smooth, MakeMaskFromPair -----------------------------------------

TEST(BitmapScale, ShrinksByAreaAveragingInsideAFillColourBorder) {
    // 5 x 5 blocks: block (i, j) is uniformly grey 10 * (i + 5 * j), block
    // (7, 7) is white.
    auto src = MakeImage(40, 40, [](int x, int y) { return x >= 35 && y >= 35 ? 0xFFFFFF : Grey(2 * (x / 5 + 8 * (y / 5))); });
    src->fillColour = 0x00FF00;
    std::unique_ptr<OBitmap> out = src->Scale(8, 8);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Width(), 10);
    EXPECT_EQ(out->Height(), 10);
    EXPECT_EQ(out->GetTransparentColour(), 0x00FF00);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(out->GetPixel(i, 0), 0x00FF00);
        EXPECT_EQ(out->GetPixel(0, i), 0x00FF00);
        EXPECT_EQ(out->GetPixel(i, 9), 0x00FF00);
        EXPECT_EQ(out->GetPixel(9, i), 0x00FF00);
    }
    // Weight 819 per pixel and axis: 25 * 819 * 819 * v >> 24 loses a little.
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) {
            const unsigned v = (i == 7 && j == 7) ? 255u : 2u * (i + 8 * j);
            EXPECT_EQ(out->GetPixel(1 + i, 1 + j), Grey(static_cast<int>(25u * 819 * 819 * v >> 24))) << i << "," << j;
        }
    EXPECT_EQ(out->GetPixel(8, 8), Grey(254));
}

TEST(BitmapScale, EnlargesBetweenNeighboursAndRefusesZeroSizes) {
    auto src = MakeImage(2, 1, [](int x, int) { return Grey(x ? 200 : 0); });
    EXPECT_FALSE(src->Scale(0, 5));
    EXPECT_FALSE(src->Scale(4, 0));
    EXPECT_FALSE(OBitmap().Scale(4, 4));
    std::unique_ptr<OBitmap> out = src->Scale(3, 1);
    ASSERT_TRUE(out);
    // Target pixel 1 straddles both source pixels: half of each, in 1/4096.
    EXPECT_EQ(out->GetPixel(1, 1), 0);
    EXPECT_EQ(out->GetPixel(2, 1), Grey(100));
    EXPECT_EQ(out->GetPixel(3, 1), Grey(200));
}

TEST(BitmapScale, MixedDirectionsShrinkOneAxisAndEnlargeTheOther) {
    // 8 x 2 to 4 x 4: columns pair up, rows double.
    auto src = MakeImage(8, 2, [](int x, int y) { return Grey(20 * x + (y ? 100 : 0)); });
    std::unique_ptr<OBitmap> out = src->Scale(4, 4);
    ASSERT_TRUE(out);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const int mean = (20 * (2 * x) + 20 * (2 * x + 1)) / 2 + (y >= 2 ? 100 : 0);
            EXPECT_NEAR(out->GetPixel(1 + x, 1 + y) & 0xFF, mean, 1) << x << "," << y;
        }
}

TEST(BitmapSmooth, AveragesTwoByTwoBlocksInsideAFillColourFrame) {
    auto src = MakeImage(3, 3, [](int x, int y) { return Grey(40 * x + 4 * y); });
    src->fillColour = 0x0000FF;
    OBitmap out;
    out.Smooth(src.get());
    ASSERT_EQ(out.Width(), 4);
    ASSERT_EQ(out.Height(), 4);
    EXPECT_EQ(out.GetTransparentColour(), -1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool inner = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            const int mean = (40 * (x - 1) + 40 * x) / 2 + (4 * (y - 1) + 4 * y) / 2;
            EXPECT_EQ(out.GetPixel(x, y), inner ? Grey(mean) : 0x0000FF) << x << "," << y;
        }
    // Smoothing a bitmap into itself reads the old pixels.
    src->Smooth(src.get());
    EXPECT_EQ(src->GetPixel(1, 1), Grey(22));
}

TEST(BitmapMakeMaskFromPair, TakesTheSmallestDifferenceAndUnpremultipliesBlack) {
    const int blacks[] = {Grey(10), 0x00FF00, Grey(255), 0x102030};
    const int whites[] = {Grey(138), 0x00FF00, Grey(0), 0xFFFFFF};
    auto black = MakeImage(4, 1, [&](int x, int) { return blacks[x]; });
    auto white = MakeImage(4, 1, [&](int x, int) { return whites[x]; });
    ASSERT_TRUE(black->MakeMaskFromPair(white.get()));
    ASSERT_TRUE(black->HasMask());
    EXPECT_EQ(black->MaskAt(0, 0), 128);
    EXPECT_EQ(black->GetPixel(0, 0), Grey(10 * 255 / 127));  // 20
    EXPECT_EQ(black->MaskAt(1, 0), 0);
    EXPECT_EQ(black->GetPixel(1, 0), 0x00FF00);
    EXPECT_EQ(black->MaskAt(2, 0), 255);
    EXPECT_EQ(black->GetPixel(2, 0), Grey(255));
    EXPECT_EQ(black->MaskAt(3, 0), 0xFF - 0x30);  // smallest of 0xEF, 0xDF, 0xCF
    EXPECT_EQ(black->GetPixel(3, 0), (0x10 * 255 / 0x30) << 16 | (0x20 * 255 / 0x30) << 8 | 0xFF);
    EXPECT_EQ(black->store->mask.back(), 255);  // the extra byte stays transparent
}

TEST(BitmapMakeMaskFromPair, RefusesDifferentSizes) {
    auto black = MakeImage(4, 2, Coded);
    auto white = MakeImage(4, 3, Coded);
    EXPECT_FALSE(black->MakeMaskFromPair(white.get()));
    EXPECT_FALSE(black->MakeMaskFromPair(nullptr));
    EXPECT_FALSE(black->HasMask());
    EXPECT_EQ(black->GetPixel(1, 1), Coded(1, 1));
}

// --- Text ---------------------------------------------------------------------

// The fake rasterizer draws every character as a solid block `advance` wide
// with a one-pixel background margin on its right and bottom.
class BitmapText : public ::testing::Test {
protected:
    void SetUp() override {
        fake = UseFakePlatform();
        App().textStyle = TextStyle::Make(0x0000FF, 0xFFFF00, TextStyle::kBold, 12, "Courier New");
    }
    plat::FakePlatform fake;
};

TEST_F(BitmapText, FontComesFromTheApplicationStyle) {
    OBitmap b(10, 10);
    int w = 0, h = 0;
    ASSERT_TRUE(b.MeasureText("abc", w, h));
    b.DrawText("abc", 0, 1);
    const plat::FontRequest& font = fake.text->lastFont;
    EXPECT_EQ(font.face, "Courier New");
    EXPECT_EQ(font.pixelHeight, 16);  // 12 points at 96 dots per inch
    EXPECT_TRUE(font.bold);
    EXPECT_FALSE(font.italic);
    EXPECT_FALSE(font.underline);
    EXPECT_EQ(w, 3 * plat::FakeText::Advance(font));
    EXPECT_EQ(h, plat::FakeText::LineHeight(font));
    App().textStyle = TextStyle::Make(0, 0, TextStyle::kItalic | TextStyle::kUnderline);
    b.DrawText("a", 0, 0);
    EXPECT_EQ(fake.text->lastFont.pixelHeight, 13);  // 10 points rounds to 13
    EXPECT_EQ(fake.text->lastFont.face, "Arial");
    EXPECT_TRUE(fake.text->lastFont.italic && fake.text->lastFont.underline);
    EXPECT_FALSE(fake.text->lastFont.bold);
}

TEST_F(BitmapText, FillsTheCellsOpaqueStartingOneRowUp) {
    OBitmap b;
    ASSERT_TRUE(b.Create(30, 30, 0x000000));
    b.DrawText("ab", 2, 5);
    // 16-pixel font, bold: advance 9, line height 20; the cells start at row 4.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            int expected = 0;
            if (x >= 2 && x < 20 && y >= 4 && y < 24) {
                const bool glyph = (x - 2) % 9 != 8 && y < 23;
                expected = glyph ? 0x0000FF : 0xFFFF00;
            }
            EXPECT_EQ(b.GetPixel(x, y), expected) << x << "," << y;
        }
}

TEST_F(BitmapText, ClipsToTheImageAndLeavesTheSpareRow) {
    OBitmap b;
    ASSERT_TRUE(b.Create(6, 4, 0x000000));
    std::vector<std::uint8_t> spare(b.Bits() + 4 * b.Stride(), b.Bits() + 5 * b.Stride());
    b.DrawText("abcdef", -3, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_NE(b.GetPixel(x, y), 0) << x << "," << y;
    EXPECT_EQ(std::vector<std::uint8_t>(b.Bits() + 4 * b.Stride(), b.Bits() + 5 * b.Stride()), spare);
    b.DrawText("abc", 100, 100);
    b.DrawText("abc", -2000000000, -2000000000);
}

TEST_F(BitmapText, NothingWithoutAnImageOrAFont) {
    OBitmap empty;
    int w = -1, h = -1;
    EXPECT_FALSE(empty.MeasureText("abc", w, h));
    empty.DrawText("abc", 0, 0);
    EXPECT_EQ(fake.text->renders, 0);
    fake.text->available = false;
    OBitmap b;
    ASSERT_TRUE(b.Create(20, 20, 0x000000));
    EXPECT_FALSE(b.MeasureText("abc", w, h));
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -1);
    b.DrawText("abc", 0, 0);
    EXPECT_EQ(b.GetPixel(0, 0), 0);
}

// Antialiased edges: partial coverage mixes the text colour into the cell.
struct GreyEdgeText : plat::TextRasterizer {
    bool Render(const plat::FontRequest&, std::string_view, plat::TextImage& out) override {
        out = {3, 1, {0, 128, 255}};
        return true;
    }
    bool Measure(const plat::FontRequest&, std::string_view, int& w, int& h) override {
        w = 3, h = 1;
        return true;
    }
};

TEST_F(BitmapText, CoverageBlendsTheTextColourOverTheBackground) {
    App().platform.text = std::make_unique<GreyEdgeText>();
    App().textStyle = TextStyle::Make(0xFF0000, 0x0000FF);
    OBitmap b(3, 1);
    b.DrawText("x", 0, 1);
    EXPECT_EQ(b.GetPixel(0, 0), 0x0000FF);
    EXPECT_EQ(b.GetPixel(1, 0), 0x80007F);
    EXPECT_EQ(b.GetPixel(2, 0), 0xFF0000);
}

TEST(TextStyleMake, ZeroesAndNoFaceStandForTheDefaults) {
    const TextStyle d = TextStyle::Make(0x123456);
    EXPECT_EQ(d.textColour, 0x123456);
    EXPECT_EQ(d.backgroundColour, 0xFFFFFF);
    EXPECT_EQ(d.size, 10);
    EXPECT_STREQ(d.faceName, "Arial");
    const TextStyle s = TextStyle::Make(0, 0x010203, 7, 24, "A face name longer than thirty-one characters");
    EXPECT_EQ(s.backgroundColour, 0x010203);
    EXPECT_EQ(s.flags, 7);
    EXPECT_EQ(s.size, 24);
    EXPECT_EQ(std::string(s.faceName), "A face name longer than thirty-");
}
