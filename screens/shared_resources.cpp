/*
 * Keeps the single record of shared pictures, buttons and sounds, and loads, looks up and frees
 * its sets. Each clip set has a flag raised only once the whole set is in; lookups and releases go
 * by that flag, so a partly loaded set is never handed out. The lookups return pointers into the
 * sets, which stay valid only until that set is released or the record is reset.
 */
#include "screens/shared_resources.h"

#include <cstdio>
#include <string>

#include "shell/app.h"

namespace {

constexpr int kInterfaceSoundCount = 5;

std::string FormatName(const char* pattern, int number) {
    char name[64];
    // snprintf cuts a name at 63 characters rather than writing past the buffer.
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

// Loads every file of a set in order. The clip is kept in the set even when
// its load failed; the program ends right there with the loaded ones kept.
template <typename Clip>
void LoadClipSet(std::vector<std::unique_ptr<Clip>>& set, const char* pattern, int first, int last) {
    for (int number = first; number <= last; ++number) {
        const std::string name = FormatName(pattern, number);
        auto clip = std::make_unique<Clip>();
        const bool loaded = clip->Load(name);
        // Stored in file order, because the lookups find a clip by its place in the vector.
        set.push_back(std::move(clip));
        if (!loaded) FatalExit("", "Error: file " + name + " not found!", kExitFileMissing);
    }
}

}  // namespace

namespace {
// The one set of the program; made on first use, freed by ResetScreenResources.
std::unique_ptr<ScreenResources>& ResourcesRecord() {
    // A local static is built at the first call, so code that runs early does not depend on the
    // order in which globals are initialised.
    static std::unique_ptr<ScreenResources> resources;
    return resources;
}
}  // namespace

ScreenResources& SharedResources() {
    // A reference to the owning pointer itself, so that the record made below stays in the static.
    std::unique_ptr<ScreenResources>& resources = ResourcesRecord();
    if (!resources) resources = std::make_unique<ScreenResources>();
    return *resources;
}

// References obtained earlier from SharedResources or InterfaceSounds dangle after this.
void ResetScreenResources() { ResourcesRecord().reset(); }

void LoadBackgroundClips() {
    ScreenResources& resources = SharedResources();
    if (resources.backgroundClipsLoaded) return;
    LoadClipSet(resources.backgroundClips, "clp/bg%d.clp", kFirstBackgroundClip, kLastBackgroundClip);
    // Set last: if FatalExit leaves by an exception, the set still counts as not loaded.
    resources.backgroundClipsLoaded = true;
}

void LoadButtonClips() {
    ScreenResources& resources = SharedResources();
    if (resources.buttonClipsLoaded) return;
    LoadClipSet(resources.buttonClips, "clp/but%d.clp", 0, kButtonClipCount - 1);
    resources.buttonClipsLoaded = true;
}

void ReleaseButtonClips() {
    ScreenResources& resources = SharedResources();
    if (!resources.buttonClipsLoaded) return;
    // The vector owns the clips, so clearing it deletes them; the background set and the sounds
    // stay.
    resources.buttonClips.clear();
    resources.buttonClipsLoaded = false;
}

void ReleaseBackgroundClips() {
    ScreenResources& resources = SharedResources();
    if (!resources.backgroundClipsLoaded) return;
    resources.backgroundClips.clear();
    resources.backgroundClipsLoaded = false;
}

// Load results are not checked: an effect that failed to load stays silent.
void LoadInterfaceSounds() {
    OSound& sounds = SharedResources().interfaceSounds;
    sounds.EnableDirectSoundLater();
    // The id is both the file number and the InterfaceSound value, so "wav/i3.wav" is what
    // kSoundWon plays.
    for (int id = 0; id < kInterfaceSoundCount; ++id) sounds.LoadWave(id, FormatName("wav/i%d.wav", id));
}

const OClip* BackgroundClip(int number) {
    const ScreenResources& resources = SharedResources();
    if (!resources.backgroundClipsLoaded || number < kFirstBackgroundClip || number > kLastBackgroundClip)
        return nullptr;
    // The check above keeps the index within 0 to 66; clip 42 is entry 41.
    return resources.backgroundClips[number - kFirstBackgroundClip].get();
}

const OClipButton* ButtonClip(int number) {
    const ScreenResources& resources = SharedResources();
    if (!resources.buttonClipsLoaded || number < 0 || number >= kButtonClipCount) return nullptr;
    return resources.buttonClips[number].get();
}

OSound& InterfaceSounds() { return SharedResources().interfaceSounds; }
