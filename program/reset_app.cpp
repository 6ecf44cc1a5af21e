#include "program/reset_app.h"

#include "graphics/graphics_state.h"
#include "screens/shared_resources.h"
#include "shell/app.h"
#include "sound/sound_state.h"

void ResetApp(plat::Platform platform) {
    // The application object is made before the screens' record, so that at
    // the end of the process the record (its sounds) goes before the
    // application's audio service: statics go in the reverse order of their
    // making.
    App();
    // The shared sounds go while the audio service they were loaded into
    // is still there.
    ResetScreenResources();
    ResetApplication(std::move(platform));
    ResetGraphics(App().platform.text.get());
    ResetSound(App().platform.audio.get());
}
