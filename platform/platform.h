#pragma once
#include <memory>

#include "platform/audio.h"
#include "platform/text.h"
#include "platform/video.h"

// A complete set of platform services. The game is written against these
// interfaces only; which backend stands behind them is chosen at run time.
//
//   MakeSystemPlatform()  the real window, fonts and sound of the backend
//                         this build is made for (platform/sdl/ on Linux)
//   fake backend       scripted input, a clock the test sets, recorded
//                      output (platform/fake/fake_platform.h)

namespace plat {

struct Platform {
    std::unique_ptr<Video> video;
    std::unique_ptr<TextRasterizer> text;
    std::unique_ptr<Audio> audio;
};

// The real backend of this build; each backend folder defines it. Never
// fails: a missing display shows up when the window is created, a missing
// sound device when audio is opened.
Platform MakeSystemPlatform();

}  // namespace plat
