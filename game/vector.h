#pragma once
#include <cmath>

// A point or direction in the world: x to the right of the screen, y up, z
// towards the viewer, origin at the centre of the play cube. A plain value,
// copied freely. There is deliberately no normalising operation: every
// direction is formed as v / Length(v) where it is used, so each place decides
// what a zero vector means there.
struct OVector {
    double x = 0, y = 0, z = 0;

    OVector& operator+=(const OVector& b) {
        x += b.x;
        y += b.y;
        z += b.z;
        return *this;
    }
    OVector& operator-=(const OVector& b) {
        x -= b.x;
        y -= b.y;
        z -= b.z;
        return *this;
    }
    OVector& operator/=(double s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
};

inline OVector operator+(const OVector& a, const OVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline OVector operator-(const OVector& a, const OVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline OVector operator-(const OVector& a) { return {-a.x, -a.y, -a.z}; }
inline OVector operator*(const OVector& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline OVector operator*(double s, const OVector& a) { return {s * a.x, s * a.y, s * a.z}; }
inline OVector operator/(const OVector& a, double s) { return {a.x / s, a.y / s, a.z / s}; }
inline bool operator==(const OVector& a, const OVector& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

inline double Dot(const OVector& a, const OVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double Length(const OVector& a) { return std::sqrt(Dot(a, a)); }
