// The typesetter. A text is cut into text lines at line feeds; a text line
// into words at single spaces (two spaces make an empty word, which takes a
// gap but shows nothing); the words of a text line fill output lines of the
// available width:
//
//   a word's share of a line   its width + a space + 2 pixels; a tab: 4 spaces
//   a line is full             when the next word's share would reach the width
//   a word wider than a line   on a line of its own, cut between characters
//                              into pieces that fit
//   a line break               text line end, "~newline", page full
//
// and each output line is placed by the alignment in force after it:
//
//   left      single spaces from the left margin
//   justify   the free width spread evenly over the gaps, the last word ending
//             at the right edge; the last line of a text line (and a line
//             ended by "~newline") stays left
//   center    single spaces, centred
//   right     single spaces, ending at the right edge
//
// A page is full when the next line would reach the box's bottom; a blank
// line does not open a later page.
#include "screens/clip_text.h"

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/graphics_state.h"

namespace {

constexpr int kTabGaps = 4;      // a tab word stands for four gaps
constexpr int kWordPadding = 2;  // added to each word's share of a line
constexpr int kShadowOffset = 2;
constexpr int kShadowColour = 0x000000;

enum class Keyword { None, Bold, Italic, Underline, Normal, Shadow, Left, Justify, Center, Right, Newline };

Keyword KeywordOf(std::string_view word) {
    struct Entry {
        std::string_view text;
        Keyword keyword;
    };
    static constexpr Entry kKeywords[] = {
        {"~bold", Keyword::Bold},       {"~italic", Keyword::Italic}, {"~underline", Keyword::Underline},
        {"~normal", Keyword::Normal},   {"~shadow", Keyword::Shadow}, {"~left", Keyword::Left},
        {"~justify", Keyword::Justify}, {"~center", Keyword::Center}, {"~right", Keyword::Right},
        {"~newline", Keyword::Newline},
    };
    if (word.empty() || word[0] != '~') return Keyword::None;
    for (const Entry& entry : kKeywords)
        if (entry.text == word) return entry.keyword;
    return Keyword::None;
}

struct Token {
    std::string_view text;
    Keyword keyword = Keyword::None;
    bool tab = false;
    int width = 0;  // measured in the style in force where the token stands
};

// What the markup changes as it goes.
struct MarkupState {
    int flags;
    bool shadow;
    int alignment;
};

class Typesetter {
public:
    Typesetter(AClipText& clip, OBitmap& page, int alignment, int shownPage)
        : clip_(clip), page_(page), shownPage_(shownPage) {
        state_ = {clip.style.flags, clip.shadow, alignment};
        available_ = clip.BoxWidth() - clip.penX;
        y_ = clip.penY;
    }

    void Run(std::string_view text) {
        int unused = 0;
        Measure(text, unused, lineHeight_);
        lineHeight_ = std::max(lineHeight_, 1);
        spaceWidth_ = MeasureWidth(" ");
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = text.find('\n', start);
            const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
            const bool going = IsOneLineAlignment() ? SetOneLine(line) : SetParagraph(line);
            if (!going || end == std::string_view::npos) break;
            start = end + 1;
        }
        clip_.style.flags = state_.flags;
        clip_.shadow = state_.shadow;
        clip_.penY = y_;
    }

private:
    AClipText& clip_;
    OBitmap& page_;
    int shownPage_;
    MarkupState state_;
    int available_;  // width from the left margin to the right edge
    int y_;
    int lineHeight_ = 0;
    int spaceWidth_ = 0;

    bool IsOneLineAlignment() const {
        return state_.alignment == AClipText::kLinesLeft || state_.alignment == AClipText::kLinesRight;
    }
    bool OnShownPage() const { return clip_.layoutPage == shownPage_; }

    void UseStyle(int colour) {
        TextStyle& style = Graphics().textStyle;
        style = clip_.style;
        style.flags = state_.flags;
        style.textColour = colour;
    }
    void Measure(std::string_view text, int& width, int& height) {
        UseStyle(clip_.style.textColour);
        width = height = 0;
        page_.MeasureText(text, width, height);
    }
    int MeasureWidth(std::string_view text) {
        int width = 0, height = 0;
        Measure(text, width, height);
        return width;
    }

