// The generated wave files, measured as a listener would meet them: peaks
// with headroom, sounds that start on the same instant adding up without
// clipping, every file ending in a fade, routine sounds quieter than the
// dialogs' chimes and those quieter than the rewards, the explosion's energy
// where small speakers play it, and the final-phase countdown ticking once a
// second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "sound/wave_header.h"
#include "test_support.h"

namespace {

enum Tier { kRoutine, kDialog, kReward };

struct SoundFile {
    const char* name;
    Tier tier;
};

// The stated loudness order: what plays at every shot or click is quietest,
// the dialogs' chimes louder, the rewards and the game's outcome loudest.
const SoundFile kFiles[] = {
    {"i0", kRoutine}, {"g0", kRoutine}, {"g4", kRoutine}, {"g5", kRoutine}, {"g6", kRoutine}, {"i1", kDialog},
    {"i2", kDialog},  {"i3", kReward},  {"i4", kReward},  {"g1", kReward},  {"g3", kReward},
};

struct Wave {
    int rate = 0;
    std::vector<double> samples;  // full scale = 1
};

Wave Read(const std::string& name) {
    std::ifstream in(RuntimeDir() + "/wav/" + name + ".wav", std::ios::binary);
    const std::vector<std::uint8_t> image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    WaveFormat format;
    Wave wave;
    if (!ReadCanonicalWaveHeader(image, format) || format.bitsPerSample != 16 || format.channels != 1) return wave;
    wave.rate = static_cast<int>(format.sampleRate);
    for (std::size_t i = 44; i + 1 < image.size() && i < 44 + format.dataSize; i += 2)
        wave.samples.push_back(static_cast<std::int16_t>(image[i] | image[i + 1] << 8) / 32768.0);
    return wave;
}

const Wave& Get(const std::string& name) {
    static std::map<std::string, Wave> waves;
    auto it = waves.find(name);
    if (it == waves.end()) it = waves.emplace(name, Read(name)).first;
    return it->second;
}

double Peak(const std::vector<double>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    double peak = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

double Decibels(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }

// RMS of the loudest 50 ms.
double Loudness(const Wave& w) {
    const std::size_t window = static_cast<std::size_t>(w.rate / 20);
    double loudest = 0, sum = 0;
    for (std::size_t i = 0; i < w.samples.size(); ++i) {
        sum += w.samples[i] * w.samples[i];
        if (i >= window) sum -= w.samples[i - window] * w.samples[i - window];
        loudest = std::max(loudest, std::sqrt(std::max(0.0, sum) / static_cast<double>(window)));
    }
    return loudest;
}

TEST(GeneratedSounds, EveryFileIsMonoSixteenBitWithHeadroomAndStartsAtSilence) {
    for (const SoundFile& f : kFiles) {
        const Wave& w = Get(f.name);
        ASSERT_EQ(w.rate, 44100) << f.name;
        ASSERT_GT(w.samples.size(), 441u) << f.name;
        EXPECT_LE(Decibels(Peak(w.samples)), -3.0) << f.name << " peaks at " << Decibels(Peak(w.samples)) << " dBFS";
        EXPECT_LT(std::fabs(w.samples.front()), 0.002) << f.name;
    }
}

// A file cut while its notes still sound ends in a click: its last
// milliseconds are as loud as what came just before. A fade brings every
// 5 ms of the last 30 ms down from the one before, ending near silence.
TEST(GeneratedSounds, TheLastThirtyMillisecondsOfEveryFileFade) {
    for (const SoundFile& f : kFiles) {
        const Wave& w = Get(f.name);
        const std::size_t step = static_cast<std::size_t>(w.rate / 200), n = w.samples.size();
        ASSERT_GT(n, 7 * step) << f.name;
        const double before = Peak(w.samples, n - 6 * step, n - 5 * step);
        // A fade of the last few milliseconds only still clicks: by 15 ms
        // before the end the level has come down.
        EXPECT_LE(Peak(w.samples, n - 4 * step, n - 3 * step), std::max(0.9 * before, 0.001)) << f.name;
        double previous = before;
        for (std::size_t k = 5; k-- > 0;) {
            const double now = Peak(w.samples, n - (k + 1) * step, n - k * step);
            EXPECT_LE(now, previous + 0.0005) << f.name << " rises " << (k + 1) * 5 << " ms before its end";
            previous = now;
        }
        EXPECT_LE(previous, std::max(0.25 * before, 0.001)) << f.name << " ends at " << Decibels(previous) << " dBFS";
        EXPECT_LT(std::fabs(w.samples.back()), 0.002) << f.name;
    }
}

// Sounds that the game starts on the same instant, summed sample by sample
// as the mixer does, stay inside full scale.
TEST(GeneratedSounds, SoundsThatStartTogetherNeverClip) {
    const std::vector<std::vector<const char*>> together = {
        {"i0", "i1"},              // a click on a button that opens a dialog
        {"i0", "i2"},              // a click that closes one
        {"i0", "i2", "i1"},        // a dialog closing as the next one opens
        {"i1", "i3"},              // the game-over dialog and its jingle, won
        {"i1", "i4"},              // and lost
        {"g1", "g3", "i1", "i3"},  // the last explosion clears the last colour: won
        {"g1", "g3", "g6"},        // an explosion leaves one colour: the countdown starts
        {"g0", "g4", "g5"},        // a shot, the next launcher atom, a stuck shot
        {"g1", "g5", "i0"},        // an explosion and a stuck shot while a panel button is clicked
    };
    for (const auto& group : together) {
        std::vector<double> sum;
        std::string names;
        for (const char* name : group) {
            const Wave& w = Get(name);
            if (sum.size() < w.samples.size()) sum.resize(w.samples.size(), 0.0);
            for (std::size_t i = 0; i < w.samples.size(); ++i) sum[i] += w.samples[i];
            names += std::string(name) + " ";
        }
        EXPECT_LT(Peak(sum), 32767.0 / 32768.0) << names << "peak at " << Decibels(Peak(sum)) << " dBFS";
    }
}

TEST(GeneratedSounds, RoutineSoundsAreQuieterThanDialogsAndDialogsThanRewards) {
    double loudest[3] = {0, 0, 0}, quietest[3] = {1, 1, 1};
    for (const SoundFile& f : kFiles) {
        const double l = Loudness(Get(f.name));
        loudest[f.tier] = std::max(loudest[f.tier], l);
        quietest[f.tier] = std::min(quietest[f.tier], l);
        EXPECT_GT(Decibels(l), -40.0) << f.name << " is audible";
    }
    EXPECT_LT(loudest[kRoutine], quietest[kDialog]);
    EXPECT_LT(loudest[kDialog], quietest[kReward]);
    // The sound of every shot about 10 dB under the rewards.
    EXPECT_GE(Decibels(quietest[kReward]) - Decibels(loudest[kRoutine]), 8.0);
}

// Energy per frequency band of a whole file (a radix-2 FFT of the file padded
// with silence).
std::vector<double> PowerSpectrum(const std::vector<double>& s, std::size_t& size) {
    size = 1;
    while (size < s.size()) size *= 2;
    std::vector<std::complex<double>> a(size);
    for (std::size_t i = 0; i < s.size(); ++i) a[i] = s[i];
    for (std::size_t i = 1, j = 0; i < size; ++i) {
        std::size_t bit = size >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= size; len *= 2) {
        const double angle = -2 * 3.14159265358979323846 / static_cast<double>(len);
        const std::complex<double> turn(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < size; i += len) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < len / 2; ++k, w *= turn) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
    std::vector<double> power(size / 2);
    for (std::size_t i = 0; i < size / 2; ++i) power[i] = std::norm(a[i]);
    return power;
}

// The share of a file's energy between two frequencies.
double BandShare(const Wave& w, double low, double high) {
    std::size_t size = 0;
    const std::vector<double> power = PowerSpectrum(w.samples, size);
    double in = 0, all = 0;
    for (std::size_t i = 1; i < power.size(); ++i) {
        const double f = static_cast<double>(i) * w.rate / static_cast<double>(size);
        all += power[i];
        if (f >= low && f < high) in += power[i];
    }
    return all > 0 ? in / all : 0;
}

TEST(GeneratedSounds, TheBandMeasureFindsPureTonesInTheirBands) {
    // The measure itself, on tones of known frequency.
    struct Case {
        double frequency, low, high;
        bool inside;
    };
    const Case cases[] = {
        {100, 0, 126, true}, {100, 200, 2000, false}, {440, 200, 2000, true}, {5000, 200, 2000, false}};
    for (const Case& c : cases) {
        Wave tone{44100, std::vector<double>(8192)};
        for (std::size_t i = 0; i < tone.samples.size(); ++i)
            tone.samples[i] = std::sin(2 * 3.14159265358979323846 * c.frequency * static_cast<double>(i) / 44100);
        const double share = BandShare(tone, c.low, c.high);
        if (c.inside)
            EXPECT_GT(share, 0.9) << c.frequency << " Hz in " << c.low << ".." << c.high;
        else
            EXPECT_LT(share, 0.1) << c.frequency << " Hz in " << c.low << ".." << c.high;
    }
}

TEST(GeneratedSounds, TheExplosionHasItsBodyWhereSmallSpeakersPlay) {
    const Wave& explosion = Get("g1");
    ASSERT_FALSE(explosion.samples.empty());
    const double body = BandShare(explosion, 200, 2000), rumble = BandShare(explosion, 0, 126);
    EXPECT_GE(body, 0.5) << "200 Hz - 2 kHz holds " << body * 100 << " % of the energy";
    EXPECT_LE(rumble, 0.1) << "under 126 Hz: " << rumble * 100 << " %";
}

// The field asks for the countdown sound again while it still plays, which
// does not restart it: the file's length is the countdown's beat.
TEST(GeneratedSounds, TheCountdownIsOneSoftTickOfExactlyOneSecond) {
    const Wave& tick = Get("g6");
    EXPECT_EQ(tick.samples.size(), static_cast<std::size_t>(tick.rate));
    const std::size_t tenth = static_cast<std::size_t>(tick.rate / 10);
    EXPECT_GT(Peak(tick.samples, 0, tenth), 0.05);
    EXPECT_LT(Peak(tick.samples, 2 * tenth), 0.002) << "silent after its tick";
    EXPECT_LT(Loudness(tick), Loudness(Get("i1")));
}

}  // namespace
