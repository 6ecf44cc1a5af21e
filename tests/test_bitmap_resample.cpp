/*
 * Checks the operations that compute new pixels from old ones: scaling, 2 x 2 smoothing, and
 * deriving a mask from two renderings of one picture. Scale returns a new bitmap or null, Smooth
 * writes into the bitmap it is called on, and MakeMaskFromPair changes the black rendering in
 * place. Scaled and smoothed results carry a one-pixel frame in the source's fill colour, so
 * expected pixels are offset by one from the picture's own coordinates.
 */
#include <gtest/gtest.h>

#include "bitmap_images.h"

using namespace bitmap_test;

TEST(BitmapScale, ShrinksByAreaAveragingInsideAFillColourBorder) {
    // 5 x 5 blocks: block (i, j) is uniformly grey 2 * (i + 8 * j), block
    // (7, 7) is white.
    auto src =
        MakeImage(40, 40, [](int x, int y) { return x >= 35 && y >= 35 ? 0xFFFFFF : Grey(2 * (x / 5 + 8 * (y / 5))); });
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
            // 819 is 4096 / 5 rounded down, so the 25 weights add up to slightly less than 2^24
            // and white comes out as 254. The arithmetic must be unsigned: for v = 255 the product
            // is about 4.28 * 10^9, which fits 32 bits unsigned but not signed.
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
            // Target column x covers source columns 2x and 2x + 1. For x = 1, y = 2 that is (40 +
            // 60) / 2 + 100 = 150.
            const int mean = (20 * (2 * x) + 20 * (2 * x + 1)) / 2 + (y >= 2 ? 100 : 0);
            // One level of tolerance allows for the fixed-point weights rounding down. The low
            // byte is enough because the pixels are grey.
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
    // Unlike Scale, Smooth sets no transparent colour, so its frame is drawn like other pixels.
    EXPECT_EQ(out.GetTransparentColour(), -1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool inner = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            // Output (x, y) averages source columns x - 1 and x and rows y - 1 and y, which leaves
            // two averages per axis from three pixels. On the frame this value is meaningless and
            // is not used.
            const int mean = (40 * (x - 1) + 40 * x) / 2 + (4 * (y - 1) + 4 * y) / 2;
            EXPECT_EQ(out.GetPixel(x, y), inner ? Grey(mean) : 0x0000FF) << x << "," << y;
        }
    // Smoothing a bitmap into itself reads the old pixels.
    src->Smooth(src.get());
    // (0 + 40 + 4 + 44) / 4 = 22, taken from the source as it was before the call.
    EXPECT_EQ(src->GetPixel(1, 1), Grey(22));
}

// The difference between the renderings over white and over black is the transparency, and 255
// minus it is the opacity by which the black one's colours are divided. Pixel 0 has 138 - 10 =
// 128, leaving opacity 127. Pixel 2 has opacity 0, where no division is possible, so its colour
// stays.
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

// A refusal must leave the black image untouched: no mask is attached and its colours stay the
// same.
TEST(BitmapMakeMaskFromPair, RefusesDifferentSizes) {
    auto black = MakeImage(4, 2, Coded);
    auto white = MakeImage(4, 3, Coded);
    EXPECT_FALSE(black->MakeMaskFromPair(white.get()));
    EXPECT_FALSE(black->MakeMaskFromPair(nullptr));
    EXPECT_FALSE(black->HasMask());
    EXPECT_EQ(black->GetPixel(1, 1), Coded(1, 1));
}
