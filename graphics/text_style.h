#pragma once

// How OBitmap::DrawText and OBitmap::MeasureText draw: one record for the
// whole program. Controls and the typesetter copy their own style into it
// right before they draw.
struct TextStyle {
    static constexpr int kBold = 1;
    static constexpr int kItalic = 2;
    static constexpr int kUnderline = 4;

    int textColour = 0;               // 0xRRGGBB of the glyphs
    int backgroundColour = 0xFFFFFF;  // the character cells are filled with it
    int flags = 0;                    // kBold | kItalic | kUnderline
    int size = 10;                    // points
    char faceName[32] = "Arial";

    // A background of 0, a size of 0 and no face name stand for the defaults.
    static TextStyle Make(int textColour, int backgroundColour = 0, int flags = 0, int size = 0,
                          const char* faceName = nullptr);
};
