#pragma once
#include <functional>
#include <memory>
#include <string>

#include "graphics/text_style.h"
#include "platform/platform.h"

struct ScreenResources;

// The application-wide state, in one place. Everything that would otherwise
// be a scattered static lives here, so that a test can start from a clean
// slate with ResetApp().
struct Application {
    // The platform services in use (SDL in the game, fakes in tests).
    plat::Platform platform;
    plat::Video& video() { return *platform.video; }
    plat::TextRasterizer& text() { return *platform.text; }
    plat::Audio& audio() { return *platform.audio; }

    // The one voice shared by every sound effect played from its whole wave
    // image (-1 until first needed), whichever sound set it belongs to.
    int sharedSoundVoice = -1;

    // The text style OBitmap::DrawText and OBitmap::MeasureText draw with.
    TextStyle textStyle;

    // Ends the process after a fatal start-up failure has been shown. Tests
    // replace it with one that throws, to observe the failure and go on.
    std::function<void(int exitCode)> terminate;

    // Milliseconds towards the next caret blink, one count for every text
    // field so that all carets blink together.
    int caretBlinkTime = 0;

    // The clip sets and interface sounds every screen shares
    // (screens/shared_resources.h); made on first use.
    std::unique_ptr<ScreenResources> screenResources;

    Application();
    ~Application();
};

Application& App();

// Installs `platform` and puts every other field back to its initial value.
void ResetApp(plat::Platform platform);

// Shows `text` in a message box and ends the process with `exitCode`. The one
// way a start-up failure ends the program.
[[noreturn]] void FatalExit(const std::string& caption, const std::string& text, int exitCode);
