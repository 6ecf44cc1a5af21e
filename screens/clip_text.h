#pragma once
#include <string_view>

#include "graphics/clip.h"
#include "graphics/text_style.h"

// A sprite whose one frame is a page of typeset text: words measured in the
// sprite's font, wrapped to its box, aligned, optionally shadowed, and cut
// into pages of the box's height, of which one is drawn. Every text the
// screens show in paragraphs goes through here.
//
// Markup: a word (words are separated by single spaces) equal to one of these
// is not drawn but acts on the text that follows:
//
//   ~bold ~italic ~underline   that style flag on
//   ~normal                    all three flags off (the shadow stays)
//   ~shadow                    the shadow switched over
//   ~left ~justify ~center ~right   the alignment, from the line it stands in
//   ~newline                   a line break inside a text line
//
// A word that is a single tab stands for four gaps. Style flags and the
// shadow stay with the sprite after a write; the alignment lasts one write.
//
// To show page n: Clear, set the style, then Write the whole text for page n;
// every page is laid out, only page n is drawn, and pageCount ends as the
// index of the last page.
class AClipText : public OClip {
public:
    enum Alignment {
        kLeft = 0,
        kJustify = 1,  // the last line of each text line stays flush left
        kCenter = 2,
        kLinesLeft = 3,  // one output line per text line, no wrapping or markup
        kRight = 4,
        kLinesRight = 5,
    };
    // Pages after the first are this much narrower.
    static constexpr int kLaterPageIndent = 10;
    // The page bitmap is this much wider than the box, for overhanging glyphs.
    static constexpr int kPageOverhang = 5;

    TextStyle style;
    bool shadow = false;  // each word over a black copy 2 pixels right and down
    int penX = 0;         // left margin; where the next text begins
    int penY = 0;
    int pageCount = 0;   // page breaks made so far
    int layoutPage = 0;  // the page being laid out

    // Without a style: 14-point bold italic "Times New Roman", colour
    // 0x004129 on white.
    AClipText(const TextStyle* textStyle, double x, double y, int width, int height);

    // Drops the page and sets the pen and the page counters to 0.
    void Clear();
    // Typesets `text` from the pen on and draws the lines that fall on `page`.
    void Write(std::string_view text, int alignment, int page);

    // The text box (the sprite's frame is kPageOverhang wider).
    void SetBox(int width, int height);
    int BoxWidth() const { return boxWidth_; }
    int BoxHeight() const { return boxHeight_; }

private:
    int boxWidth_;
    int boxHeight_;
};
