/*
 * Fills one Platform with the SDL video, text and audio services.
 */
#include "platform/sdl/sdl_backends.h"

namespace plat {

Platform MakeSystemPlatform() {
    Platform platform;
    platform.video = MakeSdlVideo();
    platform.text = MakeSdlText();
    platform.audio = MakeSdlAudio();
    return platform;
}

}  // namespace plat
