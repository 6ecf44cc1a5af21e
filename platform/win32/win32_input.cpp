#include "platform/win32/win32_video.h"

// Window messages as the screens expect them:
//
//   message                          plat::Event
//   WM_CLOSE (Alt+F4, the system)    Quit; the window stays until the game
//                                    destroys it
//   WM_PAINT, WM_SHOWWINDOW          Paint (painting is validated first)
//   WM_SIZE                          Resized
//   WM_KEYDOWN, WM_SYSKEYDOWN        KeyDown with the virtual key (repeats too)
//   WM_KEYUP, WM_SYSKEYUP            KeyUp
//   WM_CHAR                          Char with the Latin-1 code; characters
//                                    beyond Latin-1 are dropped
//   mouse move, left/right buttons   MouseMove, L/RButtonDown, L/RButtonUp at
//                                    client coordinates
//   WM_SYSCOMMAND move, maximise,    swallowed: the game moves its window
//   keyboard menu                    itself, never maximises, and Alt opens
//                                    no menu
//   anything else                    the default processing

namespace plat {

namespace {

// Client coordinates of a mouse message: the low and high words, unsigned.
int LowWord(LPARAM lParam) { return static_cast<int>(lParam & 0xFFFF); }
int HighWord(LPARAM lParam) { return static_cast<int>((lParam >> 16) & 0xFFFF); }

bool KeyHeld(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

}  // namespace

LRESULT CALLBACK Win32Video::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Win32Video*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && self->Translate(message, wParam, lParam)) return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

bool Win32Video::Translate(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE: Push(EventType::Quit); return true;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window_, &paint);
        EndPaint(window_, &paint);
        Push(EventType::Paint);
        return true;
    }
    case WM_SHOWWINDOW: Push(EventType::Paint); return true;
    case WM_SIZE: Push(EventType::Resized); return true;
    case WM_KEYDOWN: Push(EventType::KeyDown, static_cast<int>(wParam)); return true;
    case WM_KEYUP: Push(EventType::KeyUp, static_cast<int>(wParam)); return true;
    // Keys held with Alt: the game sees them, and the system still gets
    // them (Alt+F4 closes the window).
    case WM_SYSKEYDOWN: Push(EventType::KeyDown, static_cast<int>(wParam)); return false;
    case WM_SYSKEYUP: Push(EventType::KeyUp, static_cast<int>(wParam)); return false;
    case WM_CHAR:
        if (wParam > 0 && wParam <= 0xFF) Push(EventType::Char, static_cast<int>(wParam));
        return true;
    case WM_SYSCOMMAND: return wParam == SC_MOVE || wParam == SC_MAXIMIZE || wParam == SC_KEYMENU;
    case WM_MOUSEMOVE: Push(EventType::MouseMove, 0, LowWord(lParam), HighWord(lParam)); return true;
    case WM_LBUTTONDOWN: Push(EventType::LButtonDown, 0, LowWord(lParam), HighWord(lParam)); return true;
    case WM_LBUTTONUP: Push(EventType::LButtonUp, 0, LowWord(lParam), HighWord(lParam)); return true;
    case WM_RBUTTONDOWN: Push(EventType::RButtonDown, 0, LowWord(lParam), HighWord(lParam)); return true;
    case WM_RBUTTONUP: Push(EventType::RButtonUp, 0, LowWord(lParam), HighWord(lParam)); return true;
    default: return false;
    }
}

bool Win32Video::PollEvent(Event& event) {
    MSG message;
    while (pending_.empty() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            Push(EventType::Quit);
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (pending_.empty()) return false;
    event = pending_.front();
    pending_.pop_front();
    return true;
}

void Win32Video::WaitForEvent(int timeoutMs) {
    if (!pending_.empty() || timeoutMs <= 0) return;
    // Returns as soon as any message is in the queue, also one that an
    // earlier peek has already seen.
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(timeoutMs), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

int Win32Video::Modifiers() {
    return (KeyHeld(VK_SHIFT) ? kModShift : 0) | (KeyHeld(VK_CONTROL) ? kModCtrl : 0) |
           (KeyHeld(VK_MENU) ? kModAlt : 0);
}

}  // namespace plat