    // Text cells are drawn one row above their y; the shadow path keeps that.
    void DrawWord(std::string_view word, int x, int y) {
        if (!OnShownPage() || word.empty()) return;
        if (!state_.shadow) {
            UseStyle(clip_.style.textColour);
            page_.DrawText(word, x, y);
            return;
        }
        UseStyle(kShadowColour);
        page_.DrawText(word, x + kShadowOffset, y + kShadowOffset);
        int width = 0, height = 0;
        Measure(word, width, height);
        OBitmap cell;
        cell.Create(width + 5, height + 5, clip_.style.backgroundColour);
        UseStyle(clip_.style.textColour);
        cell.DrawText(word, 0, 1);
        cell.SetTransparentColour(clip_.style.backgroundColour);
        page_.Draw(&cell, x, y - 1);
    }

    void NewPage() {
        ++clip_.pageCount;
        ++clip_.layoutPage;
        y_ = 0;
        clip_.penY = 0;
        available_ = clip_.BoxWidth() - AClipText::kLaterPageIndent - clip_.penX;
    }

    void Apply(Keyword keyword) {
        switch (keyword) {
        case Keyword::Bold: state_.flags |= TextStyle::kBold; break;
        case Keyword::Italic: state_.flags |= TextStyle::kItalic; break;
        case Keyword::Underline: state_.flags |= TextStyle::kUnderline; break;
        case Keyword::Normal: state_.flags &= ~(TextStyle::kBold | TextStyle::kItalic | TextStyle::kUnderline); break;
        case Keyword::Shadow: state_.shadow = !state_.shadow; break;
        case Keyword::Left: state_.alignment = AClipText::kLeft; break;
        case Keyword::Justify: state_.alignment = AClipText::kJustify; break;
        case Keyword::Center: state_.alignment = AClipText::kCenter; break;
        case Keyword::Right: state_.alignment = AClipText::kRight; break;
        case Keyword::None:
        case Keyword::Newline: break;
        }
    }

    // One output line per text line, drawn whole. The text ends with the
    // page: false once the page is full.
    bool SetOneLine(std::string_view line) {
        int width = 0, height = 0;
        Measure(line, width, height);
        const int x =
            state_.alignment == AClipText::kLinesRight ? clip_.penX + std::max(available_ - width, 0) : clip_.penX;
        DrawWord(line, x, y_);
        y_ += lineHeight_;
        if (y_ < clip_.BoxHeight()) return true;
        NewPage();
        return false;
    }

    static std::vector<Token> Tokenize(std::string_view line) {
        std::vector<Token> tokens;
        std::size_t start = 0;
        for (;;) {
            const std::size_t space = line.find(' ', start);
            Token token;
            token.text = line.substr(start, space == std::string_view::npos ? space : space - start);
            token.keyword = KeywordOf(token.text);
            token.tab = token.text == "\t";
            tokens.push_back(token);
            if (space == std::string_view::npos) return tokens;
            start = space + 1;
        }
    }

    // The longest start of `word` no wider than the line (one character at
    // least, so that every line takes something).
    std::size_t FittingPrefix(std::string_view word) {
        std::size_t length = 1;
        while (length < word.size() && MeasureWidth(word.substr(0, length + 1)) <= available_) ++length;
        return length;
    }

    bool SetParagraph(std::string_view line) {
        std::vector<Token> tokens = Tokenize(line);
        std::size_t next = 0;
        bool firstOfTextLine = true;
        while (firstOfTextLine || next < tokens.size()) {
            if (y_ + lineHeight_ >= clip_.BoxHeight()) NewPage();
            const MarkupState atStart = state_;
            bool forcedBreak = false;
            const std::size_t end = FillLine(tokens, next, forcedBreak);
            const bool lastOfTextLine = forcedBreak || end == tokens.size();
            const int alignment = state_.alignment;
            const MarkupState atEnd = state_;
            state_ = atStart;
            const bool drawn = PlaceLine(tokens, next, end, alignment, lastOfTextLine);
            state_ = atEnd;
            // A blank line that a page break put at the top of a later page
            // (the gap between two paragraphs) takes no room there.
            if (drawn || y_ > 0 || clip_.layoutPage == 0) y_ += lineHeight_;
            next = end;
            firstOfTextLine = forcedBreak;
        }
        return true;
    }

