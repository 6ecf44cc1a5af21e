#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/web/web_backends.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

// Text through stb_truetype, from the Liberation fonts shipped in the page's
// data under fonts/ (their licence allows it): Sans for "Arial" and every
// other face, Serif for the Times faces, each in regular, bold, italic and
// bold italic. The em is pixelHeight pixels tall, as on the desktop; glyph
// advances are rounded to whole pixels as a hinted font's are, so that text
// measures the same at every position. Latin-1 codes are Unicode code points.

namespace plat {
namespace {

constexpr int kMaxPixelHeight = 1024;

struct FontFace {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

bool IsSerifFace(std::string face) {
    std::transform(face.begin(), face.end(), face.begin(), [](unsigned char c) { return std::tolower(c); });
    return face.find("times") != std::string::npos || face == "serif" || face.find("roman") != std::string::npos;
}

std::string FontFileName(const FontRequest& request) {
    std::string name = IsSerifFace(request.face) ? "fonts/LiberationSerif-" : "fonts/LiberationSans-";
    if (request.bold && request.italic)
        name += "BoldItalic";
    else if (request.bold)
        name += "Bold";
    else if (request.italic)
        name += "Italic";
    else
        name += "Regular";
    return name + ".ttf";
}

// A line laid out: each glyph and the pen position it starts at.
struct Layout {
    struct Glyph {
        int index;
        int penX;
    };
    std::vector<Glyph> glyphs;
    int width = 0;
    int height = 0;
    int ascent = 0;
    float scale = 0;
};

class WebText : public TextRasterizer {
public:
    bool Measure(const FontRequest& request, std::string_view text, int& width, int& height) override {
        Layout layout;
        if (!Lay(request, text, layout)) return false;
        width = layout.width;
        height = layout.height;
        return true;
    }

    bool Render(const FontRequest& request, std::string_view text, TextImage& out) override {
        Layout layout;
        const FontFace* face = Lay(request, text, layout);
        if (!face) return false;
        out.width = layout.width;
        out.height = layout.height;
        out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
        std::vector<unsigned char> glyph;
        for (const Layout::Glyph& g : layout.glyphs) {
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBox(&face->info, g.index, layout.scale, layout.scale, &x0, &y0, &x1, &y1);
            const int w = x1 - x0, h = y1 - y0;
            if (w <= 0 || h <= 0) continue;
            glyph.assign(static_cast<std::size_t>(w) * h, 0);
            stbtt_MakeGlyphBitmap(&face->info, glyph.data(), w, h, w, layout.scale, layout.scale, g.index);
            for (int row = 0; row < h; ++row) {
                const int y = layout.ascent + y0 + row;
                if (y < 0 || y >= out.height) continue;
                for (int col = 0; col < w; ++col) {
                    const int x = g.penX + x0 + col;
                    if (x < 0 || x >= out.width) continue;
                    std::uint8_t& cell = out.coverage[static_cast<std::size_t>(y) * out.width + x];
                    cell = std::max(cell, glyph[static_cast<std::size_t>(row) * w + col]);
                }
            }
        }
        if (request.underline && out.width > 0) {
            const int pixels = std::clamp(request.pixelHeight, 1, kMaxPixelHeight);
            const int thickness = std::max(1, pixels / 16);
            const int top = std::min(out.height - thickness, layout.ascent + std::max(1, pixels / 10));
            for (int y = std::max(0, top); y < top + thickness && y < out.height; ++y)
                std::fill_n(out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width, out.width, 255);
        }
        return true;
    }

private:
    // The font for `request`, loaded once; null when its file is missing.
    const FontFace* Face(const FontRequest& request) {
        const std::string file = FontFileName(request);
        if (auto it = faces_.find(file); it != faces_.end()) return it->second.bytes.empty() ? nullptr : &it->second;
        FontFace& face = faces_[file];
        std::ifstream in(file, std::ios::binary);
        face.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const int offset = face.bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(face.bytes.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face.info, face.bytes.data(), offset)) {
            face.bytes.clear();
            return nullptr;
        }
        return &face;
    }

    // Text stops at its first zero character, as a C string would.
    const FontFace* Lay(const FontRequest& request, std::string_view text, Layout& layout) {
        const FontFace* face = Face(request);
        if (!face) return nullptr;
        text = text.substr(0, text.find('\0'));
        const int pixels = std::clamp(request.pixelHeight, 1, kMaxPixelHeight);
        layout.scale = stbtt_ScaleForMappingEmToPixels(&face->info, static_cast<float>(pixels));
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &lineGap);
        // The line height rounds the whole ascent-to-descent span up once, as
        // the desktop's FreeType metrics do.
        layout.ascent = static_cast<int>(std::ceil(ascent * layout.scale));
        layout.height = static_cast<int>(std::ceil((ascent - descent) * layout.scale));
        int pen = 0, previous = 0;
        for (const char c : text) {
            const int index = stbtt_FindGlyphIndex(&face->info, static_cast<unsigned char>(c));
            if (previous)
                pen += static_cast<int>(
                    std::lround(stbtt_GetGlyphKernAdvance(&face->info, previous, index) * layout.scale));
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&face->info, index, &advance, &bearing);
            layout.glyphs.push_back({index, pen});
            pen += static_cast<int>(std::lround(advance * layout.scale));
            previous = index;
        }
        layout.width = std::max(0, pen);
        return face;
    }

    std::map<std::string, FontFace> faces_;
};

}  // namespace

std::unique_ptr<TextRasterizer> MakeWebText() { return std::make_unique<WebText>(); }

}  // namespace plat
