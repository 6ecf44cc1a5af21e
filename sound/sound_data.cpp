/*
 * Turns a canonical wave image into one sample and one voice, which Play then reuses.
 */
#include "sound/sound_data.h"

#include "sound/wave_header.h"

bool OSoundData::Open(const std::vector<std::uint8_t>& image) {
    WaveFormat format;
    if (!ReadCanonicalWaveHeader(image, format) || !HasPlayableSamples(format, image.size())) return false;
    plat::Audio* audio = SoundService();
    if (!audio) return false;
    // The checks above guarantee that dataSize bytes really follow the header.
    sample_.Reset(audio->LoadPcm(image.data() + kWaveHeaderSize, format.dataSize, format.channels,
                                 static_cast<int>(format.sampleRate), format.bitsPerSample));
    if (!sample_) return false;
    voice_ = audio->NewVoice();
    // Without a voice the sample is freed too, so Play need only test sample_.
    if (voice_ < 0) {
        sample_.Reset(0);
        return false;
    }
    return true;
}

void OSoundData::Play(bool restart) {
    plat::Audio* audio = SoundService();
    if (!audio || !sample_) return;
    if (!restart && audio->IsPlaying(voice_)) return;
    audio->Play(voice_, sample_.handle());
}
