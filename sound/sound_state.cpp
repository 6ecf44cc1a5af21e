/*
 * Holds the one program-wide sound record, built on first use.
 */
#include "sound/sound_state.h"

SoundState& SoundShared() {
    static SoundState state;
    return state;
}

void ResetSound(plat::Audio* audio) {
    SoundShared() = SoundState{};
    SoundShared().audio = audio;
}
