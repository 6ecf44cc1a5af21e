// The typesetter on the fake text service, whose characters are solid blocks
// 8 pixels apart (a 12-point font), in lines 20 pixels high.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/clip_text.h"
#include "test_support.h"
#include "text_pages.h"

namespace {

using text_pages::Line;

constexpr int kAdvance = 8;  // a character at 12 points (16 pixels high)
// Bold characters are one pixel wider than normal ones, so a bold three-letter word measures 27
// pixels where a normal one measures 24. That difference is how the markup test sees the style
// switch.
constexpr int kBoldAdvance = 9;
constexpr int kLineHeight = 20;
constexpr int kInk = 0x000080;
constexpr int kPaper = 0xFFFFFF;

// Each line comes back as pairs of left edge and width in pixels, one per drawn run: {32, 24} is a
// three-letter word that starts after "aaa" and a space.
std::vector<Line> ReadPage(const AClipText& text) { return text_pages::ReadPage(text, kLineHeight, kPaper); }

struct TypesetterTest : ::testing::Test {
    // Members are initialised in the order they are declared, so the fake platform is in place
    // before the style below is made. Keep it first.
    plat::FakePlatform fake = UseFakePlatform();
    TextStyle style = TextStyle::Make(kInk, kPaper, 0, 12, "Arial");

