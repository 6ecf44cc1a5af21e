#include "sound/sound.h"

#include <cstdio>

#include "sound/sound_state.h"

namespace {

// The largest wave file taken: 16 MiB. The game's effects are short, the
// largest some hundreds of kilobytes; a larger file, or a device such as
// /dev/zero that never ends, is refused after this many bytes.
constexpr std::size_t kMaxWaveFileBytes = std::size_t{16} << 20;

// Reads a whole file in blocks, so memory follows what the file really holds
// (a directory reads as an error, not as a size), up to kMaxWaveFileBytes.
bool ReadWaveFile(const std::string& fileName, std::vector<std::uint8_t>& out) {
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (!file) return false;
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[16384];
    std::size_t got;
    while (bytes.size() <= kMaxWaveFileBytes && (got = std::fread(block, 1, sizeof block, file)) > 0) {
        bytes.insert(bytes.end(), block, block + got);
    }
    bool ok = !std::ferror(file) && bytes.size() <= kMaxWaveFileBytes;
    std::fclose(file);
    if (ok) out = std::move(bytes);
    return ok;
}

}  // namespace

bool OSound::EnableDirectSound(int wantedState) {
    int wanted = wantedState ? 1 : 0;
    if (directSoundPending_) {
        // Effects read while the device waited are prepared now as LoadWave
        // would have prepared them: those without a voice of their own are
        // decoded for the shared one.
        directSoundPending_ = false;
        const bool result = EnableDirectSound(wanted);
        for (auto& [id, wave] : waves_)
            if (!wave.soundData) DecodeImage(wave);
        return result;
    }
    if (wanted == directSoundOn_) return true;
    if (directSoundOn_) {
        for (auto& [id, wave] : waves_) wave.soundData.reset();
        directSoundOn_ = 0;
        return true;
    }
    plat::Audio* audio = SoundService();
    if (!audio || !audio->Open()) return false;
    for (auto& [id, wave] : waves_) MakeSoundData(wave);
    directSoundOn_ = 1;
    return true;
}

void OSound::EnableDirectSoundLater() {
    if (!directSoundOn_) directSoundPending_ = true;
}

bool OSound::LoadWave(int id, const std::string& fileName) {
    std::vector<std::uint8_t> image;
    if (!ReadWaveFile(fileName, image)) return false;
    waves_.erase(id);
    WavInfoStruct& wave = waves_[id];
    wave.fileName = fileName;
    wave.image = std::move(image);
    if (directSoundPending_) return true;  // prepared when the device opens
    if (directSoundOn_) MakeSoundData(wave);
    if (!wave.soundData) DecodeImage(wave);
    return true;
}

void OSound::Play(int id, bool restart) {
    if (!soundOn) return;
    auto it = waves_.find(id);
    if (it == waves_.end()) return;
    if (directSoundPending_) EnableDirectSound(1);
    WavInfoStruct& wave = it->second;
    if (directSoundOn_ && wave.soundData) {
        wave.soundData->Play(restart);
    } else {
        PlayImage(wave, restart);
    }
}

void OSound::MakeSoundData(WavInfoStruct& wave) {
    wave.soundData = std::make_unique<OSoundData>();
    if (!wave.soundData->Open(wave.image)) wave.soundData.reset();
}

// The image is decoded once, when the effect first needs the shared voice.
void OSound::DecodeImage(WavInfoStruct& wave) {
    if (wave.imageDecoded) return;
    wave.imageDecoded = true;
    plat::Audio* audio = SoundService();
    if (audio && audio->Open()) {
        wave.imageSample.Reset(audio->LoadWaveFile(wave.image.data(), wave.image.size()));
    }
}

void OSound::PlayImage(WavInfoStruct& wave, bool restart) {
    DecodeImage(wave);
    plat::Audio* audio = SoundService();
    if (!audio || !wave.imageSample) return;
    int& voice = SoundShared().sharedVoice;
    if (voice < 0) voice = audio->NewVoice();
    if (voice < 0 || (!restart && audio->IsPlaying(voice))) return;
    audio->Play(voice, wave.imageSample.handle());
}