    // Takes tokens from `first` on while they fit; returns where the line ends.
    std::size_t FillLine(std::vector<Token>& tokens, std::size_t first, bool& forcedBreak) {
        int used = 0;
        int words = 0;
        std::size_t i = first;
        for (; i < tokens.size(); ++i) {
            Token& token = tokens[i];
            if (token.keyword != Keyword::None) {
                Apply(token.keyword);
                if (token.keyword == Keyword::Newline) {
                    forcedBreak = true;
                    return i + 1;
                }
                continue;
            }
            token.width = token.tab ? 0 : MeasureWidth(token.text);
            const int share = token.tab ? kTabGaps * spaceWidth_ : token.width + spaceWidth_ + kWordPadding;
            if (words > 0 && used + share >= available_) {
                // An empty word is a gap: it never starts a line of its own.
                if (token.text.empty()) continue;
                break;
            }
            if (words == 0 && !token.tab && token.width > available_ && token.text.size() > 1) {
                const std::size_t cut = FittingPrefix(token.text);
                Token rest = token;
                rest.text = token.text.substr(cut);
                token.text = token.text.substr(0, cut);
                token.width = MeasureWidth(token.text);
                tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1, rest);
                return i + 1;
            }
            used += share;
            ++words;
        }
        return i;
    }

    // Draws tokens [first, end) as one output line; false when it holds
    // nothing to draw.
    bool PlaceLine(const std::vector<Token>& tokens, std::size_t first, std::size_t end, int alignment,
                   bool lastOfTextLine) {
        // The items that take room: words and tabs, without the empty words
        // that trail the line.
        std::vector<std::size_t> items;
        for (std::size_t i = first; i < end; ++i)
            if (tokens[i].keyword == Keyword::None) items.push_back(i);
        while (!items.empty() && tokens[items.back()].text.empty()) items.pop_back();

        auto gapsAfter = [&](std::size_t item) { return tokens[items[item]].tab ? kTabGaps : 1; };
        int wordsWidth = 0, gaps = 0;
        for (std::size_t k = 0; k < items.size(); ++k) {
            wordsWidth += tokens[items[k]].width;
            if (k + 1 < items.size()) gaps += gapsAfter(k);
        }
        const int natural = wordsWidth + gaps * spaceWidth_;
        int left = clip_.penX;
        if (alignment == AClipText::kCenter) left += (available_ - natural) / 2;
        if (alignment == AClipText::kRight) left += available_ - natural;
        const bool justify = alignment == AClipText::kJustify && !lastOfTextLine && gaps > 0;
        const int free = available_ - wordsWidth;

        // Style keywords act again where they stand, so each word is drawn in
        // the style it was measured in.
        std::size_t item = 0;
        int gapsBefore = 0, widthBefore = 0;
        for (std::size_t i = first; i < end && item < items.size(); ++i) {
            const Token& token = tokens[i];
            if (token.keyword != Keyword::None) {
                Apply(token.keyword);
                continue;
            }
            if (i != items[item]) continue;
            const int spacing =
                justify ? static_cast<int>(static_cast<long long>(free) * gapsBefore / gaps) : gapsBefore * spaceWidth_;
            if (!token.tab) DrawWord(token.text, left + widthBefore + spacing, y_);
            widthBefore += token.width;
            gapsBefore += gapsAfter(item);
            ++item;
        }
        return !items.empty();
    }
};

}  // namespace

AClipText::AClipText(const TextStyle* textStyle, double left, double top, int w, int h)
    : style(textStyle
                ? *textStyle
                : TextStyle::Make(0x004129, 0xFFFFFF, TextStyle::kBold | TextStyle::kItalic, 14, "Times New Roman")),
      boxWidth_(w),
      boxHeight_(h) {
    SetPosition(left, top);
    stopped = true;
}

void AClipText::SetBox(int w, int h) {
    boxWidth_ = w;
    boxHeight_ = h;
}

void AClipText::Clear() {
    Release();
    layers.assign(1, nullptr);
    width = height = 0;
    frame = 0;
    penX = penY = pageCount = layoutPage = 0;
}

void AClipText::Write(std::string_view text, int alignment, int page) {
    stopped = true;
    if (frames.empty()) {
        auto bitmap = std::make_unique<OBitmap>();
        bitmap->Create(std::max(boxWidth_ + kPageOverhang, 1), std::max(boxHeight_, 1), style.backgroundColour);
        AddFrame(std::move(bitmap));
    }
    OBitmap& pageBitmap = *frames.back();
    if (penY == 0) {
        pageBitmap.fillColour = style.backgroundColour;
        pageBitmap.Fill();
    }
    Typesetter(*this, pageBitmap, alignment, page).Run(text);
    for (auto& bitmap : frames) bitmap->SetTransparentColour(style.backgroundColour);
}
