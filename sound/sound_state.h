#pragma once

namespace plat {
class Audio;
}

// What the sound layer keeps for the whole program, in one record: the audio
// service every effect plays through and the one voice shared by all effects
// played from their whole wave image, whichever sound set they belong to (the
// system player they stand in for is one per process). ResetApp
// (program/reset_app.h) installs the service when it installs a platform, and
// frees the voice.
struct SoundState {
    plat::Audio* audio = nullptr;  // not owned; null: everything stays silent
    int sharedVoice = -1;          // -1 until first needed
};

SoundState& SoundShared();

// Installs `audio` (may be null) and resets every other field.
void ResetSound(plat::Audio* audio);
