#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/platform.h"

// The application-wide state, in one place. Everything that would otherwise
// be a scattered static lives here, so that a test can start from a clean
// slate with ResetApp() (program/reset_app.h).
struct Application {
    // The platform services in use (SDL in the game, fakes in tests).
    plat::Platform platform;
    plat::Video& video() { return *platform.video; }
    plat::TextRasterizer& text() { return *platform.text; }
    plat::Audio& audio() { return *platform.audio; }

    // Ends the process after a fatal start-up failure has been shown. Tests
    // replace it with one that throws, to observe the failure and go on.
    std::function<void(int exitCode)> terminate;

    // Set when the game screen must start a new game at its next tick: by the
    // restart button and confirmation, by the game-over screen and by the
    // settings file. The game screen clears it when it starts the game.
    bool newGameNeeded = false;

    // The pages the link buttons open in the browser. The referral page's
    // query carries the key "r" with the product code "kxr". The score server
    // (scheme and host) receives the score submissions, in the query of an
    // address under it that the browser opens.
    static constexpr const char* kProductPage = "https://quarkfall.example.org/";
    static constexpr const char* kReferralPage = "https://quarkfall.example.org/?r=kxr";
    static constexpr const char* kScoreServer = "https://quarkfall.example.org/";
    std::string productPageAddress = kProductPage;
    std::string referralPageAddress = kReferralPage;
    std::string scoreServerAddress = kScoreServer;

    // The folder of the player's settings file; empty for the working
    // folder (a game run from its build or a portable copy keeps it beside
    // its resources). An installed game uses the user's data folder.
    std::string settingsFolder;

    Application();
    ~Application();
};

Application& App();

// Installs `platform` and puts every other field back to its initial value.
// ResetApp (program/reset_app.h) does this together with every layer's own
// record; this alone leaves those records as they are.
void ResetApplication(plat::Platform platform);

// Exit codes of the fatal start-up failures, the one table of them:
//
//   failure                          message                                      code
//   the window cannot be made        "Can't create window" (caption "Error")         1
//   "quarkfall.cfg" missing/damaged  "Unable loading game resources! ..."            1
//   a picture file is missing        "Error: file %s not found!", "Some files        255
//                                    was not found. ...", "File i1.clp not found!!!"
//
// A failed start never ends with 0, so that a launcher, a script or the
// desktop sees it fail.
inline constexpr int kExitNoWindow = 1;
inline constexpr int kExitResourcesUnreadable = 1;
inline constexpr int kExitFileMissing = 255;

// The settings file could not be saved when the program ended (the reason is
// on standard error): the session's scores and options are not on the disk.
inline constexpr int kExitSaveFailed = 3;

// Shows `text` in a message box and ends the process with `exitCode`. The one
// way a start-up failure ends the program.
[[noreturn]] void FatalExit(const std::string& caption, const std::string& text, int exitCode);
