#pragma once
// What the computer's players, the game screen and the tools ask of a field,
// answered from its read-only views (World, Global) alone: where a world point
// is drawn, whether a shot's path is clear, how many atoms are in play.
#include "game/vector.h"

class CField;
struct CFieldConfig;

// Where a world point is drawn on the screen (z of the result is 0).
OVector Project(const CField& field, const OVector& p);
// Whether the path from the launcher to atom k is free of other atoms: the
// computer player's test of a target (the field must have a launcher).
bool LineClear(const CField& field, int k);
// How near another atom the launcher's path may pass: trunc(2 Radius).
double LineClearance(const CFieldConfig& config);
int AtomsCount(const CField& field);
