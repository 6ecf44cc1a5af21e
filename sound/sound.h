#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sound/audio_sample.h"
#include "sound/sound_data.h"

// A numbered set of short sound effects, each loaded from a wave file and
// played on request, fire and forget. An effect plays one of two ways:
//
//   | path        | which effects                    | voice        | Play without restart |
//   |-------------|----------------------------------|--------------|----------------------|
//   | own voice   | canonical wave with playable     | its own      | goes on if sounding, |
//   | (soundData) | samples, after EnableDirectSound |              | else starts          |
//   | whole image | every other effect that loaded   | one, shared  | dropped while any    |
//   |             |                                  | app-wide     | such sound plays     |
//
// With restart both paths start the effect over from the beginning (on the
// shared voice, cutting off whatever it played). An effect the audio service
// cannot decode either way stays silent, as does every effect when there is
// no sound device.
class OSound {
public:
    struct WavInfoStruct {
        std::string fileName;
        std::vector<std::uint8_t> image;        // the whole file
        std::unique_ptr<OSoundData> soundData;  // own voice, or none
        AudioSample imageSample;                // the image decoded for the shared voice
        bool imageDecoded = false;              // decoding was tried
    };

    // 0 silences Play. Set from the Sound option.
    int soundOn = 1;

    OSound() = default;
    OSound(const OSound&) = delete;
    OSound& operator=(const OSound&) = delete;

    // Switches the own-voice path on (1) or off (0). Switching on opens the
    // sound device and gives every effect loaded so far, in id order, its own
    // voice where it can have one; false, with the path left off, when there
    // is no device. Asking for the current state does nothing and gives true.
    bool EnableDirectSound(int wantedState);

    // Asks for the own-voice path without opening the sound device yet.
    // Effects loaded meanwhile are only read; the device is opened, and every
    // effect prepared as EnableDirectSound(1) would, by that call or by the
    // first Play of a loaded effect, whichever comes first. Opening the
    // device can take a tenth of a second when there is none (the probe
    // waits), so the program starts without it and opens it once its first
    // frames are on the screen, on the main thread.
    void EnableDirectSoundLater();

    // Reads the whole file into a new effect under `id` (replacing one loaded
    // before) and prepares its playback. False, with nothing stored, when the
    // file cannot be opened or read.
    bool LoadWave(int id, const std::string& fileName);

    // Plays effect `id` (see the table above). Nothing happens for an id that
    // was never loaded or while soundOn is 0.
    void Play(int id, bool restart);

    int directSoundOn() const { return directSoundOn_; }
    bool directSoundPending() const { return directSoundPending_; }
    const std::map<int, WavInfoStruct>& waves() const { return waves_; }

private:
    static void MakeSoundData(WavInfoStruct& wave);
    static void DecodeImage(WavInfoStruct& wave);
    static void PlayImage(WavInfoStruct& wave, bool restart);

    int directSoundOn_ = 0;
    bool directSoundPending_ = false;  // EnableDirectSoundLater, not yet carried out
    std::map<int, WavInfoStruct> waves_;
};
