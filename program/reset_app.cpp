#include "program/reset_app.h"

#include "graphics/graphics_state.h"
#include "screens/shared_resources.h"
#include "shell/app.h"
#include "sound/sound_state.h"

void ResetApp(plat::Platform platform) {
    // The shared sounds go while the audio service they were loaded into
    // is still there.
    ResetScreenResources();
    ResetApplication(std::move(platform));
    ResetGraphics(App().platform.text.get());
    ResetSound(App().platform.audio.get());
}
