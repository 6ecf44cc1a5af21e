#pragma once
#include <memory>
#include <vector>

#include "graphics/clip.h"
#include "graphics/clip_button.h"
#include "sound/sound.h"

// The pictures, buttons and interface sounds every screen shares, loaded
// once at start-up and kept until shutdown. Screens never load picture files
// themselves: they copy the frames of a shared clip with OClip::CopyFrom.
//
//   set          files                    numbers  entry
//   background   "clp/bg%d.clp"           1..67    number - 1
//   button       "clp/but%d.clp"          0..13    number
//   interface    "wav/i%d.wav"            0..4     0 click on a control, 1 a dialog opens,
//   sounds                                         2 a dialog closes, 3 game won, 4 game lost
//
// A clip file that cannot be loaded ends the program (exit code 255) with
// "Error: file <name> not found!"; a missing sound is simply never heard.
struct ScreenResources {
    std::vector<std::unique_ptr<OClip>> backgroundClips;
    std::vector<std::unique_ptr<OClipButton>> buttonClips;
    bool backgroundClipsLoaded = false;
    bool buttonClipsLoaded = false;
    OSound interfaceSounds;
};

constexpr int kFirstBackgroundClip = 1;
constexpr int kLastBackgroundClip = 67;
constexpr int kButtonClipCount = 14;

enum InterfaceSound { kSoundClick = 0, kSoundDialogOpen = 1, kSoundDialogClose = 2, kSoundWon = 3, kSoundLost = 4 };

// The program's one set, made on first use; what the screen layer keeps for
// the whole program, as graphics/graphics_state.h and sound/sound_state.h do
// for theirs.
ScreenResources& SharedResources();
// Frees the set (its sounds while the audio service is still there); the
// next use makes an empty one. ResetApp calls it.
void ResetScreenResources();

// Each loads its set unless it is loaded already.
void LoadBackgroundClips();
void LoadButtonClips();
// Each deletes its set if it is loaded.
void ReleaseButtonClips();
void ReleaseBackgroundClips();
void LoadInterfaceSounds();

// The shared clip by number, for CopyFrom; none when the number is out of
// range or the set is not loaded.
const OClip* BackgroundClip(int number);
const OClipButton* ButtonClip(int number);
OSound& InterfaceSounds();
