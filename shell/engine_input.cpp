// Input dispatch of a screen: mouse and keys go to the controls of the
// control list, in registration order, with screen-relative coordinates.
//
//   event          who is called                        result
//   mouse move     every visible control                the last control that returned true
//   left down      every visible control                the last control that returned true
//   left up        visible controls until one that      that control; OnControl fires for it
//                  returns true and is pressed          (every other visited control is unpressed)
//   Tab            moves the focus to the next control
//   Ctrl+V, Ctrl+Insert, Ctrl+numpad 0
//                  pastes up to 100 clipboard characters into the focused controls
//   other keys     focused controls
//   characters     focused controls, masked to 0..255
#include "platform/events.h"
#include "shell/engine.h"
#include "shell/window.h"

namespace {
constexpr int kPasteLimit = 100;
}

OClipControl* OEngine::OnMouseMove(int mouseX, int mouseY) {
    OClipControl* result = nullptr;
    for (OClipControl* control : controlList)
        if (control->visible && control->OnMouseMove(mouseX - x, mouseY - y, leftButtonHeld)) result = control;
    return result;
}

OClipControl* OEngine::OnLButtonDown(int mouseX, int mouseY) {
    leftButtonHeld = true;
    OClipControl* result = nullptr;
    for (OClipControl* control : controlList)
        if (control->visible && control->OnLButtonDown(mouseX - x, mouseY - y)) result = control;
    return result;
}

OClipControl* OEngine::OnLButtonUp(int mouseX, int mouseY) {
    leftButtonHeld = false;
    OClipControl* result = nullptr;
    for (OClipControl* control : controlList) {
        if (control->visible && control->OnLButtonUp(mouseX - x, mouseY - y)) {
            result = control;
            if (control->pressed) {
                OnControl(control);
                return control;
            }
        }
        control->pressed = false;
    }
    return result;
}

void OEngine::OnKeyDown(int key, int modifiers) {
    if (key == plat::vk::Tab) {
        // The focus moves from each focused control to the one after it. The
        // walk goes on after the newly focused control and ends when the
        // focus has wrapped to the start of the list.
        const std::size_t count = controlList.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!controlList[i]->focused) continue;
            controlList[i]->SetFocus(false);
            const std::size_t next = (i + 1) % count;
            controlList[next]->SetFocus(true);
            if (next == 0) break;
            i = next;
        }
        return;
    }
    const bool pasteKey = key == 'V' || key == plat::vk::Insert || key == plat::vk::Numpad0;
    if (pasteKey && (modifiers & plat::kModCtrl)) {
        const std::string text = window ? window->PasteText(kPasteLimit) : std::string();
        for (OClipControl* control : controlList)
            if (control->focused)
                for (char c : text) control->OnChar(static_cast<unsigned char>(c), 0);
        return;
    }
    for (OClipControl* control : controlList)
        if (control->focused) control->OnKeyDown(key, modifiers);
}

void OEngine::OnChar(unsigned char character, int modifiers) {
    for (OClipControl* control : controlList)
        if (control->focused) control->OnChar(character, modifiers);
}
