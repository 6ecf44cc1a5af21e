#pragma once
// Input as the screens see it: plain records, Windows virtual-key numbering,
// client coordinates. Backends translate their native events into these.

namespace plat {

enum class EventType {
    Quit,       // the user or the system asked the window to close
    Paint,      // the window's contents were lost and must be drawn again
    Resized,    // the client area changed size
    KeyDown,    // key: virtual-key code
    KeyUp,      // key: virtual-key code
    Char,       // key: one 8-bit (Latin-1) character code, 1..255
    MouseMove,  // x, y: client coordinates
    LButtonDown,
    LButtonUp,
    RButtonDown,
    RButtonUp,
};

struct Event {
    EventType type = EventType::Paint;
    int key = 0;
    int x = 0;
    int y = 0;
    // The modifier bits that came with a key or character, where the backend
    // knows them (a quick Alt+Enter may be over before the event is handled);
    // -1: read the live keyboard when it is handled.
    int modifiers = -1;
};

// Modifier bits given with every key and character event. Backends read them
// from the live keyboard state when the event is handled.
constexpr int kModShift = 1;
constexpr int kModCtrl = 2;
constexpr int kModAlt = 4;

// Virtual-key codes (the numbering screens were designed around).
namespace vk {
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Menu = 18;  // Alt
constexpr int Pause = 19;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
// '0'..'9' are 48..57 and 'A'..'Z' are 65..90, as their ASCII codes.
constexpr int Numpad0 = 96;
constexpr int F1 = 112;
constexpr int F2 = 113;
constexpr int F3 = 114;
constexpr int F4 = 115;
constexpr int F5 = 116;
constexpr int F11 = 122;
}  // namespace vk

}  // namespace plat
