/*
 * Ties a sample handle to its owner, freeing it through the service installed then.
 */
#include "sound/audio_sample.h"

#include "sound/sound_state.h"

plat::Audio* SoundService() { return SoundShared().audio; }

void AudioSample::Reset(int handle) {
    if (handle_ > 0) {
        if (plat::Audio* audio = SoundService()) audio->FreeSample(handle_);
    }
    handle_ = handle;
}
