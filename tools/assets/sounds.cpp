// The game's sounds, synthesised: canonical 44-byte-header PCM, 16-bit mono
// at 44100 Hz, so each effect gets a voice of its own. Every sound starts at
// silence and ends in a fade of at least 40 ms (no click), and is brought to
// the loudness of its tier: routine sounds, heard at every shot or click, sit
// about 10 dB under the rewards; the dialogs' chimes lie between. Peaks stay
// low enough that the sounds that can start on the same instant (a click and
// the dialog it opens, the game-over chime and its jingle, the last explosion
// with the colour it cleared) add up without clipping.
//
//   file    id / meaning                             sound                    tier
//   i0      interface 0: click on a control          short wooden tick        routine
//   i1      interface 1: a dialog opens              rising two-note chime    dialog
//   i2      interface 2: a dialog closes             falling two-note chime   dialog
//   i3      interface 3: game won                    major arpeggio fanfare   reward
//   i4      interface 4: game lost                   falling minor line       reward
//   g0      game 0: shot fired                       airy swoop up            routine
//   g1      game 1: an atom explodes                 mid-range burst, thump   reward
//   g4      game 4: new launcher atom                soft bubble rising       routine
//   g5      game 5: a shot stuck, no explosion       dull knock               routine
//   g6      game 6: final-phase countdown            soft tick, one second    routine
//   g3      game 7: a colour removed                 sparkling run up         reward
//
// The countdown file lasts exactly one second: the field asks for it again
// while it still plays, which does not restart it, so it ticks once a second.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "tools/assets/assets.h"
#include "tools/assets/style.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Loudness is the RMS of the loudest 50 ms (full scale = 1); each tier also
// caps the peak, so that the sums of sounds starting together stay in range.
struct Tier {
    double loudness;
    double peak;
};
constexpr Tier kRoutine{0.045, 0.22};  // about -10 dB under the rewards
constexpr Tier kDialog{0.08, 0.3};
constexpr Tier kReward{0.14, 0.5};
constexpr double kFadeOutSeconds = 0.045;

using Samples = std::vector<double>;

Samples Silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0); }

// Adds a tone whose frequency glides exponentially from f0 to f1, with an
// attack and an exponential decay, starting at `at` seconds.
void Tone(Samples& s, double at, double seconds, double f0, double f1, double gain, double attack, double decay,
          double harmonics = 0.0) {
    const std::size_t start = static_cast<std::size_t>(at * kRate);
    const std::size_t n = static_cast<std::size_t>(seconds * kRate);
    double phase = 0;
    for (std::size_t i = 0; i < n && start + i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = f0 * std::pow(f1 / f0, t / seconds);
        phase += 2 * kPi * f / kRate;
        const double env = std::min(1.0, t / attack) * std::exp(-t / decay);
        s[start + i] +=
            gain * env * (std::sin(phase) + harmonics * std::sin(2 * phase) + harmonics * 0.5 * std::sin(3 * phase));
    }
}

// A bell: inharmonic partials with their own decays.
void Bell(Samples& s, double at, double f, double gain, double decay) {
    static constexpr double kPartials[][2] = {{1.0, 1.0}, {2.76, 0.45}, {5.4, 0.25}, {8.93, 0.12}};
    for (const auto& p : kPartials) Tone(s, at, decay * 5, f * p[0], f * p[0], gain * p[1], 0.002, decay / p[0]);
}

// Noise through a one-pole low-pass whose cut-off glides, with a decay.
void Noise(Samples& s, double at, double seconds, double cut0, double cut1, double gain, double decay, unsigned seed) {
    art::Noise random(seed);
    const std::size_t start = static_cast<std::size_t>(at * kRate);
    const std::size_t n = static_cast<std::size_t>(seconds * kRate);
    double low = 0;
    for (std::size_t i = 0; i < n && start + i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double cut = cut0 * std::pow(cut1 / cut0, t / seconds);
        const double k = 1 - std::exp(-2 * kPi * cut / kRate);
        low += k * ((random.Next() * 2 - 1) - low);
        s[start + i] += gain * low * std::min(1.0, t / 0.002) * std::exp(-t / decay);
    }
}

// A first-order high-pass: takes away what lies under `cut` Hz.
void HighPass(Samples& s, double cut) {
    const double k = std::exp(-2 * kPi * cut / kRate);
    double previousIn = 0, out = 0;
    for (double& v : s) {
        out = k * (out + v - previousIn);
        previousIn = v;
        v = out;
    }
}

// A fade-in of 4 ms and a raised-cosine fade-out over the last 45 ms, then
// the loudness of the tier within its peak.
void Finish(Samples& s, const Tier& tier) {
    const std::size_t in = kRate * 4 / 1000, out = static_cast<std::size_t>(kFadeOutSeconds * kRate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        double g = 1;
        if (i < in) g = static_cast<double>(i) / in;
        if (i + out >= s.size())
            g = std::min(g, 0.5 - 0.5 * std::cos(kPi * static_cast<double>(s.size() - 1 - i) / out));
        s[i] *= g;
    }
    const std::size_t window = kRate / 20;
    double loudest = 0, peak = 0, sum = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        sum += s[i] * s[i];
        if (i >= window) sum -= s[i - window] * s[i - window];
        loudest = std::max(loudest, std::sqrt(std::max(0.0, sum) / window));
        peak = std::max(peak, std::fabs(s[i]));
    }
    if (loudest <= 0) return;
    const double gain = std::min(tier.loudness / loudest, tier.peak / peak);
    for (double& v : s) v *= gain;
}

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::vector<std::uint8_t> Wave(Samples s, const Tier& tier) {
    Finish(s, tier);
    const std::uint32_t dataSize = static_cast<std::uint32_t>(s.size() * 2);
    std::vector<std::uint8_t> out;
    for (char ch : std::string("RIFF")) out.push_back(static_cast<std::uint8_t>(ch));
    Put(out, 36 + dataSize, 4);
    for (char ch : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(ch));
    Put(out, 16, 4);  // format chunk size
    Put(out, 1, 2);   // PCM
    Put(out, 1, 2);   // mono
    Put(out, kRate, 4);
    Put(out, kRate * 2, 4);  // bytes per second
    Put(out, 2, 2);          // block size
    Put(out, 16, 2);         // bits per sample
    for (char ch : std::string("data")) out.push_back(static_cast<std::uint8_t>(ch));
    Put(out, dataSize, 4);
    for (double v : s) {
        const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        Put(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(q)) & 0xFFFF, 2);
    }
    return out;
}

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

