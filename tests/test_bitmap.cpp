/*
 * Checks the bitmap class from the outside: how pixels and masks lie in memory, how copies share
 * them, and what drawing writes under clipping, colour keying, masks and extra transparency. The
 * drawing tests mostly build a small source with MakeImage, draw it onto a destination of known
 * colour, and compare what GetPixel reads back with a rule worked out in the test. Accessors count
 * rows from the top while memory holds them bottom-up, so the layout tests index the raw bytes
 * directly. Each test makes its own bitmaps and depends on no other test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "bitmap_images.h"

using namespace bitmap_test;

TEST(BitmapCreate, LaysOutBottomUpRowsWithASpareRow) {
    OBitmap b;
    EXPECT_FALSE(b.HasImage());
    ASSERT_TRUE(b.Create(3, 2, 0xA4A4FC));
    // Rows are padded to a multiple of four bytes: 3 pixels take 9 bytes, rounded up to 12. Two
    // image rows and the spare one therefore fill 36 bytes, and the spare row starts at byte 24.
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

// Create without a colour paints with the fillColour already set. A failed Create also drops the
// image that was there before, so a caller can't go on using the old pixels after a false result.
TEST(BitmapCreate, ColourMinusOneKeepsTheFillColourAndBadSizesFail) {
    OBitmap b;
    b.fillColour = 0x123456;
    ASSERT_TRUE(b.Create(4, 4));
    EXPECT_EQ(b.GetPixel(3, 3), 0x123456);
    // Four pixels take exactly 12 bytes, so this row has no padding, yet its stride equals that of
    // the 3-pixel row above.
    EXPECT_EQ(b.Stride(), 12);
    EXPECT_FALSE(b.Create(0, 5));
    EXPECT_FALSE(b.HasImage());
    EXPECT_FALSE(b.Create(-3, 5));
    // About 3 * 10^10 bytes, more than a 32-bit size can hold, so the size has to be refused
    // rather than wrapped to a small buffer.
    EXPECT_FALSE(b.Create(100000, 100000));
    EXPECT_FALSE(b.HasImage());
}

TEST(BitmapFill, ClipsTheRectangleToTheImage) {
    OBitmap b;
    ASSERT_TRUE(b.Create(5, 4, 0));
    b.fillColour = 0xFF0000;
    // Right and bottom are exclusive. Clipped to the 5 x 4 image, this leaves columns 0 to 1 and
    // rows 2 to 3.
    ORect r{-3, 2, 2, 10};
    b.Fill(&r);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(b.GetPixel(x, y), (x < 2 && y >= 2) ? 0xFF0000 : 0) << x << "," << y;
    ORect outside{10, 10, 20, 20};
    b.fillColour = 0x00FF00;
    b.Fill(&outside);
    // Left exceeds right here, so the rectangle counts as empty; its edges are not swapped.
    ORect inverted{3, 3, 1, 1};
    b.Fill(&inverted);
    EXPECT_EQ(b.GetPixel(4, 0), 0);
    EXPECT_EQ(b.GetPixel(2, 2), 0);
}

// A copy refers to the same pixel store and takes over the drawing fields, while frameCommand and
// argument1 start again at 0. Create gives the bitmap it is called on a store of its own, so the
// other user's size and pixels stay valid, and destroying one user does not disturb the other.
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
    // Mask rows have no padding: 5 bytes for each of the 3 image rows and the spare one, plus the
    // extra byte, make 21.
    EXPECT_EQ(b.store->mask.size(), 5u * 4 + 1);
    for (std::uint8_t v : b.store->mask) EXPECT_EQ(v, 255);
    b.MaskAt(1, 0) = 7;  // image row 0 is mask row 2
    EXPECT_EQ(b.store->mask[2 * 5 + 1], 7);
}

// Colours fill only the low 24 bits, so -1 can't equal a real pixel. The same value comes back for
// a bitmap without an image, which makes GetPixel usable without a check beforehand.
TEST(BitmapGetPixel, OutsideTheImageMatchesNoColour) {
    OBitmap b(2, 2);
    EXPECT_EQ(b.GetPixel(-1, 0), -1);
    EXPECT_EQ(b.GetPixel(2, 0), -1);
    EXPECT_EQ(b.GetPixel(0, 2), -1);
    OBitmap empty;
    EXPECT_EQ(empty.GetPixel(0, 0), -1);
    EXPECT_EQ(empty.Bits(), nullptr);
}

TEST(BitmapDraw, NegativeOffsetCopiesTheOverlappingCorner) {
    auto src = MakeImage(10, 10, Coded);
    OBitmap dst;
    ASSERT_TRUE(dst.Create(20, 20, 0));
    // Source pixel (5, 5) lands on destination (0, 0), so only the lower right 5 x 5 corner of the
    // source is visible.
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
            const bool inside =
                x >= c.expected.left && x < c.expected.right && y >= c.expected.top && y < c.expected.bottom;
            // Subtracting the position gives the source pixel. With PartInside at (0, 0),
            // destination (1, 2) must show source (1, 2), not the part's own first pixel moved to
            // the corner.
            EXPECT_EQ(dst.GetPixel(x, y), inside ? Coded(x - c.x, y - c.y) : 0) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Rectangles, BitmapDrawClip,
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

// Every blit mode at positions and parts around the edges of small images:
// nothing outside the clipped rectangle changes, and (in the sanitizer
// build) nothing outside either buffer is read or written.
TEST(BitmapDraw, EveryModeStaysInsideTheClippedRectangle) {
    // A fixed seed makes the 400 rounds identical on each run, so the round number in a failure
    // message is enough to reproduce it.
    std::uint32_t seed = 12345;
    auto next = [&](int n) {
        seed = seed * 1103515245 + 12345;
        // The upper bits are used because the low bits of such a generator repeat after short
        // periods. n must be positive; the result is 0 to n - 1.
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
    };
    for (int round = 0; round < 400; ++round) {
        const int sw = 1 + next(20), sh = 1 + next(6), dw = 1 + next(9), dh = 1 + next(6);
        auto src = MakeImage(sw, sh, Coded);
        const int mode = next(4);  // keyed, blended, masked, sub-pixel
        if (mode >= 2) {
            src->CreateMask();
            for (int y = 0; y < sh; ++y)
                for (int x = 0; x < sw; ++x) src->MaskAt(x, y) = static_cast<std::uint8_t>(next(3) * 127);
        }
        src->extraTransparency = mode == 1 ? 100 : 0;
        OBitmap dst;
        ASSERT_TRUE(dst.Create(dw, dh, 0x0000FF));
        // x runs from -sw - 2 to dw + 1, so the source can lie wholly beyond either side as well
        // as across an edge; y does the same vertically.
        const int x = next(sw + dw + 4) - sw - 2, y = next(sh + dh + 4) - sh - 2;
        // Each edge is drawn separately from -2 to one past the source's size, so parts may stick
        // out, be empty or be inverted.
        ORect part{next(sw + 4) - 2, next(sh + 4) - 2, next(sw + 4) - 2, next(sh + 4) - 2};
        const bool usePart = next(2);
        const double fx = next(4) / 4.0;
        if (mode == 3)
            dst.DrawSubpixel(src.get(), x - fx, y, usePart ? &part : nullptr);
        else
            dst.Draw(src.get(), x, y, usePart ? &part : nullptr);
        // DrawSubpixel floors its position: x = 3 with fx = 0.25 gives 2.75, which starts at
        // column 2. With fx = 0 the column is x itself.
        const int ix = mode == 3 && fx > 0 ? x - 1 : x;
        ORect area{ix, y, ix + sw, y + sh};
        if (usePart)
            area = {ix + std::max(part.left, 0), y + std::max(part.top, 0), ix + std::min(part.right, sw),
                    y + std::min(part.bottom, sh)};
        for (int py = 0; py < dh; ++py)
            for (int px = 0; px < dw; ++px) {
                // Pixels inside the area are skipped since their colour depends on the mode. An
                // inverted part gives an area that contains no pixel, so the whole destination is
                // then checked.
                if (px >= area.left && px < area.right && py >= area.top && py < area.bottom) continue;
                ASSERT_EQ(dst.GetPixel(px, py), 0x0000FF) << "round " << round << " at " << px << "," << py;
            }
    }
}

// An empty or null source leaves the destination as it was, here the white of a new 4 x 4 bitmap,
// and drawing onto an empty destination does not create an image in it.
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
    // Writing -1 to the field turns colour keying off, whereas SetTransparentColour(-1) samples
    // the top-left pixel. The two are not interchangeable.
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

// With a mask, v is mask plus extra: 0 copies the source, 255 or more keeps the destination, and
// values between give src + floor((dst - src) * v / 256). Without a mask, 255 is still blended: 0
// over 255 gives 255 * 255 / 256, rounded down to 254. An extra of 300 must leave the destination
// at 100; the bare formula would overshoot to 117.
INSTANTIATE_TEST_SUITE_P(
    Modes, BitmapDrawBlend,
    ::testing::Values(
        BlendCase{"MaskOpaque", 200, 100, 0, 0, 200}, BlendCase{"MaskTransparent", 200, 100, 255, 0, 100},
        BlendCase{"ExtraHalfUp", 200, 100, 0, 128, 150}, BlendCase{"ExtraHalfDown", 100, 200, 0, 128, 150},
        BlendCase{"MaskAndExtraReach255", 200, 100, 254, 1, 100},
        BlendCase{"MaskQuarter", 0, 255, 64, 0, 63},      // 0 + floor(255 * 64 / 256)
        BlendCase{"MaskRoundsDown", 255, 0, 64, 0, 191},  // 255 + floor(-255 * 64 / 256)
        BlendCase{"MaskNearlyTransparent", 0, 200, 254, 0, 198}, BlendCase{"NoMaskExtraHalf", 200, 100, -1, 128, 150},
        BlendCase{"NoMaskExtra255", 0, 256 - 1, -1, 255, 254}, BlendCase{"NoMaskExtraHuge", 0, 100, -1, 300, 100}),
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
    auto mask = [](int x, int y) {
        // The middle stretch yields 1 to 254, so with no extra transparency each pixel in it is
        // blended. An extra of 20 turns the opaque start into a blend too, and makes mask values
        // from 235 up fully transparent.
        return x < 3 ? 0 : x < 40 ? (x * 37 + y * 11) % 254 + 1 : x < 45 ? 255 : (x * 7) % 256;
    };
    auto src = MakeImage(w, 2, [](int x, int y) { return (x * 0x0B0D03 + y * 0x300517) & 0xFFFFFF; });
    src->CreateMask();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < w; ++x) src->MaskAt(x, y) = static_cast<std::uint8_t>(mask(x, y));
    for (int extra : {0, 20}) {
        auto dstColour = [](int x, int y) { return (0xFFFFFF - x * 0x030507 - y * 0x1F0000) & 0xFFFFFF; };
        // Three columns wider than the source, which is drawn at column 1, so there are untouched
        // columns on both sides to check afterwards.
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
                    // The shift rounds a negative product down, not towards zero: sc = 255, dc =
                    // 0, v = 64 gives -16320 >> 8 = -64 and so 191. A division by 256 would give
                    // 192.
                    const int c = v == 0 ? sc : v >= 255 ? dc : sc + (((dc - sc) * v) >> 8);
                    expected |= c << shift;
                }
                EXPECT_EQ(dst->GetPixel(x + 1, y), expected) << x << "," << y << " extra " << extra;
            }
        EXPECT_EQ(dst->GetPixel(0, 0), dstColour(0, 0));
        EXPECT_EQ(dst->GetPixel(w + 1, 1), dstColour(w + 1, 1));
    }
}
