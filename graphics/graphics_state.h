#pragma once
#include "graphics/text_style.h"

namespace plat {
class TextRasterizer;
}

// What the picture layer keeps for the whole program, in one record: the text
// service it draws glyphs with, the one text style OBitmap::DrawText and
// OBitmap::MeasureText use, and the caret timer every text field shares so
// that all carets blink together. ResetApp (program/reset_app.h) installs the
// text service when it installs a platform, and puts everything else back.
struct GraphicsState {
    plat::TextRasterizer* text = nullptr;  // not owned; null: text draws nothing
    TextStyle textStyle;
    int caretBlinkTime = 0;  // milliseconds towards the next blink
};

GraphicsState& Graphics();

// Installs `text` (may be null) and resets every other field.
void ResetGraphics(plat::TextRasterizer* text);
