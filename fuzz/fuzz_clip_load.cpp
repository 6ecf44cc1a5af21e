// Loads arbitrary bytes as a clip file, then exercises what a screen does
// with a loaded clip: copy it, step its animation and show each sub-clip.
#include <cstddef>
#include <cstdint>

#include "graphics/clip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OClip clip;
    clip.LoadFromMemory(data, size);
    OClip copy(clip);
    for (int sub = 0; sub < copy.subClipCount && sub < 8; ++sub) copy.SetFrame(0, sub);
    for (int tick = 0; tick < 8; ++tick) {
        clip.Update(100);
        copy.Update(100);
    }
    (void)clip.FrameKey();
    return 0;
}
