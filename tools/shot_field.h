#pragma once
#include <string>

class OBitmap;

// qfshot's checks of the field in play, for the real-window test:
//
//   qfshot --atoms SHOT.xwd RUNTIME_DIR
//       the field shows atoms: at least three of the six atom colours, each
//       on enough pixels, found where only the backdrop would be otherwise
//   qfshot --differs A.xwd B.xwd LEFT TOP RIGHT BOTTOM
//       the rectangle shows something else in B than in A (a display changed)
//
// Exit status: 0 yes, 1 no or an unreadable file (one line on standard
// error), 2 usage.
bool IsFieldCheck(const std::string& option);
int FieldCheck(int argc, char** argv, bool (*readShot)(const std::string& path, OBitmap& shot));
