#pragma once
// Reading typeset pages back on the fake text service, whose characters are
// solid blocks with a one-pixel gap after each.
#include <ostream>
#include <vector>

#include "screens/clip_text.h"

namespace text_pages {

// A word as it appears on the page: its left edge and its width in pixels
// (up to the end of its last character's cell).
struct Word {
    int x, width;
    bool operator==(const Word&) const = default;
};
using Line = std::vector<Word>;

inline std::ostream& operator<<(std::ostream& out, const Word& w) { return out << "{" << w.x << "," << w.width << "}"; }

// The words of each line of the page: glyph blocks with one-pixel gaps
// inside a word, wider gaps between words. Trailing empty lines are dropped.
inline std::vector<Line> ReadPage(const AClipText& text, int lineHeight, int paper) {
    std::vector<Line> lines;
    const OBitmap& page = *text.frames.back();
    for (int top = 0; top + lineHeight <= page.Height(); top += lineHeight) {
        Line line;
        const int row = top + 5;
        int x = 0;
        while (x < page.Width()) {
            if (page.GetPixel(x, row) == paper) {
                ++x;
                continue;
            }
            const int start = x;
            int end = x;
            while (x < page.Width() && (page.GetPixel(x, row) != paper || page.GetPixel(x + 1, row) != paper)) {
                if (page.GetPixel(x, row) != paper) end = x;
                ++x;
            }
            line.push_back({start, end - start + 2});
        }
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace text_pages
