/*
 * Assembles the browser's Platform from one new instance of each web service.
 */
#include "platform/web/web_backends.h"

namespace plat {

Platform MakeSystemPlatform() {
    Platform platform;
    platform.video = MakeWebVideo();
    platform.text = MakeWebText();
    platform.audio = MakeWebAudio();
    return platform;
}

}  // namespace plat
