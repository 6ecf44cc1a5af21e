// Editing keys and typing of a text field; the tables are in clip_edit.h.
#include <algorithm>

#include "graphics/clip_edit.h"
#include "platform/events.h"

namespace {
constexpr unsigned char kBackspace = 8;
constexpr unsigned char kFirstPrintable = 32;
constexpr unsigned char kLastInsertable = 127;
}  // namespace

// The scroll index stops at the caret: the text before it is then empty and
// as narrow as can be, so the walk ends even for a box of no width.
void OClipEdit::FitFromStart() {
    scrollIndex = 0;
    while (scrollIndex < caret && TextWidthToCaret() > BoxWidth()) ++scrollIndex;
    if (scrollIndex > 0) --scrollIndex;
}

// Screens may set the text directly; a caret left past its end stands at
// the end.
void OClipEdit::KeepCaretInText() { caret = std::clamp(caret, 0, static_cast<int>(text.size())); }

int OClipEdit::OnKeyDown(int key, int /*modifiers*/) {
    KeepCaretInText();
    switch (key) {
    case plat::vk::Delete:
        if (!allSelected) break;
        EndSelection(true);
        return 0;
    case plat::vk::Left:
    case plat::vk::Right:
    case plat::vk::Home:
    case plat::vk::End: EndSelection(false); break;
    default: break;
    }
    const int length = static_cast<int>(text.size());
    switch (key) {
    case plat::vk::Left:
        if (caret <= 0) break;
        if (caret == scrollIndex) {
            --scrollIndex;
            RenderText();
        }
        --caret;
        UpdateCaret();
        break;
    case plat::vk::Right:
        if (caret >= length) break;
        if (TextWidthToCaret() > BoxWidth()) {
            ++scrollIndex;
            RenderText();
        }
        ++caret;
        UpdateCaret();
        break;
    case plat::vk::Delete:
        if (caret >= length) break;
        text.erase(static_cast<std::size_t>(caret), 1);
        RenderText();
        break;
    case plat::vk::Home:
        caret = 0;
        scrollIndex = 0;
        RenderText();
        UpdateCaret();
        break;
    case plat::vk::End:
        caret = length;
        FitFromStart();
        RenderText();
        UpdateCaret();
        break;
    default: break;
    }
    return 0;
}

void OClipEdit::OnChar(unsigned char character, int /*modifiers*/) {
    KeepCaretInText();
    // A selected text goes at the first character that edits: Backspace
    // removes it, a printable character takes its place.
    if (allSelected && character == kBackspace) {
        EndSelection(true);
        return;
    }
    if (allSelected && character >= kFirstPrintable && character <= kLastInsertable) EndSelection(true);
    if (character == kBackspace) {
        if (caret > 0) {
            text.erase(static_cast<std::size_t>(caret - 1), 1);
            --caret;
            FitFromStart();
            RenderText();
            UpdateCaret();
        }
    } else if (character >= kFirstPrintable && character <= kLastInsertable &&
               static_cast<int>(text.size()) < maxLength) {
        text.insert(static_cast<std::size_t>(caret), 1, static_cast<char>(character));
        ++caret;
        if (TextWidthToCaret() > BoxWidth()) ++scrollIndex;
    }
    RenderText();
    UpdateCaret();
}
