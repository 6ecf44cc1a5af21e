#pragma once
#include <string>

#include "screens/clip_text.h"
#include "shell/engine.h"

// The title screen shown while the program starts: the intro picture and the
// version line, in a small window centred on the desktop.
//
//   event                           effect
//   5000 ms after opening           the screen closes (the tick that passes 5000)
//   any key                         the screen closes; the key then goes to the
//                                   base key handling
//   left-button release anywhere    the screen closes (a press alone does nothing)
//
// Closing makes the window the next screen's size, centred on the desktop,
// and opens the next screen (the game screen) as the only one.
// The version line the intro shows, "Version 1.2", without its markup.
std::string IntroVersionLine();

class AIntroWnd : public OEngine {
public:
    static constexpr int kShowMs = 5000;
    static constexpr int kPictureKey = 0x004129;  // transparent in the picture's frames

    int elapsed = 0;           // milliseconds since the screen opened
    OClip* picture = nullptr;  // in the draw list
    AClipText* versionLine = nullptr;

    // Loads "clp/i1.clp"; a missing one ends the program with
    // "File i1.clp not found!!!" and exit code 255.
    AIntroWnd(OWindow* window, int x, int y, int width, int height, OEngine* nextScreen);

    int Tick(int elapsedMs) override;
    OClipControl* OnLButtonUp(int mouseX, int mouseY) override;
    void OnKeyDown(int key, int modifiers) override;
    void Open(OEngine** currentScreen) override;
    void Close(int result) override;

private:
    OEngine* nextScreen_;
};
