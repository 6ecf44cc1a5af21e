/*
 * Computes sine and cosine from basic arithmetic and a few exactly defined <cmath> helpers instead
 * of std::sin and std::cos, whose last bits can differ between math libraries. An angle beyond pi
 * / 4 first goes through Reduce, and the quadrant then picks the kernel and its sign.
 */
#include "game/det_math.h"

#include <cmath>

namespace {

// pi / 2 split into three parts so that x - k * pi / 2 keeps its precision
// for the small k the simulation ever reaches.
constexpr double kPio2Hi = 1.57079632673412561417e+00;
constexpr double kPio2Mid = 6.07710050650619224932e-11;
constexpr double kPio2Lo = 2.02226624879595063154e-21;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;

// Minimax polynomials for |x| <= pi / 4 (the classic fdlibm kernels).
double KernelSin(double x) {
    constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                     S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                     S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
    const double z = x * x;
    const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
    return x + x * z * (S1 + z * r);
}

double KernelCos(double x) {
    constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03, C3 = 2.48015872894767294178e-05,
                     C4 = -2.75573143513906633035e-07, C5 = 2.08757232129817482790e-09,
                     C6 = -1.13596475577881948265e-11;
    const double z = x * x;
    const double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
    const double hz = 0.5 * z;
    const double w = 1.0 - hz;
    // 1.0 - hz is rounded; (1.0 - w) - hz recovers what that rounding lost and adds it back with
    // the small terms.
    return w + (((1.0 - w) - hz) + z * r);
}

// x - k * pi / 2 for the nearest whole k, and k modulo 4.
double Reduce(double x, int& quadrant) {
    const double k = std::nearbyint(x * kTwoOverPi);
    // fmod comes before the cast so that a large k cannot overflow the int. It keeps the sign of
    // k, so k = -1 gives -1, which the next line turns into 3.
    quadrant = static_cast<int>(std::fmod(k, 4.0));
    if (quadrant < 0) quadrant += 4;
    return ((x - k * kPio2Hi) - k * kPio2Mid) - k * kPio2Lo;
}

}  // namespace

double DetSin(double x) {
    if (!std::isfinite(x)) return x - x;  // NaN
    if (std::fabs(x) <= 0.78539816339744830962) return KernelSin(x);
    int quadrant = 0;
    // For x = 2, k is 1 and r about 0.4292, so the result is KernelCos(0.4292), about 0.909.
    const double r = Reduce(x, quadrant);
    switch (quadrant) {
    case 0: return KernelSin(r);
    case 1: return KernelCos(r);
    case 2: return -KernelSin(r);
    default: return -KernelCos(r);
    }
}

double DetCos(double x) {
    // Infinity minus itself is NaN, and a NaN stays one. Neither may reach Reduce, where casting a
    // NaN quadrant to int would be undefined.
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) <= 0.78539816339744830962) return KernelCos(x);
    int quadrant = 0;
    const double r = Reduce(x, quadrant);
    switch (quadrant) {
    case 0: return KernelCos(r);
    case 1: return -KernelSin(r);
    case 2: return -KernelCos(r);
    default: return KernelSin(r);
    }
}