Samples Click() {
    Samples s = Silence(0.07);
    Tone(s, 0, 0.05, 1800, 900, 0.6, 0.0005, 0.008);
    Noise(s, 0, 0.02, 6000, 2000, 0.4, 0.004, 1);
    return s;
}
Samples Chime(bool up) {
    Samples s = Silence(0.5);
    const double a = Note(up ? 3 : 10), b = Note(up ? 10 : 3);  // C5 and G5
    Tone(s, 0, 0.5, a, a, 0.5, 0.003, 0.08, 0.15);
    Tone(s, 0.07, 0.43, b, b, 0.5, 0.003, 0.08, 0.15);
    return s;
}
// The jingles let every note ring out: the last one has died down to about
// -40 dB before the closing fade.
Samples Fanfare() {
    Samples s = Silence(1.9);
    const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        Tone(s, i * 0.12, 1.9 - i * 0.12, Note(notes[i]), Note(notes[i]), 0.35, 0.004, i == 3 ? 0.28 : 0.16, 0.3);
    Bell(s, 0.36, Note(15), 0.15, 0.3);
    return s;
}
Samples Lament() {
    Samples s = Silence(2.0);
    const int notes[] = {7, 3, 0, -5};  // E5 C5 A4 E4, falling in A minor
    for (int i = 0; i < 4; ++i)
        Tone(s, i * 0.2, 2.0 - i * 0.2, Note(notes[i]), Note(notes[i]) * (i == 3 ? 0.97 : 1), 0.35, 0.01,
             i == 3 ? 0.24 : 0.15, 0.35);
    return s;
}
Samples Shot() {
    Samples s = Silence(0.4);
    Tone(s, 0, 0.4, 320, 1300, 0.45, 0.005, 0.07, 0.2);
    Noise(s, 0, 0.4, 800, 5000, 0.35, 0.05, 2);
    return s;
}
// Most of its energy between 200 Hz and 2 kHz, where small speakers play:
// a band of noise falling from bright to warm, a pitched thump with
// overtones, and nothing under about 150 Hz.
Samples Explosion() {
    Samples s = Silence(0.5);
    Noise(s, 0, 0.5, 2500, 500, 0.9, 0.09, 3);
    Tone(s, 0, 0.4, 420, 190, 0.5, 0.002, 0.07, 0.6);
    Tone(s, 0.01, 0.35, 640, 300, 0.25, 0.003, 0.05, 0.3);
    HighPass(s, 160);
    HighPass(s, 160);
    return s;
}
Samples Bubble() {
    Samples s = Silence(0.3);
    Tone(s, 0, 0.3, 400, 900, 0.5, 0.01, 0.045);
    return s;
}
Samples Knock() {
    Samples s = Silence(0.2);
    Tone(s, 0, 0.2, 220, 140, 0.7, 0.001, 0.03, 0.4);
    Noise(s, 0, 0.03, 2500, 800, 0.3, 0.008, 4);
    return s;
}
// One soft wooden tick at the start of exactly one second.
Samples CountdownTick() {
    Samples s = Silence(1.0);
    Tone(s, 0, 0.12, 1250, 1150, 0.5, 0.001, 0.012, 0.2);
    Noise(s, 0, 0.02, 4000, 1500, 0.15, 0.004, 6);
    return s;
}
Samples Sparkle() {
    Samples s = Silence(0.95);
    const int notes[] = {3, 7, 10, 15, 19, 22};
    for (int i = 0; i < 6; ++i) Bell(s, i * 0.07, Note(notes[i]), 0.22, 0.09);
    Noise(s, 0, 0.5, 9000, 12000, 0.05, 0.12, 5);
    return s;
}

}  // namespace

void MakeSounds(AssetFiles& out) {
    out.Add("wav/i0.wav", Wave(Click(), kRoutine));
    out.Add("wav/i1.wav", Wave(Chime(true), kDialog));
    out.Add("wav/i2.wav", Wave(Chime(false), kDialog));
    out.Add("wav/i3.wav", Wave(Fanfare(), kReward));
    out.Add("wav/i4.wav", Wave(Lament(), kReward));
    out.Add("wav/g0.wav", Wave(Shot(), kRoutine));
    out.Add("wav/g1.wav", Wave(Explosion(), kReward));
    out.Add("wav/g3.wav", Wave(Sparkle(), kReward));
    out.Add("wav/g4.wav", Wave(Bubble(), kRoutine));
    out.Add("wav/g5.wav", Wave(Knock(), kRoutine));
    out.Add("wav/g6.wav", Wave(CountdownTick(), kRoutine));
}
