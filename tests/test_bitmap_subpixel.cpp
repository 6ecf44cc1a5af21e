#include <gtest/gtest.h>

#include <cmath>

#include "bitmap_images.h"

using namespace bitmap_test;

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
