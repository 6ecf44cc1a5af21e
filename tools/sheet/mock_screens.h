#pragma once
#include <string>

// Mock-ups of the game screen and the dialogs, composed from the runtime
// folder's clips by the screens' layouts (positions, depths, frame pieces and
// shadows), written as OUTDIR/mock_*.png. They show the whole look before the
// real screens exist. False when a clip is missing or a file cannot be written.
bool WriteMockScreens(const std::string& runtimeDir, const std::string& outDir);
