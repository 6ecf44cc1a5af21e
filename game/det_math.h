#pragma once

// Sine and cosine computed with basic double arithmetic only, so that a
// molecule turns by exactly the same amount on every compiler and maths
// library and a recorded game replays bit for bit everywhere. Accurate to
// about one unit in the last place for any finite argument that is not huge;
// the simulation only turns by fractions of a degree.
double DetSin(double x);
double DetCos(double x);