    // The sprite gets a pointer to the fixture's style. The default height of 200 leaves the short
    // texts here on one page, and tests of page cutting pass 50 instead.
    AClipText Set(const std::string& words, int alignment, int width, int height = 200, int page = 0) {
        AClipText text(&style, 0, 0, width, height);
        text.Write(words, alignment, page);
        return text;
    }
};

TEST_F(TypesetterTest, WrapsAndAlignsEachOutputLine) {
    // Three-letter words are 24 pixels wide and take 34 of a line (a space
    // of 8 and 2 more); a third word would reach a 100-pixel line's end.
    struct Case {
        const char* name;
        const char* text;
        int alignment;
        std::vector<Line> lines;
    };
    // "aaa bbb" is 24 + 8 + 24 = 56 pixels of ink. Centred in 100 it starts at (100 - 56) / 2 =
    // 22, flush right at 100 - 56 = 44, and justified its second word moves to 100 - 24 = 76. The
    // thirteen-letter word needs 104 pixels, so twelve letters (96) stay and one goes to the next
    // line.
    const Case cases[] = {
        {"left", "aaa bbb ccc ddd", AClipText::kLeft, {{{0, 24}, {32, 24}}, {{0, 24}, {32, 24}}}},
        {"justified to the right edge, the text line's last line left",
         "aaa bbb ccc ddd",
         AClipText::kJustify,
         {{{0, 24}, {76, 24}}, {{0, 24}, {32, 24}}}},
        {"centred", "aaa bbb", AClipText::kCenter, {{{22, 24}, {54, 24}}}},
        {"right", "aaa bbb", AClipText::kRight, {{{44, 24}, {76, 24}}}},
        {"each text line on its own lines", "aaa\nbbb ccc", AClipText::kLeft, {{{0, 24}}, {{0, 24}, {32, 24}}}},
        {"two spaces make an empty word that takes a gap", "aa  bb", AClipText::kLeft, {{{0, 16}, {32, 16}}}},
        {"indentation stays on the first line", "  aaa", AClipText::kLeft, {{{16, 24}}}},
        {"a word wider than the line is cut to fit", "abcdefghijklm", AClipText::kLeft, {{{0, 96}}, {{0, 8}}}},
        {"one line per text line, drawn whole", "aaa bbb\ncc", AClipText::kLinesLeft, {{{0, 56}}, {{0, 16}}}},
        {"one line per text line, flush right", "aaa bbb\ncc", AClipText::kLinesRight, {{{44, 56}}, {{84, 16}}}},
    };
    for (const Case& c : cases) {
        AClipText text = Set(c.text, c.alignment, 100);
        EXPECT_EQ(ReadPage(text), c.lines) << c.name;
    }
}

TEST_F(TypesetterTest, MarkupSwitchesStyleAndAlignmentAndIsNotDrawn) {
    struct Case {
        const char* text;
        std::vector<Line> lines;
    };
    // After the bold word ends at 27, the gap before "bbb" has the normal advance of 8, which puts
    // it at 35. In the last case "ccc" is not stretched, because ~newline ends its text line
    // there; only the line broken by wrapping is justified.
    const Case cases[] = {
        {"~center aaa bbb", {{{22, 24}, {54, 24}}}},
        {"~right aaa", {{{76, 24}}}},
        {"~bold aaa ~normal bbb", {{{0, 3 * kBoldAdvance}, {27 + kAdvance, 24}}}},
        {"aaa ~newline bbb", {{{0, 24}}, {{0, 24}}}},
        {"~no aaa", {{{0, 24}, {32, 24}}}},  // not a keyword: drawn as a word
        {"~justify aaa bbb ccc ~newline ddd", {{{0, 24}, {76, 24}}, {{0, 24}}, {{0, 24}}}},
    };
    for (const Case& c : cases) {
        AClipText text = Set(c.text, AClipText::kLeft, 100);
        EXPECT_EQ(ReadPage(text), c.lines) << c.text;
    }
}

TEST_F(TypesetterTest, StyleFlagsAndShadowStayWithTheSprite) {
    AClipText text = Set("~bold ~shadow aaa", AClipText::kLeft, 100);
    // The flags equal kBold exactly, so the shadow is kept apart from them in its own member.
    EXPECT_EQ(text.style.flags, TextStyle::kBold);
    EXPECT_TRUE(text.shadow);
    text.Clear();
    // This second text has no ~shadow, so the shadow seen afterwards can only have come through
    // Clear from the first one.
    text.Write("~normal bbb", AClipText::kLeft, 0);
    EXPECT_EQ(text.style.flags, 0);
    EXPECT_TRUE(text.shadow) << "~normal leaves the shadow";
}

TEST_F(TypesetterTest, AShadowedWordLiesOverABlackCopyTwoPixelsRightAndDown) {
    AClipText text = Set("~shadow aaa", AClipText::kLeft, 100);
    const OBitmap& page = *text.frames.back();
    EXPECT_EQ(page.GetPixel(1, 5), kInk);
    // The word covers x 0 to 23 and its copy 2 to 25. At x = 24 only the copy can show, while x =
    // 30 lies beyond both and stays paper.
    EXPECT_EQ(page.GetPixel(24, 5), 0x000000) << "the copy shows right of the word";
    EXPECT_EQ(page.GetPixel(10, 19), 0x000000) << "and below it";
    EXPECT_EQ(page.GetPixel(30, 5), kPaper);
    EXPECT_EQ(page.transparentColour, kPaper) << "only the glyphs show on the screen";
}

// Lines are 20 high: in a box 50 high a page holds two (a line that would
// reach the bottom starts the next page).
TEST_F(TypesetterTest, CutsPagesAndDrawsOnlyTheAskedOne) {
    const std::string text = "a\nbb\nccc\ndddd\neeeee";
    struct Case {
        int page;
        std::vector<Line> lines;
    };
    // Five lines at two a page fill pages 0, 1 and 2. The expected pageCount of 2 is thus the
    // number of the last page, not how many pages there are, and it holds even for page 7, where
    // nothing is drawn.
    const Case cases[] = {
        {0, {{{0, 8}}, {{0, 16}}}},
        {1, {{{0, 24}}, {{0, 32}}}},
        {2, {{{0, 40}}}},
        {7, {}},
    };
    for (const Case& c : cases) {
        AClipText typeset = Set(text, AClipText::kLeft, 100, 50, c.page);
        EXPECT_EQ(ReadPage(typeset), c.lines) << "page " << c.page;
        EXPECT_EQ(typeset.pageCount, 2) << "page " << c.page << ": the count of the whole text";
    }
}

TEST_F(TypesetterTest, ABlankLineDoesNotOpenALaterPage) {
    // "a" and "b" fill page 0, so the blank line would come first on page 1. It is dropped there,
    // and "c" takes the top line.
    AClipText second = Set("a\nb\n\nc\nd", AClipText::kLeft, 100, 50, 1);
    EXPECT_EQ(ReadPage(second), (std::vector<Line>{{{0, 8}}, {{0, 8}}}));
    AClipText first = Set("\na", AClipText::kLeft, 100, 50, 0);
    EXPECT_EQ(ReadPage(first), (std::vector<Line>{{}, {{0, 8}}})) << "the first page keeps it";
}

TEST_F(TypesetterTest, OneLinePerTextLineEndsWithThePage) {
    // The third line would end at 60, below the box's 50, so it and the fourth are not drawn.
    AClipText text = Set("a\nbb\nccc\ndddd", AClipText::kLinesLeft, 100, 50);
    EXPECT_EQ(ReadPage(text), (std::vector<Line>{{{0, 8}}, {{0, 16}}}));
    EXPECT_EQ(text.pageCount, 1);
}

TEST_F(TypesetterTest, PagesAfterTheFirstAreTenPixelsNarrower) {
    // "aaa bbb cc" takes 94 pixels: it fits 100 but not 90.
    AClipText first = Set("aaa bbb cc", AClipText::kLeft, 100, 50);
    EXPECT_EQ(ReadPage(first).size(), 1u);
    // "x" and "y" fill page 0 and push the long line to page 1. There it has 90 pixels for its 94,
    // so "cc" wraps.
    AClipText later = Set("x\ny\naaa bbb cc", AClipText::kLeft, 100, 50, 1);
    EXPECT_EQ(ReadPage(later), (std::vector<Line>{{{0, 24}, {32, 24}}, {{0, 16}}}));
}

TEST_F(TypesetterTest, ClearStartsAgainWithTheSameCount) {
    AClipText text = Set("a\nb\nc\nd\ne", AClipText::kLeft, 100, 50);
    const int count = text.pageCount;
    text.Clear();
    EXPECT_TRUE(text.frames.empty());
    EXPECT_EQ(text.pageCount, 0);
    // Writing the same text again must count from zero: page state left over from the first Write
    // would give a different number.
    text.Write("a\nb\nc\nd\ne", AClipText::kLeft, 0);
    EXPECT_EQ(text.pageCount, count);
}

TEST_F(TypesetterTest, SecondWriteContinuesBelowTheFirst) {
    AClipText text(&style, 0, 0, 100, 200);
    text.Write("aaa", AClipText::kLeft, 0);
    // penY carries the position from one Write to the next. After a single line it stands at 20,
    // where the second text begins.
    EXPECT_EQ(text.penY, kLineHeight);
    text.Write("bb", AClipText::kLeft, 0);
    EXPECT_EQ(ReadPage(text), (std::vector<Line>{{{0, 24}}, {{0, 16}}}));
}

TEST_F(TypesetterTest, NothingToDrawWithoutATextServiceAndNoEndlessLoop) {
    // The service has to be switched off before Set, since Set already typesets the text. Wrapping
    // and page cutting must still come to an end when nothing can be drawn.
    fake.text->available = false;
    AClipText text = Set("aaa bbb ccc\nddd", AClipText::kJustify, 100, 50);
    EXPECT_TRUE(ReadPage(text).empty());
}

TEST_F(TypesetterTest, ALineNarrowerThanACharacterStillTakesOneCharacterPerLine) {
    // A character needs 8 pixels and the line has 4. Unless each line takes at least one character
    // anyway, the rest of the word would never get shorter and wrapping would not finish.
    AClipText text = Set("abc", AClipText::kLeft, 4);
    EXPECT_EQ(ReadPage(text).size(), 3u);
}

}  // namespace
