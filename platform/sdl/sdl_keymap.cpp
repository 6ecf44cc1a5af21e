/*
 * Letters, digits, function keys and the number pad are turned into virtual-key codes by
 * arithmetic, since their codes run in step on both sides; other keys go through a linear search
 * of a constant table. SdlVideo::Translate calls this for key down and key up alike, so both
 * events of a key carry the same code. Nothing is kept between calls.
 */
#include "platform/sdl/sdl_keymap.h"

#include "platform/events.h"

namespace plat {

namespace {

struct KeyPair {
    SDL_Keycode sdl;
    int vk;
};

// Keys whose codes are not runs of letters, digits or function keys. The
// punctuation codes are those of a US keyboard (VK_OEM_*).
constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, vk::Back}, {SDLK_TAB, vk::Tab},      {SDLK_RETURN, vk::Return}, {SDLK_KP_ENTER, vk::Return},
    {SDLK_LSHIFT, vk::Shift},   {SDLK_RSHIFT, vk::Shift}, {SDLK_LCTRL, vk::Control}, {SDLK_RCTRL, vk::Control},
    {SDLK_LALT, vk::Menu},      {SDLK_RALT, vk::Menu},    {SDLK_PAUSE, vk::Pause},   {SDLK_CAPSLOCK, 20},
    {SDLK_ESCAPE, vk::Escape},  {SDLK_SPACE, vk::Space},  {SDLK_PAGEUP, vk::PageUp}, {SDLK_PAGEDOWN, vk::PageDown},
    {SDLK_END, vk::End},        {SDLK_HOME, vk::Home},    {SDLK_LEFT, vk::Left},     {SDLK_UP, vk::Up},
    {SDLK_RIGHT, vk::Right},    {SDLK_DOWN, vk::Down},    {SDLK_PRINTSCREEN, 44},    {SDLK_INSERT, vk::Insert},
    {SDLK_DELETE, vk::Delete},  {SDLK_LGUI, 91},          {SDLK_RGUI, 92},           {SDLK_APPLICATION, 93},
    {SDLK_KP_MULTIPLY, 106},    {SDLK_KP_PLUS, 107},      {SDLK_KP_MINUS, 109},      {SDLK_KP_PERIOD, 110},
    {SDLK_KP_DIVIDE, 111},      {SDLK_NUMLOCKCLEAR, 144}, {SDLK_SCROLLLOCK, 145},    {SDLK_SEMICOLON, 186},
    {SDLK_EQUALS, 187},         {SDLK_COMMA, 188},        {SDLK_MINUS, 189},         {SDLK_PERIOD, 190},
    {SDLK_SLASH, 191},          {SDLK_BACKQUOTE, 192},    {SDLK_LEFTBRACKET, 219},   {SDLK_BACKSLASH, 220},
    {SDLK_RIGHTBRACKET, 221},   {SDLK_QUOTE, 222},
};

}  // namespace

int VirtualKeyFromSdl(SDL_Keycode key) {
    // SDL uses the lower-case character as a letter's keycode, Windows the upper-case one: SDLK_c
    // gives 'A' + 2, which is 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return vk::F1 + (key - SDLK_F1);
    // SDL's codes for F13 and up do not follow on from F12, so they need their own run: SDLK_F15
    // gives vk::F1 + 14.
    if (key >= SDLK_F13 && key <= SDLK_F24) return vk::F1 + 12 + (key - SDLK_F13);
    // SDL numbers the pad 1..9 then 0.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return vk::Numpad0 + 1 + (key - SDLK_KP_1);
    if (key == SDLK_KP_0) return vk::Numpad0;
    for (const KeyPair& pair : kKeys)
        if (pair.sdl == key) return pair.vk;
    return 0;
}

}  // namespace plat
