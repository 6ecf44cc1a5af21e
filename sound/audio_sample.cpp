#include "sound/audio_sample.h"

#include "shell/app.h"

plat::Audio* SoundService() { return App().platform.audio.get(); }

void AudioSample::Reset(int handle) {
    if (handle_ > 0) {
        if (plat::Audio* audio = SoundService()) audio->FreeSample(handle_);
    }
    handle_ = handle;
}
