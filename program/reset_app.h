#pragma once
#include "platform/platform.h"

// Installs `platform` and puts the whole program's state back to where it
// starts: the application object (shell/app.h) and the records the picture,
// sound and screen layers keep for the whole program
// (graphics/graphics_state.h, sound/sound_state.h, screens/shared_resources.h).
// The game calls it at start and end; every test starts from it.
void ResetApp(plat::Platform platform);
