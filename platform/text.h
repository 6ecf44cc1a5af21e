#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text rasterising and measuring. Fonts are asked for by face name
// ("Arial", "Times New Roman", ...) and resolved to whatever installed face
// matches best.

namespace plat {

struct FontRequest {
    std::string face = "Arial";
    int pixelHeight = 13;  // em height in pixels (10 points at 96 dots per inch)
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Glyph coverage of one line of text: 0 background .. 255 full glyph colour,
// rows top-down. width x height is the text's full cell extent (advance width
// by line height), the same as Measure reports.
struct TextImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // `text` holds 8-bit Latin-1 characters. False when no font is available.
    virtual bool Render(const FontRequest& font, std::string_view text, TextImage& out) = 0;
    virtual bool Measure(const FontRequest& font, std::string_view text, int& width, int& height) = 0;
};

}  // namespace plat
