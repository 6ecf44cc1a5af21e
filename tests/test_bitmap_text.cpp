/*
 * Checks how OBitmap measures and draws text, using a fake rasterizer whose pixels can be worked
 * out by hand. The bitmap takes font and colours from the style held in the shared Graphics()
 * state, so each fixture test starts with a fresh fake platform and a known style there. The tests
 * then look at the font the fake last received or at the pixels left in the image. The last test
 * checks the style factory alone and needs no platform.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bitmap_images.h"
#include "graphics/graphics_state.h"
#include "test_support.h"

using namespace bitmap_test;

// The fake rasterizer draws every character as a solid block `advance` wide
// with a one-pixel background margin on its right and bottom.
class BitmapText : public ::testing::Test {
protected:
    void SetUp() override {
        fake = UseFakePlatform();
        Graphics().textStyle = TextStyle::Make(0x0000FF, 0xFFFF00, TextStyle::kBold, 12, "Courier New");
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
    // Size and face are left out and fall back to 10 points and Arial. The same bitmap picks up
    // the change, as the style is read at draw time.
    Graphics().textStyle = TextStyle::Make(0, 0, TextStyle::kItalic | TextStyle::kUnderline);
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
                // Column 8 of a 9-wide cell is margin, so the first character inks columns 2 to 9
                // and leaves 10 as background; row 23 is the bottom margin.
                const bool glyph = (x - 2) % 9 != 8 && y < 23;
                expected = glyph ? 0x0000FF : 0xFFFF00;
            }
            EXPECT_EQ(b.GetPixel(x, y), expected) << x << "," << y;
        }
}

TEST_F(BitmapText, ClipsToTheImageAndLeavesTheSpareRow) {
    OBitmap b;
    ASSERT_TRUE(b.Create(6, 4, 0x000000));
    // The buffer runs one row past the 4 visible ones; its bytes are saved to show that clipped
    // drawing does not write there.
    std::vector<std::uint8_t> spare(b.Bits() + 4 * b.Stride(), b.Bits() + 5 * b.Stride());
    b.DrawText("abcdef", -3, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_NE(b.GetPixel(x, y), 0) << x << "," << y;
    EXPECT_EQ(std::vector<std::uint8_t>(b.Bits() + 4 * b.Stride(), b.Bits() + 5 * b.Stride()), spare);
    // Nothing of these lands on the image; the huge negative origin must not wrap round into a
    // valid position.
    b.DrawText("abc", 100, 100);
    b.DrawText("abc", -2000000000, -2000000000);
}

TEST_F(BitmapText, NothingWithoutAnImageOrAFont) {
    OBitmap empty;
    // No measurement gives -1, so it shows that a failed call leaves both outputs alone.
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
    UseFakePlatformWith(std::make_unique<GreyEdgeText>(), nullptr);
    Graphics().textStyle = TextStyle::Make(0xFF0000, 0x0000FF);
    OBitmap b(3, 1);
    // y is 1 because the cells start one row higher, in the image's only row.
    b.DrawText("x", 0, 1);
    EXPECT_EQ(b.GetPixel(0, 0), 0x0000FF);
    // Coverage 128 of 255 gives red 255 * 128 / 255 = 128 (0x80) and blue 255 * 127 / 255 = 127
    // (0x7F).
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
    // The name is cut to its first 31 characters.
    EXPECT_EQ(std::string(s.faceName), "A face name longer than thirty-");
}
