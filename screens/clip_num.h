#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/clip.h"

class OEngine;

// A number shown with animated digits: one clip per position on a screen,
// each a copy of a digits clip whose sub-clip d animates the digit d.
//
//   SetValue(v, animate)   position       shows, in sub-clip d of its digit
//   no animation           every one      frame 0, animation running
//   animation              digit of v     a random frame, animation running
//                          leading zero   the last frame, stopped
//
// Positions beyond the value's digits show 0; digits beyond the count are not
// shown (3 positions show 1234 as 234), unless the display is capped: then a
// value too large for it shows as all nines (3 positions show 1234 as 999),
// which is how score displays show a score they have no room for.
class AClipNum {
public:
    // Loads the digits file; a missing one ends the program with
    // "Error: file <name> not found!" and exit code 255.
    AClipNum(OEngine* screen, const std::string& fileName, int initialValue, int digitCount, double x, double y,
             int gap, double depth);
    AClipNum(const AClipNum&) = delete;
    AClipNum& operator=(const AClipNum&) = delete;
    // Takes the digits off the screen.
    virtual ~AClipNum();

    void SetValue(int value, bool animate);
    // Stops every digit on the last frame of its sub-clip.
    void Freeze();

    double x, y;  // the leftmost digit's place on the screen
    double depth;
    int digitCount;
    std::vector<OClip*> digits;  // leftmost first; owned by the screen's draw list
    OEngine* screen;
    OClip digitTemplate;  // the loaded digits file
    int gap;              // pixels between two positions
    bool capped = false;  // too large a value shows as all nines

private:
    // The start frames of animated digits are cosmetic: they come from a
    // generator of the display's own, so they never move the game's sequence.
    int NextRandom();
    std::uint32_t randomState_ = 1;
};
