#pragma once
#include <cstdint>

// The simulation's one pseudo-random generator: a 32-bit linear congruential
// state giving 15-bit draws 0 .. 32767, the same on every compiler and system
// for a given seed. A range of n values is taken as a draw modulo n.
class CRandom {
public:
    static constexpr int kMax = 32767;  // largest draw

    explicit CRandom(std::uint32_t seed = 1) : state(seed) {}

    void Seed(std::uint32_t seed) { state = seed; }
    std::uint32_t State() const { return state; }

    // One draw, 0 .. 32767.
    int Next() {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFFu);
    }
    // A fresh draw modulo n; n must be positive.
    int Mod(int n) { return Next() % n; }
    // -1 when a fresh draw is odd, +1 when it is even.
    double Sign() { return (Next() & 1) ? -1.0 : 1.0; }

private:
    std::uint32_t state;
};
