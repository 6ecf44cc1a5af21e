#pragma once
#include <array>

class OEngine;

// The dialog screens, by what they are for. The main window builds each one
// once and registers it here; screens open one another through this set, so
// none of them needs to know who built the others.
enum class DialogId { Help, GameOver, Options, Top10, Restart, ClearTop10, Exit };
inline constexpr int kDialogCount = 7;

class DialogSet {
public:
    // The variable naming the current screen, which Open hands to OEngine::Open.
    explicit DialogSet(OEngine** currentScreen = nullptr) : currentScreen_(currentScreen) {}

    void Register(DialogId id, OEngine* screen) { screens_[Index(id)] = screen; }
    // The registered screen, or null while that dialog does not exist.
    OEngine* Get(DialogId id) const { return screens_[Index(id)]; }
    // Whether `screen` is the registered dialog `id` (never true for null).
    bool Is(const OEngine* screen, DialogId id) const { return screen && screen == Get(id); }
    // Opens the dialog over the current screen; nothing when it does not exist.
    void Open(DialogId id) const;

private:
    static int Index(DialogId id) { return static_cast<int>(id); }
    OEngine** currentScreen_;
    std::array<OEngine*, kDialogCount> screens_{};
};
