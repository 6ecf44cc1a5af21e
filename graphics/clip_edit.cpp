#include "graphics/clip_edit.h"

#include <algorithm>
#include <string_view>

#include "graphics/graphics_state.h"

OClipEdit::OClipEdit() : textStyle(Graphics().textStyle) { layers.push_back(&textImage); }

void OClipEdit::RestoreLayers() {
    textBox.right = width;
    textBox.bottom = height;
    layers.push_back(&textImage);
    if (caretShown) layers.push_back(&caretImage);
}

bool OClipEdit::Load(const std::string& path) {
    const bool loaded = OClipButton::Load(path);
    RestoreLayers();
    return loaded;
}

// A copy that takes place empties the layers; one that is refused (no
// source, a mixed one, this field itself) leaves them, text image included,
// and then the field stays as it was.
void OClipEdit::CopyFrom(const OClip* source) {
    OClipButton::CopyFrom(source);
    if (std::find(layers.begin(), layers.end(), &textImage) == layers.end()) RestoreLayers();
}

bool OClipEdit::OnMouseMove(int px, int py, bool leftButtonHeld) {
    if (!leftButtonHeld && IsHit(px, py)) {
        if (LookCount() > 2 && CurrentLook() != kHover) SetFrame(0, kHover);
        return true;
    }
    if (CurrentLook() != kNormal) SetFrame(0, kNormal);
    return false;
}

bool OClipEdit::OnLButtonDown(int px, int py) {
    if (!IsHit(px, py)) {
        SetFocus(false);
        SetFrame(0, -1);
        return false;
    }
    SetFocus(true);
    SetFrame(0, LookCount() >= 2 ? kPressed : -1);
    return true;
}

// Focusing puts the caret at the start; the text image keeps what it showed
// until the next edit redraws it.
void OClipEdit::SetFocus(bool focus) {
    focused = focus;
    allSelected = false;
    if (focus) {
        if (!caretShown) layers.push_back(&caretImage);
        caret = 0;
        scrollIndex = 0;
        caretShown = true;
        UpdateCaret();
    } else if (caretShown) {
        layers.erase(std::remove(layers.begin(), layers.end(), &caretImage), layers.end());
        caretShown = false;
    }
}

void OClipEdit::SelectAll() {
    SetFocus(true);
    allSelected = !text.empty();
    caret = static_cast<int>(text.size());
    FitFromStart();
    RenderText();
    UpdateCaret();
}

void OClipEdit::EndSelection(bool removeText) {
    if (!allSelected) return;
    allSelected = false;
    if (removeText) {
        text.clear();
        caret = 0;
        scrollIndex = 0;
    }
    RenderText();
    UpdateCaret();
}

int OClipEdit::TextWidthToCaret() {
    const int length = static_cast<int>(text.size());
    const int from = std::clamp(scrollIndex, 0, length);
    const int to = std::clamp(caret, 0, length);
    if (from >= to) return 0;
    // Measuring needs a surface; the text image is one once it was drawn.
    OBitmap scratch;
    OBitmap* surface = &textImage;
    if (!textImage.HasImage()) {
        scratch.Create(1, 1);
        surface = &scratch;
    }
    const TextStyle saved = Graphics().textStyle;
    Graphics().textStyle = textStyle;
    int w = 0, h = 0;
    const bool measured = surface->MeasureText(std::string_view(text).substr(from, to - from), w, h);
    Graphics().textStyle = saved;
    return measured ? w : 0;
}

void OClipEdit::RenderText() {
    const int w = std::max(1, textBox.right - textBox.left);
    const int h = std::max(1, textBox.bottom - textBox.top);
    textImage.xOffset = textBox.left;
    textImage.yOffset = textBox.top;
    textImage.Create(w, h);
    Graphics().textStyle = textStyle;
    Graphics().textStyle.backgroundColour = textImage.fillColour;
    // A selected text shows in the style's two colours swapped: the cells
    // in the text colour (they are not the see-through fill), the glyphs in
    // the background colour.
    if (allSelected) {
        Graphics().textStyle.backgroundColour = textStyle.textColour;
        Graphics().textStyle.textColour = textStyle.backgroundColour;
    }
    const std::size_t from = std::min(static_cast<std::size_t>(std::max(scrollIndex, 0)), text.size());
    if (from < text.size()) textImage.DrawText(std::string_view(text).substr(from), 0, 0);
    // The cell background is see-through, so only the glyphs show over the
    // field's frame. The fill colour is the background, whatever glyph may
    // happen to touch the image's corner.
    textImage.SetTransparentColour(textImage.fillColour);
}

void OClipEdit::UpdateCaret() {
    caretImage.Create(kCaretWidth, textStyle.size);
    caretImage.fillColour = textStyle.textColour;
    caretImage.Fill();
    caretImage.SetTransparentColour(textStyle.backgroundColour);
    caretImage.xOffset = textBox.left + (text.empty() ? 0 : TextWidthToCaret());
    caretImage.yOffset = textBox.top + kCaretTop;
}

// One timer for every text field, so all carets blink together.
void OClipEdit::Update(int elapsed) {
    if (!caretImage.HasImage()) return;
    int& timer = Graphics().caretBlinkTime;
    timer += elapsed;
    if (timer <= kCaretBlinkMs) return;
    timer = 0;
    const int textColour = textStyle.textColour, background = textStyle.backgroundColour;
    const bool showingBackground = caretImage.fillColour == background;
    caretImage.fillColour = showingBackground ? textColour : background;
    caretImage.SetTransparentColour(showingBackground ? background : textColour);
    caretImage.Fill();
}
