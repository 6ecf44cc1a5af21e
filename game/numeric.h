#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// Conversions and sums that stay defined for any value a damaged store or an
// odd configuration can bring.

// Truncation toward zero; NaN gives 0 and values beyond the int range give
// its ends.
inline int TruncToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// a + b and 2 * a, held at the ends of the int range instead of overflowing.
inline int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
inline int SaturatingDouble(int a) { return SaturatingAdd(a, a); }

// The seconds left of a limit of `seconds` after `elapsedMs` milliseconds, in
// the unsigned 32-bit arithmetic of the round clock: once the time is up the
// difference wraps to a large number, which is never shown.
inline std::uint32_t SecondsLeft(int seconds, std::uint32_t elapsedMs) {
    return (static_cast<std::uint32_t>(seconds) * 1000u - elapsedMs) / 1000u;
}
// True once `elapsedMs` has passed a limit of `seconds`.
inline bool TimeIsUp(int seconds, std::uint32_t elapsedMs) {
    return static_cast<std::uint32_t>(seconds) * 1000u < elapsedMs;
}
