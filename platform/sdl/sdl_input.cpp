#include <string>

#include "platform/sdl/sdl_keymap.h"
#include "platform/sdl/sdl_video.h"
#include "platform/text_codec.h"

// SDL events as the screens expect them, the way the Windows message loop
// delivers them:
//
//   SDL event                         plat::Event
//   SDL_QUIT (window closed, SIGTERM) Quit
//   window shown / exposed            Paint (the surface is put back first)
//   window size changed               Resized, then Paint (a new surface)
//   key down (also auto-repeat)       KeyDown with the virtual key and the
//                                     modifiers it came with; then Char 8,
//                                     9, 13 or 27 for Backspace, Tab, Enter,
//                                     Escape, as character translation does
//   key up                            KeyUp
//   text input (UTF-8)                one Char per character, Latin-1 code;
//                                     characters beyond Latin-1 are dropped
//   mouse motion, left/right button   MouseMove, L/RButtonDown, L/RButtonUp at
//                                     client coordinates in game units (the
//                                     window's scale and borders taken out)
//   anything else                     nothing

namespace plat {

namespace {

bool IsPlainCharKey(int virtualKey) {
    return virtualKey == vk::Back || virtualKey == vk::Tab || virtualKey == vk::Return || virtualKey == vk::Escape;
}

}  // namespace

void SdlVideo::PushChar(int code, int modifiers) { pending_.push_back({EventType::Char, code, 0, 0, modifiers}); }

namespace {
int ModifierBits(Uint16 mod) {
    return ((mod & KMOD_SHIFT) ? kModShift : 0) | ((mod & KMOD_CTRL) ? kModCtrl : 0) | ((mod & KMOD_ALT) ? kModAlt : 0);
}
}  // namespace

void SdlVideo::Translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: pending_.push_back({EventType::Quit}); break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            // The surface still holds everything presented so far, so the
            // window is whole again before the game repaints.
            if (window_ && Surface()) SDL_UpdateWindowSurface(window_);
            pending_.push_back({EventType::Paint});
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // A new surface, with nothing in it yet: the game draws it whole.
            surface_ = nullptr;
            pending_.push_back({EventType::Resized});
            pending_.push_back({EventType::Paint});
            break;
        default: break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const int key = VirtualKeyFromSdl(event.key.keysym.sym);
        if (key == 0) break;
        const bool down = event.type == SDL_KEYDOWN;
        const int modifiers = ModifierBits(event.key.keysym.mod);
        pending_.push_back({down ? EventType::KeyDown : EventType::KeyUp, key, 0, 0, modifiers});
        if (down && IsPlainCharKey(key)) PushChar(key, modifiers);
        break;
    }
    case SDL_TEXTINPUT:
        for (const char c : Utf8ToLatin1(event.text.text))
            if (c != 0) PushChar(static_cast<unsigned char>(c), -1);
        break;
    case SDL_MOUSEMOTION:
        Surface();  // the view of the window's present size
        pending_.push_back({EventType::MouseMove, 0, view_.GameX(event.motion.x), view_.GameY(event.motion.y)});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        EventType type;
        if (event.button.button == SDL_BUTTON_LEFT)
            type = down ? EventType::LButtonDown : EventType::LButtonUp;
        else if (event.button.button == SDL_BUTTON_RIGHT)
            type = down ? EventType::RButtonDown : EventType::RButtonUp;
        else
            break;
        Surface();
        pending_.push_back({type, 0, view_.GameX(event.button.x), view_.GameY(event.button.y)});
        break;
    }
    default: break;
    }
}

bool SdlVideo::PollEvent(Event& event) {
    SDL_Event native;
    while (pending_.empty() && SDL_PollEvent(&native)) Translate(native);
    if (pending_.empty()) return false;
    event = pending_.front();
    pending_.pop_front();
    return true;
}

void SdlVideo::WaitForEvent(int timeoutMs) {
    if (!pending_.empty()) return;
    if (timeoutMs <= 0) {
        SDL_PumpEvents();
        return;
    }
    // A null event pointer waits without taking the event.
    SDL_WaitEventTimeout(nullptr, timeoutMs);
}

int SdlVideo::Modifiers() { return ModifierBits(SDL_GetModState()); }

std::uint32_t SdlVideo::NowMs() { return SDL_GetTicks(); }

}  // namespace plat
