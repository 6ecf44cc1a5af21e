#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/present_convert.h"

namespace {

using plat::PixelRect;

constexpr std::uint32_t kUntouched = 0xDEADBEEF;

// A small image whose every pixel has its own colour, stored as the game
// stores images: BGR bytes, rows bottom-up, rows padded to whole words.
struct TestImage {
    int width, height, stride;
    std::vector<std::uint8_t> bits;
    TestImage(int w, int h)
        : width(w), height(h), stride((w * 3 + 3) & ~3), bits(static_cast<std::size_t>(stride) * h, 0xEE) {
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) {
                std::uint8_t* p = &bits[static_cast<std::size_t>(h - 1 - row) * stride + col * 3];
                const std::uint32_t c = Colour(col, row);
                p[0] = c & 0xFF;
                p[1] = (c >> 8) & 0xFF;
                p[2] = (c >> 16) & 0xFF;
            }
    }
    static std::uint32_t Colour(int col, int row) { return 0x800000u | (row << 8) | (col + 1); }
    plat::PixelImage View() const { return {bits.data(), width, height, stride}; }
};

// A 32-bit target with spare bytes at the end of every row, filled with a
// marker so that any stray write shows.
struct TestTarget {
    int width, height, pitch;
    std::vector<std::uint8_t> bytes;
    TestTarget(int w, int h) : width(w), height(h), pitch(w * 4 + 12), bytes(static_cast<std::size_t>(pitch) * h) {
        for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) std::memcpy(&bytes[i], &kUntouched, 4);
    }
    std::uint32_t At(int x, int y) const {
        std::uint32_t v;
        std::memcpy(&v, &bytes[static_cast<std::size_t>(y) * pitch + x * 4], 4);
        return v;
    }
    plat::XrgbTarget View() { return {bytes.data(), width, height, pitch}; }
};

struct ConvertCase {
    const char* name;
    PixelRect part;
    int x, y;
    PixelRect written;  // in target coordinates; all zero when nothing is
};

void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.name; }

class ConvertToXrgbTest : public testing::TestWithParam<ConvertCase> {};

// The two target layouts: a window surface's XRGB words and a canvas's
// R, G, B, A bytes, each with the word it must hold for an image colour.
struct TargetFormat {
    const char* name;
    PixelRect (*convert)(const plat::PixelImage&, const PixelRect&, int, int, const plat::XrgbTarget&);
    std::uint32_t (*word)(std::uint32_t rgb);
};
constexpr TargetFormat kFormats[] = {
    {"XRGB", plat::ConvertToXrgb, [](std::uint32_t rgb) { return rgb; }},
    {"RGBA", plat::ConvertToRgba,
     [](std::uint32_t rgb) { return (rgb >> 16) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16) | 0xFF000000u; }},
};

