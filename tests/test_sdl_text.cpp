/*
 * Checks font lookup and text rendering by properties that hold for whichever font gets picked,
 * such as relative size, amount of ink and image layout, with no stored pictures to compare
 * against. The lookup cases are built only outside Windows and expect particular font files; the
 * rendering cases run everywhere and reach the backend through Measure and Render alone. Each
 * rendering case gets a fresh rasterizer from its fixture and describes its font with Font.
 * Several then reduce the images to sums with Ink, so that two renderings can be compared as
 * numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#ifdef _WIN32
#include "platform/platform.h"
#else
#include "platform/sdl/font_lookup.h"
#include "platform/sdl/sdl_backends.h"
#endif

// Real fonts through the backend of the build: fontconfig and SDL_ttf (the
// Liberation faces are installed by the setup script), or GDI on Windows
// (where the text cases below run too). No display is needed.

// Fontconfig keeps a few hundred bytes from parsing its configuration files
// that it never frees; under LeakSanitizer that is the library's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

using plat::FontRequest;
using plat::TextImage;

#ifndef _WIN32

struct FaceCase {
    const char* face;
    bool bold, italic;
    const char* fileStem;  // the installed file the face must resolve to
};

class FontLookupTest : public testing::TestWithParam<FaceCase> {};

TEST_P(FontLookupTest, WindowsFaceNamesFindTheirMetricTwins) {
    const FaceCase& c = GetParam();
    plat::FontFile file;
    ASSERT_TRUE(plat::FindFontFile(c.face, c.bold, c.italic, file));
    // Only part of the path is matched, because the folder and the file extension differ between
    // installations.
    EXPECT_NE(file.path.find(c.fileStem), std::string::npos) << file.path;
    // These families have real bold and italic faces: nothing synthetic.
    EXPECT_FALSE(file.syntheticBold);
    EXPECT_FALSE(file.syntheticItalic);
}

INSTANTIATE_TEST_SUITE_P(Faces, FontLookupTest,
                         testing::Values(FaceCase{"Arial", false, false, "LiberationSans-Regular"},
                                         FaceCase{"Arial", true, false, "LiberationSans-Bold"},
                                         FaceCase{"Arial", false, true, "LiberationSans-Italic"},
                                         FaceCase{"Arial", true, true, "LiberationSans-BoldItalic"},
                                         FaceCase{"Times New Roman", false, false, "LiberationSerif-Regular"},
                                         FaceCase{"Times New Roman", true, false, "LiberationSerif-Bold"},
                                         FaceCase{"Courier New", false, false, "LiberationMono-Regular"}));

TEST(FontLookup, UnknownFaceStillFindsAFont) {
    plat::FontFile file;
    // An unknown name is not an error for the lookup. Which file it picks depends on the installed
    // fonts, so only a non-empty path is required.
    ASSERT_TRUE(plat::FindFontFile("No Such Face Anywhere", false, false, file));
    EXPECT_FALSE(file.path.empty());
}

#endif

class SystemTextTest : public testing::Test {
protected:
#ifdef _WIN32
    // Only the text member is kept; the rest of the returned platform object is destroyed once
    // this initializer ends.
    std::unique_ptr<plat::TextRasterizer> text = plat::MakeSystemPlatform().text;
#else
    std::unique_ptr<plat::TextRasterizer> text = plat::MakeSdlText();
#endif

    static FontRequest Font(int pixels, bool bold = false, bool italic = false, bool underline = false,
                            const char* face = "Arial") {
        return FontRequest{face, pixels, bold, italic, underline};
    }
    // A failed Render is reported but does not stop the test, since a gtest ASSERT cannot be used
    // in a function that returns a value. The caller then gets the image as the backend left it.
    TextImage Render(const FontRequest& font, std::string_view s) {
        TextImage image;
        EXPECT_TRUE(text->Render(font, s, image));
        return image;
    }
    // Sums the coverage of rows fromRow up to but not including toRow, counted from the top. A
    // negative toRow means the whole height, while 0 stays an empty range with sum 0.
    static int Ink(const TextImage& image, int fromRow = 0, int toRow = -1) {
        if (toRow < 0) toRow = image.height;
        int sum = 0;
        for (int y = fromRow; y < toRow; ++y)
            for (int x = 0; x < image.width; ++x) sum += image.coverage[static_cast<std::size_t>(y) * image.width + x];
        return sum;
    }
};

TEST_F(SystemTextTest, HeightGrowsWithThePixelSize) {
    int previous = 0;
    for (const int pixels : {8, 13, 20, 32, 64}) {
        int width = 0, height = 0;
        ASSERT_TRUE(text->Measure(Font(pixels), "Quarkfall", width, height));
        EXPECT_GT(height, previous);
        EXPECT_GE(height, pixels);          // the line holds the em and more
        // Integer division rounds the limit down: 13 pixels allow 39 / 2 = 19 rows.
        EXPECT_LE(height, pixels * 3 / 2);  // but not a second line
        EXPECT_GT(width, 0);
        previous = height;
    }
}

TEST_F(SystemTextTest, BoldIsWiderThanRegular) {
    int regular = 0, bold = 0, height = 0;
    ASSERT_TRUE(text->Measure(Font(16), "Score 12345", regular, height));
    ASSERT_TRUE(text->Measure(Font(16, true), "Score 12345", bold, height));
    EXPECT_GT(bold, regular);
    // Greater width could come from spacing alone; more ink shows that the strokes are heavier
    // too.
    EXPECT_GT(Ink(Render(Font(16, true), "Score")), Ink(Render(Font(16), "Score")));
}

TEST_F(SystemTextTest, RenderedImageHasTheMeasuredSizeAndAntialiasedCoverage) {
    int width = 0, height = 0;
    ASSERT_TRUE(text->Measure(Font(20), "Options", width, height));
    const TextImage image = Render(Font(20), "Options");
    EXPECT_EQ(image.width, width);
    EXPECT_EQ(image.height, height);
    // One byte per pixel and no padding between rows: Ink relies on this when it indexes with y *
    // width + x.
    ASSERT_EQ(image.coverage.size(), static_cast<std::size_t>(width) * height);
    const bool hasFull = std::count(image.coverage.begin(), image.coverage.end(), 255) > 0;
    const bool hasEmpty = std::count(image.coverage.begin(), image.coverage.end(), 0) > 0;
    const bool hasPartial =
        std::any_of(image.coverage.begin(), image.coverage.end(), [](std::uint8_t c) { return c > 0 && c < 255; });
    EXPECT_TRUE(hasFull);
    EXPECT_TRUE(hasEmpty);
    EXPECT_TRUE(hasPartial);
}

TEST_F(SystemTextTest, Latin1AccentedLetterIsDrawnWithItsAccent) {
    // A lone 0xE9 byte is not valid UTF-8, so the backend has to take the text as Latin-1 to draw
    // this letter.
    const TextImage accented = Render(Font(24), "\xE9");  // e with acute accent
    const TextImage plain = Render(Font(24), "e");
    // Row numbers found in one image are used in the other below, which needs equal heights.
    ASSERT_EQ(accented.height, plain.height);
    EXPECT_GT(Ink(accented), Ink(plain));
    // The accent sits above the top of the plain letter.
    int plainTop = 0;
    while (plainTop < plain.height && Ink(plain, plainTop, plainTop + 1) == 0) ++plainTop;
    // plainTop is now the first row with ink in the plain letter. If it is 7, rows 0 to 6 of the
    // accented image must hold some ink.
    EXPECT_GT(Ink(accented, 0, plainTop), 0);
}

TEST_F(SystemTextTest, UnknownFaceFallsBackToAnInstalledFace) {
    const TextImage image = Render(Font(16, false, false, false, "No Such Face Anywhere"), "Fallback");
    EXPECT_GT(image.width, 0);
    EXPECT_GT(Ink(image), 0);
}

TEST_F(SystemTextTest, UnderlineAddsInkBelowTheLetters) {
    const TextImage plain = Render(Font(20), "gap");
    const TextImage underlined = Render(Font(20, false, false, true), "gap");
    ASSERT_EQ(plain.height, underlined.height);
    // Both images have the same descenders in this half, so the underline has to make the
    // difference.
    const int lower = plain.height / 2;
    EXPECT_GT(Ink(underlined, lower, plain.height), Ink(plain, lower, plain.height));
}

TEST_F(SystemTextTest, ItalicChangesTheGlyphs) {
    EXPECT_NE(Render(Font(20), "Italic").coverage, Render(Font(20, false, true), "Italic").coverage);
}

TEST_F(SystemTextTest, EmptyTextHasNoWidthButALineHeight) {
    // Starting at -1 exposes a Measure that returns true without setting its outputs.
    int width = -1, height = -1;
    ASSERT_TRUE(text->Measure(Font(13), "", width, height));
    EXPECT_EQ(width, 0);
    EXPECT_GT(height, 0);
    const TextImage image = Render(Font(13), "");
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(image.coverage.empty());
}

TEST_F(SystemTextTest, OddSizesStillGiveAFont) {
    int width = 0, height = 0;
    // Zero, negative and huge sizes must all be accepted; the resulting dimensions are
    // deliberately left unchecked.
    EXPECT_TRUE(text->Measure(Font(0), "x", width, height));
    EXPECT_TRUE(text->Measure(Font(-13), "x", width, height));
    EXPECT_TRUE(text->Measure(Font(1 << 30), "x", width, height));
}

}  // namespace
