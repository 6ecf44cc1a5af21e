#pragma once
#include <string>

#include "graphics/clip_button.h"

// A one-line text field. Looks (sub-clips): 0 normal, 1 pressed (with 2 or
// more), 2 hover (with 3 or more). A press inside gives it the focus, with
// the caret at the start of the text; a press outside takes the focus away.
// Presses never set pressed, so text fields fire no OnControl.
//
// SelectAll gives the focus with the whole text selected (drawn in the
// text style's colours swapped) and the caret at its end: the first typed
// character, Backspace or Delete replaces or removes the whole text; Enter
// and Tab keep it; an arrow, Home, End, a press or losing the focus end the
// selection without changing the text.
//
// The text is drawn, from the scroll index on, into textImage, which covers
// textBox relative to the clip; the caret is a 2-pixel bar in the layers
// while the field has the focus. Both follow the field's own text style.
//
//   key        action
//   Left       caret one back, scrolling back when it reaches the scroll index
//   Right      caret one on, scrolling on when the text before it is wider than the box
//   Delete     removes the character at the caret
//   Home       caret and scroll index to 0
//   End        caret to the end, the tail of the text fitted into the box
//
//   character  action
//   8          removes the character before the caret, refits the text
//   9, 13      redraws only
//   32..127    inserted at the caret while the text is shorter than maxLength;
//              scrolls one on when the text before the caret is wider than the box
//   others     nothing is inserted
class OClipEdit : public OClipButton {
public:
    static constexpr int kCaretWidth = 2;
    static constexpr int kCaretTop = 3;        // pixels below the text box's top
    static constexpr int kCaretBlinkMs = 300;  // the caret flips when the shared timer passes this

    std::string text;
    int caret = 0;              // index of the character the caret stands before
    int maxLength = 255;        // characters are inserted only while the text is shorter
    ORect textBox{0, 0, 1, 1};  // relative to the clip; Load and CopyFrom fit it to the clip
    TextStyle textStyle;        // the application's text style at construction
    OBitmap textImage;
    OBitmap caretImage;
    bool caretShown = false;   // the caret image is in the layers
    int scrollIndex = 0;       // index of the first character shown
    bool allSelected = false;  // the whole text is selected (SelectAll)

    OClipEdit();
    OClipEdit(const OClipEdit&) = delete;
    OClipEdit& operator=(const OClipEdit&) = delete;

    bool Load(const std::string& path) override;
    void CopyFrom(const OClip* source) override;
    // Blinks the caret; a text field's frames do not animate.
    void Update(int elapsed) override;

    bool OnMouseMove(int x, int y, bool leftButtonHeld) override;
    bool OnLButtonDown(int x, int y) override;
    int OnKeyDown(int key, int modifiers) override;
    void OnChar(unsigned char character, int modifiers) override;
    void SetFocus(bool focus) override;
    // Focus with the whole text selected and the caret at its end.
    void SelectAll();

    void RenderText();
    void UpdateCaret();
    // Pixel width of the characters from the scroll index up to the caret;
    // 0 when it cannot be measured.
    int TextWidthToCaret();

private:
    int BoxWidth() const { return textBox.right - textBox.left; }
    // Scrolls so that the text before the caret ends near the box's right
    // edge: the last character may run past it and is clipped there.
    void FitFromStart();
    void KeepCaretInText();
    // Layers are emptied by Load and CopyFrom; puts the text and caret back.
    void RestoreLayers();
    // Ends the selection; with `removeText` the selected text goes too.
    void EndSelection(bool removeText);
};
