#pragma once
// Wave files made to order, and the cases of which sound path a file takes,
// shared by the OSound tests on the fake audio (test_sound.cpp) and on SDL's
// mixer (test_sdl_sound.cpp).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "sound/sound.h"
#include "test_support.h"

namespace wave_fixtures {

struct Wave {
    int formatTag = 1;
    int channels = 1;
    std::uint32_t rate = 8000;
    int bits = 8;
    std::uint32_t dataBytes = 8000;  // bytes of samples really written: 1 s of the default format
    std::int64_t claimed = -1;       // data size in the header; -1: dataBytes
    bool listChunk = false;          // a LIST chunk between format and data
};

inline void Put(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void Put16(std::vector<std::uint8_t>& out, int v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline std::vector<std::uint8_t> MakeWave(const Wave& w) {
    std::vector<std::uint8_t> out;
    int frame = w.channels * w.bits / 8;
    Put(out, "RIFF");
    Put32(out, 36 + w.dataBytes + (w.listChunk ? 12 : 0));
    Put(out, "WAVE");
    Put(out, "fmt ");
    Put32(out, 16);
    Put16(out, w.formatTag);
    Put16(out, w.channels);
    Put32(out, w.rate);
    Put32(out, w.rate * frame);
    Put16(out, frame);
    Put16(out, w.bits);
    if (w.listChunk) {
        Put(out, "LIST");
        Put32(out, 4);
        Put(out, "INFO");
    }
    Put(out, "data");
    Put32(out, w.claimed < 0 ? w.dataBytes : static_cast<std::uint32_t>(w.claimed));
    for (std::uint32_t i = 0; i < w.dataBytes; ++i) out.push_back(static_cast<std::uint8_t>(i * 7));
    return out;
}

// Effects of 8-bit mono at 8 kHz: 8 bytes a millisecond.
inline Wave LastingMs(int ms) { return Wave{.dataBytes = static_cast<std::uint32_t>(ms * 8)}; }

inline std::string WriteFile(const std::string& dir, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Loads each wave under ids 0, 1, ... into `sound`.
inline void LoadAll(OSound& sound, const std::vector<Wave>& waves) {
    std::string dir = MakeTempDir();
    for (std::size_t id = 0; id < waves.size(); ++id) {
        std::string name = "w" + std::to_string(id) + ".wav";
        ASSERT_TRUE(sound.LoadWave(static_cast<int>(id), WriteFile(dir, name, MakeWave(waves[id]))));
    }
}

// The path-choosing cases, shared by the fake and the SDL tests. `audible`
// is what the real mixer does with the file. Every audible effect lasts half a
// second or more, so it still sounds when a slow machine looks a little late.
struct PathCase {
    const char* name;
    Wave wave;
    bool ownVoice;
    bool audible;
};

inline const PathCase kPathCases[] = {
    {"8-bit mono", {}, true, true},
    {"16-bit stereo", {.channels = 2, .bits = 16, .dataBytes = 32000}, true, true},
    {"bytes after the data", {.dataBytes = 9000, .claimed = 8000}, true, true},
    {"header claims more than the file holds", {.dataBytes = 8000, .claimed = 9000}, false, true},
    {"header claims 4 GB", {.dataBytes = 8000, .claimed = 0xFFFFFF00}, false, true},
    {"extra chunk before the data", {.listChunk = true}, false, true},
    {"data ends in a torn frame", {.bits = 16, .dataBytes = 8001}, false, true},
    {"no channels", {.channels = 0}, false, false},
    {"no sample rate", {.rate = 0}, false, false},
    {"12-bit samples", {.bits = 12}, false, false},
};

// The mixer refuses what would take gigabytes once converted for the device.
inline const PathCase kMixerOnlyCase = {"1 Hz", {.rate = 1, .dataBytes = 4000}, false, false};

}  // namespace wave_fixtures
