// Wave images of any content through both ways an effect is loaded: the
// canonical header with its samples handed over as they stand, and the audio
// service's own reader of the whole image (SDL on its dummy driver). Neither
// may crash or allocate what a header claims beyond what the image holds;
// run with -malloc_limit_mb to check the bound.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "platform/sdl/sdl_backends.h"
#include "program/reset_app.h"
#include "shell/app.h"
#include "sound/wave_header.h"

namespace {

plat::Audio& SdlAudio() {
    static bool ready = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        plat::FakePlatform fake = plat::MakeFakePlatform();
        fake.platform.audio = plat::MakeSdlAudio();
        ResetApp(std::move(fake.platform));
        return App().audio().Open();
    }();
    if (!ready) std::abort();
    return App().audio();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plat::Audio& audio = SdlAudio();
    std::vector<std::uint8_t> image(data, data + size);
    WaveFormat format;
    if (ReadCanonicalWaveHeader(image, format) && HasPlayableSamples(format, image.size())) {
        audio.FreeSample(audio.LoadPcm(image.data() + kWaveHeaderSize, format.dataSize, format.channels,
                                       static_cast<int>(format.sampleRate), format.bitsPerSample));
    }
    audio.FreeSample(audio.LoadWaveFile(image.data(), image.size()));
    return 0;
}