// 9 x 5 image into a 12 x 8 target: widths of 9 and 12 cover both the
// four-pixel bulk of a row and its tail.
TEST_P(ConvertToXrgbTest, WritesExactlyTheClippedRectangleWithRowsFlipped) {
    const ConvertCase& c = GetParam();
    for (const TargetFormat& format : kFormats) {
        SCOPED_TRACE(format.name);
        TestImage image(9, 5);
        TestTarget target(12, 8);
        const PixelRect written = format.convert(image.View(), c.part, c.x, c.y, target.View());
        EXPECT_EQ(written.left, c.written.left);
        EXPECT_EQ(written.top, c.written.top);
        EXPECT_EQ(written.right, c.written.right);
        EXPECT_EQ(written.bottom, c.written.bottom);
        for (int ty = 0; ty < target.height; ++ty)
            for (int tx = 0; tx < target.width; ++tx) {
                const bool inside =
                    tx >= c.written.left && tx < c.written.right && ty >= c.written.top && ty < c.written.bottom;
                const std::uint32_t want = inside ? format.word(TestImage::Colour(tx - c.x, ty - c.y)) : kUntouched;
                ASSERT_EQ(target.At(tx, ty), want) << "target pixel " << tx << "," << ty;
            }
        // Row padding beyond the target's width is never written.
        for (int ty = 0; ty < target.height; ++ty)
            for (int b = target.width * 4; b < target.pitch; b += 4) {
                std::uint32_t v;
                std::memcpy(&v, &target.bytes[static_cast<std::size_t>(ty) * target.pitch + b], 4);
                ASSERT_EQ(v, kUntouched);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, ConvertToXrgbTest,
    testing::Values(ConvertCase{"WholeImage", {0, 0, 9, 5}, 0, 0, {0, 0, 9, 5}},
                    ConvertCase{"InnerPartLandsAtOffsetPlusPart", {2, 1, 7, 4}, 3, 2, {5, 3, 10, 6}},
                    ConvertCase{"OnePixel", {8, 4, 9, 5}, 0, 0, {8, 4, 9, 5}},
                    ConvertCase{"PartBeyondTheImageIsClipped", {-3, -2, 20, 9}, 1, 1, {1, 1, 10, 6}},
                    ConvertCase{"NegativeOffsetClipsAtTheTargetEdge", {0, 0, 9, 5}, -4, -3, {0, 0, 5, 2}},
                    ConvertCase{"RightAndBottomClippedByTheTarget", {0, 0, 9, 5}, 6, 5, {6, 5, 12, 8}},
                    ConvertCase{"WhollyRightOfTheTarget", {0, 0, 9, 5}, 12, 0, {}},
                    ConvertCase{"WhollyAboveTheTarget", {0, 0, 9, 5}, 0, -5, {}},
                    ConvertCase{"EmptyPart", {4, 2, 4, 5}, 0, 0, {}},
                    ConvertCase{"InvertedPart", {6, 3, 2, 1}, 0, 0, {}},
                    ConvertCase{"PartWhollyOutsideTheImage", {9, 0, 15, 5}, 0, 0, {}}),
    [](const testing::TestParamInfo<ConvertCase>& info) { return std::string(info.param.name); });

// Long rows go sixteen pixels at a time where the processor can: rows of
// whole blocks, of blocks and a tail, and parts starting inside a block all
// give the same words as the pixel formula, and nothing beyond the row.
TEST(ConvertToXrgb, LongRowsConvertExactlyInBlocksAndTails) {
    const TestImage image(53, 3);
    const PixelRect parts[] = {{0, 0, 53, 3}, {0, 0, 48, 3}, {0, 0, 32, 1}, {1, 1, 50, 3}, {5, 0, 21, 2}, {7, 2, 8, 3}};
    for (const PixelRect& part : parts) {
        TestTarget target(60, 4);
        const PixelRect done = plat::ConvertToXrgb(image.View(), part, 2, 1, target.View());
        EXPECT_EQ(done.right - done.left, part.right - part.left);
        for (int ty = 0; ty < target.height; ++ty)
            for (int tx = 0; tx < target.width; ++tx) {
                const int col = tx - 2, row = ty - 1;
                const bool inside = col >= part.left && col < part.right && row >= part.top && row < part.bottom;
                ASSERT_EQ(target.At(tx, ty), inside ? TestImage::Colour(col, row) : kUntouched)
                    << "part from " << part.left << " to " << part.right << ", target pixel " << tx << "," << ty;
            }
    }
}

TEST(ConvertToXrgb, NothingHappensWithoutPixels) {
    TestImage image(4, 4);
    TestTarget target(4, 4);
    const PixelRect none = plat::ConvertToXrgb({nullptr, 4, 4, image.stride}, {0, 0, 4, 4}, 0, 0, target.View());
    EXPECT_EQ(none.right - none.left, 0);
    EXPECT_EQ(target.At(0, 0), kUntouched);
    const PixelRect alsoNone = plat::ConvertToXrgb(image.View(), {0, 0, 4, 4}, 0, 0, {nullptr, 4, 4, 16});
    EXPECT_EQ(alsoNone.right - alsoNone.left, 0);
}

TEST(ConvertToXrgb, ExtremeOffsetsDoNotOverflow) {
    TestImage image(4, 4);
    TestTarget target(4, 4);
    const int big = 2147483000;
    EXPECT_EQ(plat::ConvertToXrgb(image.View(), {0, 0, 4, 4}, big, big, target.View()).right, 0);
    EXPECT_EQ(plat::ConvertToXrgb(image.View(), {0, 0, 4, 4}, -big, -big, target.View()).right, 0);
    EXPECT_EQ(plat::ConvertToXrgb(image.View(), {-big, -big, big, big}, 0, 0, target.View()).right, 4);
}

}  // namespace

namespace {

// Whole factors: every target pixel inside the written rectangle holds the
// colour of the image pixel whose block covers it, and nothing outside it
// is touched. The reference is worked out pixel by pixel from the mapping.
TEST(ConvertToXrgbWhole, EveryBlockHoldsItsImagePixelAndNothingElseIsWritten) {
    struct Case {
        const char* name;
        PixelRect part;
        int x, y, factor, offsetX, offsetY;
        PixelRect written;
    };
    const Case cases[] = {
        {"whole image, factor 2", {0, 0, 9, 5}, 0, 0, 2, 0, 0, {0, 0, 18, 10}},
        {"part, factor 3, centred", {2, 1, 5, 3}, 0, 0, 3, 1, 2, {7, 5, 16, 11}},
        {"shifted image, factor 2", {0, 0, 3, 2}, 4, 3, 2, 1, 0, {9, 6, 15, 10}},
        {"blocks cut by the right edge are left out", {0, 0, 9, 5}, 0, 0, 3, 2, 0, {2, 0, 23, 15}},
        {"blocks left of the target are left out", {0, 0, 9, 5}, -1, 0, 2, -1, 0, {1, 0, 15, 10}},
        {"factor 1 is the plain conversion", {0, 0, 9, 5}, 0, 0, 1, 3, 2, {3, 2, 12, 7}},
        {"nothing inside", {0, 0, 9, 5}, 0, 0, 2, 30, 0, {0, 0, 0, 0}},
    };
    const TestImage image(9, 5);
    for (const Case& c : cases) {
        TestTarget target(24, 16);
        const PixelRect done =
            plat::ConvertToXrgbWhole(image.View(), c.part, c.x, c.y, c.factor, c.offsetX, c.offsetY, target.View());
        EXPECT_EQ(done.left, c.written.left) << c.name;
        EXPECT_EQ(done.top, c.written.top) << c.name;
        EXPECT_EQ(done.right, c.written.right) << c.name;
        EXPECT_EQ(done.bottom, c.written.bottom) << c.name;
        for (int ty = 0; ty < target.height; ++ty)
            for (int tx = 0; tx < target.width; ++tx) {
                const bool inside = tx >= done.left && tx < done.right && ty >= done.top && ty < done.bottom;
                // Which image pixel's block covers (tx, ty).
                const int col = (tx - c.offsetX) / c.factor - c.x, row = (ty - c.offsetY) / c.factor - c.y;
                const std::uint32_t want = inside ? TestImage::Colour(col, row) : kUntouched;
                ASSERT_EQ(target.At(tx, ty), want) << c.name << " at " << tx << "," << ty;
            }
    }
}

}  // namespace
