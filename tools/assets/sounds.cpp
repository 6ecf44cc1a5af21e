// The game's sounds, synthesised: canonical 44-byte-header PCM, 16-bit mono
// at 44100 Hz, so each effect gets a voice of its own. Every sound starts and
// ends at silence through short fades (no clicks) and is brought to the same
// short-term loudness, with its peak kept below full scale.
//
//   file    id / meaning
//   i0      interface 0: click on a control          short wooden tick
//   i1      interface 1: a dialog opens              rising two-note chime
//   i2      interface 2: a dialog closes             falling two-note chime
//   i3      interface 3: game won                    major arpeggio fanfare
//   i4      interface 4: game lost                   falling minor line
//   g0      game 0: shot fired                       airy swoop up
//   g1      game 1: an atom explodes                 noise burst with a pop
//   g4      game 4: new launcher atom                soft bubble rising
//   g5      game 5: a shot stuck, no explosion       dull knock
//   g6      game 6: final-phase message              bell
//   g3      game 7: a colour removed                 sparkling run up

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "tools/assets/assets.h"
#include "tools/assets/style.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTargetLoudness = 0.16;  // RMS of the loudest 50 ms, full scale = 1
constexpr double kPeakLimit = 0.9;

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
        s[start + i] += gain * env * (std::sin(phase) + harmonics * std::sin(2 * phase) + harmonics * 0.5 * std::sin(3 * phase));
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

// Fades of 4 ms at the start and 12 ms at the end, then the loudness match.
void Finish(Samples& s) {
    const std::size_t in = kRate * 4 / 1000, out = kRate * 12 / 1000;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double g = 1;
        if (i < in) g = static_cast<double>(i) / in;
        if (i + out > s.size()) g = std::min(g, static_cast<double>(s.size() - i) / out);
        s[i] *= g * g;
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
    const double gain = std::min(kTargetLoudness / loudest, kPeakLimit / peak);
    for (double& v : s) v *= gain;
}

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::vector<std::uint8_t> Wave(Samples s) {
    Finish(s);
    const std::uint32_t dataSize = static_cast<std::uint32_t>(s.size() * 2);
    std::vector<std::uint8_t> out;
    for (char ch : std::string("RIFF")) out.push_back(static_cast<std::uint8_t>(ch));
    Put(out, 36 + dataSize, 4);
    for (char ch : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(ch));
    Put(out, 16, 4);           // format chunk size
    Put(out, 1, 2);            // PCM
    Put(out, 1, 2);            // mono
    Put(out, kRate, 4);
    Put(out, kRate * 2, 4);    // bytes per second
    Put(out, 2, 2);            // block size
    Put(out, 16, 2);           // bits per sample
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
    Samples s = Silence(0.05);
    Tone(s, 0, 0.05, 1800, 900, 0.6, 0.0005, 0.008);
    Noise(s, 0, 0.02, 6000, 2000, 0.4, 0.004, 1);
    return s;
}
Samples Chime(bool up) {
    Samples s = Silence(0.32);
    const double a = Note(up ? 3 : 10), b = Note(up ? 10 : 3);  // C5 and G5
    Tone(s, 0, 0.3, a, a, 0.5, 0.003, 0.09, 0.15);
    Tone(s, 0.07, 0.25, b, b, 0.5, 0.003, 0.1, 0.15);
    return s;
}
Samples Fanfare() {
    Samples s = Silence(1.3);
    const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) Tone(s, i * 0.12, 1.1 - i * 0.12, Note(notes[i]), Note(notes[i]), 0.35, 0.004, i == 3 ? 0.45 : 0.2, 0.3);
    Bell(s, 0.36, Note(15), 0.15, 0.35);
    return s;
}
Samples Lament() {
    Samples s = Silence(1.3);
    const int notes[] = {7, 3, 0, -5};  // E5 C5 A4 E4, falling in A minor
    for (int i = 0; i < 4; ++i) Tone(s, i * 0.2, 1.2 - i * 0.2, Note(notes[i]), Note(notes[i]) * (i == 3 ? 0.97 : 1), 0.35, 0.01, i == 3 ? 0.4 : 0.18, 0.35);
    return s;
}
Samples Shot() {
    Samples s = Silence(0.26);
    Tone(s, 0, 0.24, 320, 1300, 0.45, 0.005, 0.12, 0.2);
    Noise(s, 0, 0.24, 800, 5000, 0.35, 0.08, 2);
    return s;
}
Samples Explosion() {
    Samples s = Silence(0.42);
    Noise(s, 0, 0.4, 5000, 300, 0.9, 0.11, 3);
    Tone(s, 0, 0.3, 180, 60, 0.6, 0.002, 0.08);
    return s;
}
Samples Bubble() {
    Samples s = Silence(0.2);
    Tone(s, 0, 0.18, 400, 900, 0.5, 0.01, 0.07);
    return s;
}
Samples Knock() {
    Samples s = Silence(0.16);
    Tone(s, 0, 0.15, 220, 140, 0.7, 0.001, 0.035, 0.4);
    Noise(s, 0, 0.03, 2500, 800, 0.3, 0.008, 4);
    return s;
}
Samples Alert() {
    Samples s = Silence(0.9);
    Bell(s, 0, Note(12), 0.5, 0.25);
    Bell(s, 0.18, Note(8), 0.4, 0.25);
    return s;
}
Samples Sparkle() {
    Samples s = Silence(0.75);
    const int notes[] = {3, 7, 10, 15, 19, 22};
    for (int i = 0; i < 6; ++i) Bell(s, i * 0.07, Note(notes[i]), 0.22, 0.09);
    Noise(s, 0, 0.5, 9000, 12000, 0.05, 0.2, 5);
    return s;
}

}  // namespace

void MakeSounds(AssetFiles& out) {
    out.Add("wav/i0.wav", Wave(Click()));
    out.Add("wav/i1.wav", Wave(Chime(true)));
    out.Add("wav/i2.wav", Wave(Chime(false)));
    out.Add("wav/i3.wav", Wave(Fanfare()));
    out.Add("wav/i4.wav", Wave(Lament()));
    out.Add("wav/g0.wav", Wave(Shot()));
    out.Add("wav/g1.wav", Wave(Explosion()));
    out.Add("wav/g3.wav", Wave(Sparkle()));
    out.Add("wav/g4.wav", Wave(Bubble()));
    out.Add("wav/g5.wav", Wave(Knock()));
    out.Add("wav/g6.wav", Wave(Alert()));
}
