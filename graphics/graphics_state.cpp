/*
 * Keeps the one graphics record, built on first use.
 */
#include "graphics/graphics_state.h"

GraphicsState& Graphics() {
    static GraphicsState state;
    return state;
}

void ResetGraphics(plat::TextRasterizer* text) {
    Graphics() = GraphicsState{};
    Graphics().text = text;
}
